#include "app/app_entry.h"

#include "app/kelvaro_app.h"
#include "core/errors/error_reporter.h"
#include "core/platform/desktop_services.h"
#include "core/platform/platform_registry.h"
#include "core/platform/qt_translations.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/theme/bundled_font.h"
#include "core/widgets/widget_texts.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef KELVARO_APP_VERSION
#define KELVARO_APP_VERSION "1.0.0"
#endif

namespace {
int g_selfTestProblems = 0;
QtMessageHandler g_previousHandler = nullptr;

void selfTestHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++g_selfTestProblems;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Processor time used by the program so far (user and system).
qint64 processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// A moment of the start-up for the benchmark scripts: the time since main, and the wall
// clock (microseconds since the epoch) and the processor time of the whole process so
// far (all threads, from exec on), so that a script that noted when it started the
// process counts the loading of the libraries too.
void printStartMoment(const char *label, const QElapsedTimer &sinceStart)
{
    const auto wallClock = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%s: %lld ms\n", label, static_cast<long long>(sinceStart.elapsed()));
    std::printf("%s wall clock: %lld µs\n", label,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(wallClock).count()));
    std::printf("%s processor time: %lld ms\n", label, static_cast<long long>(processorMs()));
    std::fflush(stdout);
}

void loadFonts()
{
    for (const char *weight : {"Regular", "Medium", "Bold"}) {
        const QString path = QStringLiteral(":/assets/fonts/Vazirmatn-%1.ttf").arg(QLatin1String(weight));
        if (addBundledFont(path) < 0)
            qWarning().noquote() << "Fonts: cannot load" << path;
    }
    QFont font(QStringLiteral("Vazirmatn"));
    font.setPointSizeF(10.5);
    QGuiApplication::setFont(font);
}
} // namespace

// An item by objectName among the visual children (pages and delegates are visual
// children only, so QObject::findChild does not reach them).
static QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

int kelvaroMain(QApplication &app, PlatformRegistry &registry)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
#if defined(__GLIBC__)
    // Blocks of 128 KiB and more (decoded pictures, most of them made on the thread
    // pool) get pages of their own, given back when freed. Left to itself, glibc raises
    // this threshold at the first such block freed, and later pictures come from the
    // pool threads' own heaps, which keep what is freed: after a hundred product pages
    // the program held about 45 MiB more, and kept it back on home.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const QStringList args = QApplication::arguments();
    const bool selfTest = args.contains(QStringLiteral("--self-test"));
    const bool benchmark = args.contains(QStringLiteral("--benchmark"));
    // --screenshot FILE: save the window as a picture shortly after the first frame and quit.
    const qsizetype shotAt = args.indexOf(QStringLiteral("--screenshot"));
    const QString screenshot = shotAt > 0 ? args.value(shotAt + 1) : QString();
    // --screenshot-delay MS: how long after the first frame the picture is taken.
    const qsizetype delayAt = args.indexOf(QStringLiteral("--screenshot-delay"));
    const int screenshotDelay = delayAt > 0 ? qMax(0, args.value(delayAt + 1).toInt()) : 1500;
    if (selfTest)
        g_previousHandler = qInstallMessageHandler(selfTestHandler);

    QApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QApplication::setApplicationVersion(QStringLiteral(KELVARO_APP_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvaro"));

    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    // The system's dialogs (open, save, print) and standard buttons in Persian, the
    // busy-program warning below included. The self-test fails when Qt's catalogues
    // are missing (tools/setup.sh installs them).
    installQtTranslations(app, QLocale(QLocale::Persian, QLocale::Iran));
    if (selfTest && QCoreApplication::translate("QPlatformTheme", "Cancel") == QLatin1String("Cancel"))
        qWarning("Entry: Qt's own texts are not in Persian (no catalogue of Qt's translations)");

    // A second start hands its link to the running program and ends. When that
    // program is alive but does not answer, this start says so and ends too: two
    // programs never share one data folder.
    if (!selfTest && !benchmark && screenshot.isEmpty()) {
        if (auto *links = qobject_cast<DesktopDeepLinkService *>(registry.deepLinks())) {
            switch (links->becomePrimaryInstance()) {
            case DesktopDeepLinkService::InstanceStart::primary: break;
            case DesktopDeepLinkService::InstanceStart::handedOver: return 0;
            case DesktopDeepLinkService::InstanceStart::busy: {
                std::fprintf(stderr, "kelvaro: the running program on this data folder does not answer\n");
                loadFonts();
                QMessageBox box(QMessageBox::Warning, WidgetTexts::productName(),
                                DesktopDeepLinkService::busyInstanceText(), QMessageBox::Ok);
                box.setLayoutDirection(Qt::RightToLeft);
                box.exec();
                return 1;
            }
            }
        }
    }

    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();

    Preferences *prefs = registry.preferences();
    if (!prefs) {
        qCritical("Entry: the preference store was not registered");
        return 1;
    }
    Scope scope(&registry);
    scope.supply(QStringLiteral("prefs"), prefs);
    supplyDeviceInfo(scope, DeviceInfo::collect(*prefs, &registry));
    // Failures before this point are not reported.
    errorReporterProvider(scope)->install(deviceInfoProvider(scope));

    KelvaroApp root(&scope);
    if (!root.start()) {
        qCritical("Entry: the main window could not be created");
        return 1;
    }
    // --window-size WxH: the window's size (for screenshots at other widths).
    const qsizetype sizeAt = args.indexOf(QStringLiteral("--window-size"));
    if (sizeAt > 0) {
        const QStringList parts = args.value(sizeAt + 1).split(QLatin1Char('x'));
        const int w = parts.value(0).toInt();
        const int h = parts.value(1).toInt();
        if (w > 0 && h > 0 && root.window())
            root.window()->resize(w, h);
    }
    if (!screenshot.isEmpty()) {
        QObject::connect(&root, &KelvaroApp::firstFrameDrawn, &app, [&] {
            QTimer::singleShot(screenshotDelay, &app, [&] {
                const bool saved = root.window()->grabWindow().save(screenshot);
                std::printf("screenshot %s: %s\n", saved ? "saved" : "failed", qPrintable(screenshot));
                std::fflush(stdout);
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
    }
    if (benchmark && root.window()) {
        // The first frame that shows the home page with its sections.
        QQuickWindow *window = root.window();
        callOnceFrameShows(
            window, &app,
            [window] {
                QQuickItem *home = findItem(window->contentItem(), QStringLiteral("homeScreen"));
                return home && home->property("ready").toBool();
            },
            [&sinceStart] {
                printStartMoment("home drawn", sinceStart);
            });
    }
    if (selfTest || benchmark) {
        // --idle SECONDS (with --benchmark): rest that long, from 5 s after the first
        // frame, and report the frames drawn and the processor time used meanwhile.
        const qsizetype idleAt = args.indexOf(QStringLiteral("--idle"));
        const int idleSeconds = benchmark && idleAt > 0 ? qMax(0, args.value(idleAt + 1).toInt()) : 0;
        QObject::connect(&root, &KelvaroApp::firstFrameDrawn, &app, [&, idleSeconds] {
            printStartMoment("first frame", sinceStart);
            QTimer::singleShot(benchmark ? 2000 : 300, &app, [&root, idleSeconds] {
                std::printf("resident memory at rest: %lld KiB\n", static_cast<long long>(residentKiB()));
                std::fflush(stdout);
                if (idleSeconds == 0 || !root.window()) {
                    QCoreApplication::exit(0);
                    return;
                }
                // The rest starts once the home page's entrance and its pictures are in.
                QTimer::singleShot(3000, QCoreApplication::instance(), [&root, idleSeconds] {
                    auto frames = std::make_shared<int>(0);
                    QObject::connect(root.window(), &QQuickWindow::frameSwapped, root.window(), [frames] { ++*frames; });
                    const qint64 cpuBefore = processorMs();
                    QTimer::singleShot(idleSeconds * 1000, QCoreApplication::instance(), [frames, cpuBefore, idleSeconds] {
                        std::printf("idle: %d frames, %lld ms cpu in %d s\n", *frames,
                                    static_cast<long long>(processorMs() - cpuBefore), idleSeconds);
                        std::fflush(stdout);
                        QCoreApplication::exit(0);
                    });
                });
            });
        });
        QTimer::singleShot(60000, &app, [] {
            std::fprintf(stderr, "no frame drawn within 60 s\n");
            QCoreApplication::exit(2);
        });
    }
    const int code = QApplication::exec();
    if (selfTest && g_selfTestProblems > 0) {
        std::fprintf(stderr, "self-test: %d warning(s) or error(s) during start-up\n", g_selfTestProblems);
        return 1;
    }
    return code;
}
