// The tile layer's requests: the address and headers of each provider, the 503
// schedule on virtual time, the two caches and tiles that nobody wants any more.
#include "kelvaro_test.h"

#include "map_test_support.h"
#include "shared/map/map_tile_fetcher.h"
#include "shared/map/map_view.h"
#include "shared/map/tile_math.h"

#include <QBuffer>
#include <QTemporaryDir>

// Lets whole settings be a column of the provider table below.
Q_DECLARE_METATYPE(MapSettings)

namespace {
// Compares names without regard to case, as HTTP does. An absent header gives an empty value, the
// same as a header that is present but empty, so the test also checks the number of headers.
QByteArray headerOf(const TileSource &source, const QByteArray &name)
{
    for (const auto &h : source.headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Joins a sandbox, a tile folder and a fetcher, and records the tiles reported ready. The fetcher
// is declared after the clock and the folder it uses, so it is destroyed before them. The signal
// handler captures this object's address, so it must stay where it was built.
struct Fetcher {
    MapSandbox s;
    QTemporaryDir dir;
    std::unique_ptr<MapTileFetcher> fetcher;
    TileSource source;
    QStringList ready;

    explicit Fetcher(MapTileLimits limits = MapTileLimits())
    {
        make(limits);
        source = MapView::sourceFor(s.serviceSettings());
    }
    // Called again, it gives a fetcher with an empty memory over the same folder, which is how a
    // restart is imitated. The new one is built before the old one is destroyed.
    void make(MapTileLimits limits = MapTileLimits())
    {
        fetcher = std::make_unique<MapTileFetcher>(dir.path(), &s.clock, limits);
        // The fetcher is also the context of the connection, so the handler goes away with it and
        // a replaced fetcher no longer adds to the list.
        QObject::connect(fetcher.get(), &MapTileFetcher::tileReady, fetcher.get(),
                         [this](const QString &, int z, int x, int y) { ready << TileId{z, x, y}.path(); });
    }
    // The path without the query, as the server sees it; the key in the query is no part of what
    // is scripted.
    QString tilePath(TileId id) const { return QStringLiteral("/map/tiles/") + id.path() + QStringLiteral(".png"); }
};
} // namespace

// Two kinds of time are used here: the virtual clock drives the retry schedule, while short real
// waits give the network a chance to show a request or an answer that should not come.
class TestMapTiles : public QObject {
    Q_OBJECT
private slots:
    void eachProviderHasItsAddressAndHeaders_data()
    {
        QTest::addColumn<MapSettings>("settings");
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<bool>("sendsKey");
        QTest::addColumn<QString>("attribution");

        MapSettings service;
        service.provider = "mapir";
        service.tileUrl = "https://maps.example/xyz/{z}/{x}/{y}.png";
        // Has "+" and "/" in it, so the rows can tell the encoded form in the address from the
        // plain form in the header.
        service.apiKey = "a.b+c/d";
        service.reverseUrl = "https://maps.example/reverse";
        service.attribution = "© Map.ir";
        QTest::newRow("the service: key in the query and in a header")
            << service << "https://maps.example/xyz/{z}/{x}/{y}.png?x-api-key=a.b%2Bc%2Fd" << true << "© Map.ir";
        MapSettings withQuery = service;
        withQuery.tileUrl = "https://maps.example/xyz/{z}/{x}/{y}.png?style=day";
        QTest::newRow("the service's template with a query gets &")
            << withQuery << "https://maps.example/xyz/{z}/{x}/{y}.png?style=day&x-api-key=a.b%2Bc%2Fd" << true << "© Map.ir";
        MapSettings expired = service;
        // Based on the system clock because sourceFor is given no time to compare with.
        expired.expiry = QDateTime::currentDateTimeUtc().addDays(-1);
        QTest::newRow("an expired key falls back to OpenStreetMap")
            << expired << "https://tile.openstreetmap.org/{z}/{x}/{y}.png" << false << "© OpenStreetMap";
        MapSettings keyless = service;
        keyless.apiKey.reset();
        QTest::newRow("a missing key falls back to OpenStreetMap")
            << keyless << "https://tile.openstreetmap.org/{z}/{x}/{y}.png" << false << "© OpenStreetMap";
        MapSettings osm = MapSandbox::osmSettings("https://osm.example/{z}/{x}/{y}.png");
        // Configured on purpose, to show that it is not what gets displayed.
        osm.attribution = "© someone else";
        QTest::newRow("OpenStreetMap as configured") << osm << "https://osm.example/{z}/{x}/{y}.png" << false << "© OpenStreetMap";
    }
    void eachProviderHasItsAddressAndHeaders()
    {
        QFETCH(MapSettings, settings);
        QFETCH(QString, urlTemplate);
        QFETCH(bool, sendsKey);
        QFETCH(QString, attribution);
        const TileSource source = MapView::sourceFor(settings);
        QCOMPARE(source.urlTemplate, urlTemplate);
        QCOMPARE(headerOf(source, "x-api-key"), sendsKey ? QByteArray("a.b+c/d") : QByteArray());
        QCOMPARE(headerOf(source, "User-Agent"), MapView::userAgent());
        QVERIFY(MapView::userAgent().contains("ir.zendavo.kelvaro"));
        // The User-Agent goes to both providers and the key is the one possible addition, so no
        // further header can slip in unnoticed.
        QCOMPARE(source.headers.size(), sendsKey ? 2 : 1);
        QCOMPARE(settings.shownAttribution(), attribution);
        // The numbers are zoom 3, column 5 and row 2, all different, so a mix-up of the
        // placeholders would change the path.
        QCOMPARE(TileMath::tileUrl(source.urlTemplate, 3, 5, 2).contains("/3/5/2.png"), true);
    }

    void fetchesTilesWithTheKeyTwice()
    {
        Fetcher f;
        const TileId id{14, 10526, 6451};
        f.fetcher->want(f.source, id);
        // Tiles arrive through the event loop, so the test waits for the signal before it looks in
        // the cache.
        QVERIFY(waitUntil([&] { return !f.ready.isEmpty(); }));
        QCOMPARE(f.ready, QStringList{id.path()});
        // The last argument selects the dark form; the light one is kept for the comparison below.
        const QImage tile = f.fetcher->cached(f.source, id, false);
        QCOMPARE(tile.size(), QSize(256, 256));
        const auto sent = f.s.mapRequests("tiles");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].path, f.tilePath(id));
        QCOMPARE(sent[0].queryValue("x-api-key"), sandboxMapKey());
        QCOMPARE(QString::fromUtf8(sent[0].header("x-api-key")), sandboxMapKey());
        QCOMPARE(sent[0].header("user-agent"), MapView::userAgent());
        // The dark tile is the light one through the matrix.
        const QImage dark = f.fetcher->cached(f.source, id, true).convertToFormat(QImage::Format_ARGB32);
        // Both images are brought to the same format first, so the comparison is about colours and
        // not about how each image is stored.
        QCOMPARE(dark.pixel(128, 20), MapTileFetcher::darkenedPixel(tile.convertToFormat(QImage::Format_ARGB32).pixel(128, 20)));
    }

    void asksAgainAfter503OnSchedule_data()
    {
        QTest::addColumn<int>("busyAnswers");
        QTest::addColumn<bool>("arrives");
        // The first request and its three repeats make four. With three busy answers the fourth
        // request gets the tile; with four there is no repeat left.
        QTest::newRow("busy three times, then the tile") << 3 << true;
        QTest::newRow("busy four times: given up") << 4 << false;
    }
    void asksAgainAfter503OnSchedule()
    {
        QFETCH(int, busyAnswers);
        QFETCH(bool, arrives);
        Fetcher f;
        const TileId id{12, 2631, 1612};
        f.s.server.script("GET", f.tilePath(id), SandboxResponse::raw(503, "busy", "text/plain"), busyAnswers);
        f.fetcher->want(f.source, id);
        // Waits for the answer as well as the request, since the retry delay starts from the
        // answer.
        QVERIFY(waitUntil([&] { return f.s.count("tiles") == 1 && f.s.server.answersSent() >= 1; }));
        int expected = 1;
        // Each round checks one delay from both sides: one millisecond short of it there is no new
        // request, and at the full delay there is exactly one.
        for (int delay : MapTileFetcher::retryDelaysMs()) {
            // Nothing before the delay has passed...
            QVERIFY(waitUntil([&] { return f.s.clock.activeTimers() > 0; }));
            f.s.clock.advance(std::chrono::milliseconds(delay - 1));
            // Real time, so that a request sent too early could reach the server and be counted.
            QTest::qWait(30);
            QCOMPARE(f.s.count("tiles"), expected);
            // ...and the next request right when it has.
            f.s.clock.advance(std::chrono::milliseconds(1));
            ++expected;
            QVERIFY(waitUntil([&] { return f.s.count("tiles") == expected; }));
            QVERIFY(waitUntil([&] { return f.s.server.answersSent() >= expected; }));
        }
        // Nothing is pending once the tile has arrived or been given up, so this wait suits both
        // rows.
        QVERIFY(waitUntil([&] { return f.fetcher->pendingCount() == 0; }));
        QCOMPARE(f.ready.isEmpty(), !arrives);
        QCOMPARE(f.fetcher->cached(f.source, id, false).isNull(), !arrives);
        f.s.clock.advance(std::chrono::seconds(5));
        QTest::qWait(30);
        // Four in both rows, even after five more seconds: neither an arrived tile nor an
        // abandoned one is requested again by itself.
        QCOMPARE(f.s.count("tiles"), 4);
        // A failed tile is not asked for again at once.
        f.fetcher->want(f.source, id);
        QTest::qWait(30);
        // In the row where the tile arrived, this shows instead that wanting a cached tile causes
        // no request.
        QCOMPARE(f.s.count("tiles"), 4);
    }

    void memoryStaysWithinItsLimitAndTheDiskKeepsTiles()
    {
        MapTileLimits limits;
        // A tile of 256 by 256 pixels at 4 bytes each takes 262144 bytes, and 1048576 / 262144 =
        // 4.
        limits.memoryBytes = 1024 * 1024; // four tiles
        Fetcher f(limits);
        QList<TileId> ids;
        for (int i = 0; i < 12; ++i)
            ids << TileId{15, 21050 + i, 12900};
        for (const TileId &id : ids)
            f.fetcher->want(f.source, id);
        // Waits for all twelve, so that the limit is checked after tiles had to be dropped.
        QVERIFY(waitUntil([&] { return f.ready.size() == 12; }));
        QVERIFY2(f.fetcher->memoryBytes() <= limits.memoryBytes, qPrintable(QString::number(f.fetcher->memoryBytes())));
        QVERIFY(f.fetcher->cached(f.source, ids.last(), false).width() == 256);
        // The first tile is on disk at this point, so an empty result shows that cached() looks in
        // memory and does not load files.
        QVERIFY(f.fetcher->cached(f.source, ids.first(), false).isNull());
        // The key is in no file name.
        QDirIterator it(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QVERIFY(!it.next().contains(sandboxMapKey()));
            ++files;
        }
        // One file for each tile, including the eight that no longer fit in memory.
        QCOMPARE(files, 12);

        // A new fetcher over the same folder reads the first tile from disk.
        f.make(limits);
        // The list still holds the twelve earlier tiles; without clearing it, the wait for a size
        // of one would fail.
        f.ready.clear();
        f.fetcher->want(f.source, ids.first());
        QVERIFY(waitUntil([&] { return f.ready.size() == 1; }));
        // The server's total has not moved since the first round, and the new fetcher's own count
        // agrees.
        QCOMPARE(f.s.count("tiles"), 12);
        QCOMPARE(f.fetcher->networkRequests(), 0);
    }

    // A tile answer the fetcher must not take: it stays empty and the map goes on.
    void refusesTilesItMustNotTake_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("over the size limit") << "large";
        QTest::newRow("over the size limit, no length") << "unsized";
        QTest::newRow("redirected to another origin with the key") << "redirect";
    }
    void refusesTilesItMustNotTake()
    {
        QFETCH(QString, kind);
        Fetcher f;
        SandboxServer elsewhere;
        QVERIFY(elsewhere.listen());
        const TileId id{11, 1316, 806};
        // A good picture with bytes trailing it: it would decode but for its size.
        QImage picture(256, 256, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        // A PNG reader stops at the picture's end mark, so the zeros after it do no harm to
        // decoding. The padding equals the limit, and the picture's own bytes take the body over
        // it.
        const QByteArray body = png.data() + QByteArray(MapTileFetcher::maxTileBytes, '\0');
        // Confirms the premise: if this picture did not decode, its refusal would say nothing
        // about the size limit.
        QVERIFY(!QImage::fromData(body).isNull());
        SandboxResponse answer = SandboxResponse::raw(200, body, "image/png");
        if (kind == u"unsized")
            answer.withHeader("X-Sandbox-Unsized", "1");
        if (kind == u"redirect") {
            answer = SandboxResponse::raw(302, QByteArray(), "text/plain");
            // The same tile path on the other server, so following the redirect would leave a
            // request in its list.
            answer.withHeader("Location", elsewhere.origin().toUtf8() + f.tilePath(id).toUtf8());
        }
        f.s.server.script("GET", f.tilePath(id), answer);
        f.fetcher->want(f.source, id);
        // Waits for the end of the attempt, because a refused tile sends no ready signal to wait
        // for.
        QVERIFY(waitUntil([&] { return f.fetcher->pendingCount() == 0; }));
        QVERIFY(f.ready.isEmpty());
        QVERIFY(f.fetcher->cached(f.source, id, false).isNull());
        QVERIFY2(elsewhere.requests().isEmpty(), "the key reached another origin");
    }

    void aTileNobodyWantsIsAbandoned()
    {
        Fetcher f;
        const TileId id{10, 658, 403};
        f.s.server.script("GET", f.tilePath(id), SandboxResponse::fromRoutes().held());
        f.fetcher->want(f.source, id);
        // Wants are counted per tile, but a second one joins the request already running, so two
        // wants make one pending tile.
        f.fetcher->want(f.source, id); // a second map shows it too
        QVERIFY(f.s.server.waitForHeld(1));
        f.fetcher->release(f.source, id);
        // Still pending, since one map is left that wants it; the second release brings it to zero
        // while the answer is still held.
        QCOMPARE(f.fetcher->pendingCount(), 1);
        f.fetcher->release(f.source, id);
        QCOMPARE(f.fetcher->pendingCount(), 0);
        f.s.server.releaseAll();
        // Gives the released answer time to arrive, so a late tile that was wrongly stored or
        // reported would show in the checks below.
        QTest::qWait(50);
        QVERIFY(f.ready.isEmpty());
        QVERIFY(f.fetcher->cached(f.source, id, false).isNull());
    }
};

KELVARO_TEST(TestMapTiles)
#include "test_map_tiles.moc"
