// Maps under the threaded scene graph: the frames are drawn on a render thread of
// their own while the tile fetcher and its network belong to the window's thread.
// Moving a map must never touch the fetcher from the render thread (Qt reports that
// as "Cannot create children for a parent that is in a different thread").
//
// The render loop is chosen once per process, when the first window is made, and the
// offscreen platform takes the basic one unless told otherwise: so the map is moved
// in a child process of this program started with QSG_RENDER_LOOP=threaded.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "map/sandbox_map.h"
#include "sandbox_server.h"
#include "shared/map/map_settings.h"
#include "shared/map/map_view.h"

#include <QMutex>
#include <cstdio>
#include <cstdlib>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

namespace {
constexpr char kChildVariable[] = "KELVARO_MAP_RENDER_THREAD_CHILD";
// Printed by the child once every check of the threaded renderer has passed.
constexpr char kChildPassed[] = "map render thread: every check passed\n";

// Warnings of any thread, kept while a recorder lives.
struct ThreadWarningRecorder {
    static inline QMutex lock;
    static inline QStringList warnings;
    static inline QtMessageHandler previous = nullptr;

    ThreadWarningRecorder()
    {
        warnings.clear();
        previous = qInstallMessageHandler(&ThreadWarningRecorder::record);
    }
    ~ThreadWarningRecorder() { qInstallMessageHandler(previous); }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            QMutexLocker locker(&lock);
            warnings.append(message);
        }
        if (previous)
            previous(type, context, message);
    }
    static QStringList aboutThreads()
    {
        QMutexLocker locker(&lock);
        QStringList found;
        for (const QString &w : std::as_const(warnings))
            if (w.contains(QLatin1String("thread"), Qt::CaseInsensitive))
                found.append(w);
        return found;
    }
};

// What the child reported: its failures with the lines that follow them, else its end.
QString childFailures(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    QStringList kept;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("FAIL!")))
            kept += lines.mid(i, 4);
    }
    return kept.isEmpty() ? output.right(3000) : kept.join(QLatin1Char('\n')).left(6000);
}

const QByteArray kMaps = R"(
    MapView {
        objectName: "movingMap"
        anchors.fill: parent
        centerLat: 29.6257
        centerLng: 52.5484
        zoom: 13
        minZoom: 4
        maxZoom: 17
        focus: true
    }
    MapView {
        objectName: "previewMap"
        width: 240; height: 140
        anchors.bottom: parent.bottom
        anchors.margins: 16
        x: 16
        radius: 12
        interactive: false
        centerLat: 29.6257
        centerLng: 52.5484
        zoom: 15
    }
)";
} // namespace

class TestMapRenderThread : public QObject {
    Q_OBJECT
private slots:
    void movingAMapAsksForTilesOnlyFromTheWindowThread()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("threaded"));
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-class"), QStringLiteral("TestMapRenderThread"),
                     QStringLiteral("mapMovedUnderTheThreadedRenderer")});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(180000);
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(ended, qPrintable(childFailures(output)));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(childFailures(output)));
        QVERIFY2(output.contains(QLatin1String(kChildPassed)), qPrintable(childFailures(output)));
    }

    // Runs only in the child started above.
    void mapMovedUnderTheThreadedRenderer()
    {
        if (!qEnvironmentVariableIsSet(kChildVariable))
            QSKIP("runs in the child process of movingAMapAsksForTilesOnlyFromTheWindowThread");
        ThreadWarningRecorder recorder;

        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        CustomerTestScope customer(server);
        mapSettingsProvider(customer.scope())->apply(MapSettings::fromJson(sandboxMapConfig(server.origin())));
        QQuickWindow *window = customer.show(kMaps, QSize(800, 600));
        QVERIFY(window);

        // The frames really are drawn away from the window's thread.
        QAtomicInt renderedElsewhere = 0;
        QThread *windowThread = window->thread();
        connect(window, &QQuickWindow::afterRendering, window, [&] {
            if (QThread::currentThread() != windowThread)
                renderedElsewhere.storeRelaxed(1);
        }, Qt::DirectConnection);

        auto *map = qobject_cast<MapView *>(customer.find(QStringLiteral("movingMap")));
        auto *preview = qobject_cast<MapView *>(customer.find(QStringLiteral("previewMap")));
        QVERIFY(map && preview);
        const auto shown = [](MapView *m) {
            return CustomerTestScope::waitUntil([m] { return m->drawnTiles() > 0 && m->missingTiles() == 0; }, 10000);
        };
        QVERIFY(shown(map));
        QVERIFY(shown(preview));
        // The maps may have drawn their last frame before the watch was set: ask for one.
        window->update();
        QVERIFY2(CustomerTestScope::waitUntil([&] { return renderedElsewhere.loadRelaxed() != 0; }),
                 "the scene graph does not render on a thread of its own");

        // Dragged with the mouse.
        const QPoint centre(400, 300);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
        for (int i = 1; i <= 12; ++i)
            QTest::mouseMove(window, centre + QPoint(i * 25, i * 12), 8);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre + QPoint(300, 144));
        QVERIFY(shown(map));
        // Zoomed in and out by the wheel around the pointer.
        for (int notch : {120, 120, -120, -120, -120}) {
            QWheelEvent wheel(QPointF(300, 200), window->mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, notch),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            CustomerTestScope::settle(30);
        }
        QVERIFY(shown(map));
        // Panned and zoomed by keys and calls, with fractional zoom on the way.
        for (int key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Minus}) {
            QTest::keyClick(window, Qt::Key(key));
            CustomerTestScope::settle(20);
        }
        for (int step = 0; step < 10; ++step) {
            map->panBy(37, -21);
            map->zoomBy(0.15);
            CustomerTestScope::settle(16);
        }
        QVERIFY(shown(map));
        window->resize(1100, 700);
        QVERIFY(shown(map));

        const QStringList wrong = ThreadWarningRecorder::aboutThreads();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

        // Every check has passed. Qt's threaded software renderer can wait for ever for
        // its render thread when its window is destroyed (the program itself never runs
        // on that loop), so the child ends here instead of tearing the window down.
        std::fputs(kChildPassed, stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }
};

KELVARO_TEST(TestMapRenderThread)
#include "test_map_render_thread.moc"
