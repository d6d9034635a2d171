// The bare baseline the benchmarks run beside the program: a Qt Quick Controls window
// in the Material style, right to left, with one line of Persian in Vazirmatn and
// nothing else. It prints the lines the program prints in its --benchmark mode, so
// that the scripts read both alike:
//   first frame: N ms          (from the start of main)
//   first frame wall clock: N µs        (since the epoch, for a script that noted
//   first frame processor time: N ms    when it started the process; all threads)
//   resident memory at rest: N KiB
// --idle SECONDS: rest that long, from 5 s after the first frame, and print the frames
// drawn and the processor time used meanwhile ("idle: N frames, N ms cpu in N s").
// --window-size WxH: the window's size (1280x800 by default).
// Built with the project, never installed.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

const char kWindow[] = R"(
import QtQuick
import QtQuick.Controls.Material
ApplicationWindow {
    visible: true
    Text {
        anchors.centerIn: parent
        text: "کلوارو، فروشگاه اینترنتی"
        font.pointSize: 14
        color: Material.foreground
    }
}
)";
} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype idleAt = args.indexOf(QStringLiteral("--idle"));
    const int idleSeconds = idleAt > 0 ? args.value(idleAt + 1).toInt() : 0;
    const qsizetype sizeAt = args.indexOf(QStringLiteral("--window-size"));
    const QStringList size = (sizeAt > 0 ? args.value(sizeAt + 1) : QStringLiteral("1280x800")).split(QLatin1Char('x'));

    QApplication::setLayoutDirection(Qt::RightToLeft);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (QFontDatabase::addApplicationFont(QStringLiteral(KELVARO_BENCH_FONT)) < 0)
        std::fprintf(stderr, "cannot load %s\n", KELVARO_BENCH_FONT);
    QFont font(QStringLiteral("Vazirmatn"));
    font.setPointSizeF(10.5);
    QGuiApplication::setFont(font);

    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(kWindow));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    window->resize(size.value(0).toInt(), size.value(1).toInt());

    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { ++frames; });
    bool first = true;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!first)
            return;
        first = false;
        std::printf("first frame: %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        const auto wallClock = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first frame wall clock: %lld µs\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(wallClock).count()));
        std::printf("first frame processor time: %lld ms\n", static_cast<long long>(cpuMs()));
        std::fflush(stdout);
        QTimer::singleShot(2000, &app, [&] {
            std::printf("resident memory at rest: %lld KiB\n", static_cast<long long>(residentKiB()));
            std::fflush(stdout);
            if (idleSeconds <= 0) {
                QCoreApplication::exit(0);
                return;
            }
            // The rest starts 5 s after the first frame, as in the program.
            QTimer::singleShot(3000, &app, [&] {
                const int framesBefore = frames;
                const qint64 cpuBefore = cpuMs();
                QTimer::singleShot(idleSeconds * 1000, &app, [&, framesBefore, cpuBefore] {
                    std::printf("idle: %d frames, %lld ms cpu in %d s\n", frames - framesBefore,
                                static_cast<long long>(cpuMs() - cpuBefore), idleSeconds);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        });
    });
    QTimer::singleShot(60000, &app, [&first] {
        if (!first)
            return;
        std::fprintf(stderr, "no frame drawn within 60 s\n");
        QCoreApplication::exit(2);
    });
    return QApplication::exec();
}
