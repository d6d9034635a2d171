// Figures of the map view, printed, never asserted: panning 1280×800 offscreen
// across 20 screens of tiles from the substitute map service, first while the tiles
// arrive and then back over the same road from the caches, next to a bare painted
// item that draws the same number of tiles from one picture. Frame time is the
// scene graph's work from synchronising to the frame swapped; memory is the tile
// fetcher's memory cache against its limit, and the process's resident size.
// Runs only when KELVARO_BENCHMARK=1 (tools/map_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "map/sandbox_map.h"
#include "sandbox_server.h"
#include "shared/map/map_tile_fetcher.h"
#include "shared/map/map_view.h"
#include "shared/map/tile_math.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kScreens = 20;
constexpr int kStep = 40; // pixels per frame

// The baseline: the same grid of 256-pixel tiles, all one picture, no fetching.
class BareTiles : public QQuickPaintedItem {
public:
    explicit BareTiles(QQuickItem *parent) : QQuickPaintedItem(parent)
    {
        setOpaquePainting(true);
        m_tile = sandboxTile(14, 10526, 6451).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    void panBy(double dx)
    {
        m_offset += dx;
        update();
    }
    void paint(QPainter *painter) override
    {
        painter->fillRect(QRectF(0, 0, width(), height()), QColor(0xE0, 0xE0, 0xE0));
        const int shift = int(std::fmod(m_offset, 256.0));
        for (int y = -56; y < height(); y += 256)
            for (int x = shift - 256; x < width(); x += 256)
                painter->drawImage(QPointF(x, y), m_tile);
    }

private:
    QImage m_tile;
    double m_offset = 0;
};

qint64 mapResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Frame times (ms) of `frames` frames, each after `step()` changed the scene.
template <class Step>
QList<double> frameTimes(QQuickWindow &window, int frames, Step step)
{
    QElapsedTimer clock;
    double last = -1;
    auto start = QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { clock.start(); },
                                  Qt::DirectConnection);
    auto stop = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                 [&] { last = double(clock.nsecsElapsed()) / 1e6; }, Qt::DirectConnection);
    QList<double> out;
    for (int i = 0; i < frames; ++i) {
        last = -1;
        step(i);
        QElapsedTimer wait;
        wait.start();
        while (last < 0 && wait.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (last >= 0)
            out.append(last);
    }
    QObject::disconnect(start);
    QObject::disconnect(stop);
    return out;
}

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min<qsizetype>(v.size() - 1, qsizetype(v.size() * p)));
}
} // namespace

class MapBenchmark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/map_benchmark.sh");
    }

    void panningTwentyScreens()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        QTemporaryDir dir;
        MapTileLimits limits;
        limits.memoryBytes = 32LL * 1024 * 1024;
        MapTileFetcher fetcher(dir.path(), nullptr, limits);
        const MapSettings settings = *MapSettings::fromJson(sandboxMapConfig(server.origin()));

        QQuickWindow window;
        window.resize(kWidth, kHeight);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const qint64 rssBefore = mapResidentKiB();
        auto *map = new MapView(window.contentItem());
        map->setSize(QSizeF(kWidth, kHeight));
        map->setFetcher(&fetcher);
        map->setSource(MapView::sourceFor(settings), settings.shownAttribution());
        map->moveTo(35.6892, 51.389, 15);
        const int frames = kScreens * kWidth / kStep;
        // Out: the tiles arrive while the map moves.
        const QList<double> cold = frameTimes(window, frames, [&](int) { map->panBy(-kStep, 0); });
        // Let the last tiles arrive, then back over the same road from the caches.
        QTest::qWait(500);
        const QList<double> warm = frameTimes(window, frames, [&](int) { map->panBy(kStep, 0); });
        const qint64 rssMap = mapResidentKiB();
        const qint64 cacheBytes = fetcher.memoryBytes();
        delete map;

        auto *bare = new BareTiles(window.contentItem());
        bare->setSize(QSizeF(kWidth, kHeight));
        const QList<double> baseline = frameTimes(window, frames, [&](int) { bare->panBy(kStep); });
        delete bare;

        std::printf("map view, %d frames of %d px across %d screens at %dx%d\n", frames, kStep, kScreens, kWidth, kHeight);
        std::printf("  tiles arriving    median %6.2f ms   p95 %6.2f ms\n", median(cold), percentile(cold, 0.95));
        std::printf("  from the caches   median %6.2f ms   p95 %6.2f ms\n", median(warm), percentile(warm, 0.95));
        std::printf("  bare baseline     median %6.2f ms   p95 %6.2f ms\n", median(baseline), percentile(baseline, 0.95));
        std::printf("  ratio to baseline (caches) %.2f   (tiles arriving) %.2f\n", median(warm) / std::max(1e-6, median(baseline)),
                    median(cold) / std::max(1e-6, median(baseline)));
        std::printf("  tile requests %d; memory cache %.1f MiB of %.1f MiB; resident %lld -> %lld MiB\n",
                    fetcher.networkRequests(), cacheBytes / 1048576.0, limits.memoryBytes / 1048576.0,
                    rssBefore / 1024, rssMap / 1024);
        std::fflush(stdout);
    }
};

KELVARO_TEST(MapBenchmark)
#include "test_map_benchmark.moc"
