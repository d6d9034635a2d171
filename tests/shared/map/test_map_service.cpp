// The map service client against the substitute map service: what it sends, what
// it reads back, and that every failure, time-out and cancellation ends in nothing.
#include "kelvaro_test.h"

#include "await_task.h"
#include "map_test_support.h"
#include "shared/map/map_ir_client.h"

using namespace std::chrono_literals;

// QTest::addColumn and QFETCH carry values in a QVariant, so the scripted answers of
// failuresGiveNothing need this declaration to be a column type.
Q_DECLARE_METATYPE(SandboxResponse)

namespace {
// The searches here are made around kNear, except where a test checks the coordinates that were
// sent; kPoint is the stand-by argument for lookups whose position does not matter.
const GeoPoint kNear{35, 51};
const GeoPoint kPoint{35.7, 51.4};

// Runs a task in the background and keeps its outcome.
template <class T>
struct Background {
    // Set after the value, so a test that sees it true can read the value at once.
    bool done = false;
    T value;
};
// The task is taken by value and lives in this coroutine's frame. QCoro tasks start at once, so
// the request is already under way when the call returns and the test can then move the clock or
// cancel. The shared outcome is held by both sides, so it stays valid if a failed check ends the
// test before the task does.
template <class T>
QCoro::Task<void> runInBackground(QCoro::Task<T> task, std::shared_ptr<Background<T>> out)
{
    out->value = co_await std::move(task);
    out->done = true;
}

// Coordinates go in GeoJSON order, longitude before latitude, which is the reverse of GeoPoint's
// order in this file. Swapping them here would still give valid JSON but a wrong place.
SandboxJson placeEntry(const char *title, double lng, double lat)
{
    return {{"title", title}, {"city", "تهران"}, {"geom", {{"type", "Point"}, {"coordinates", {lng, lat}}}}};
}
} // namespace

// Each private slot is a test of its own and builds its own sandbox, so request counts start from
// zero and settings changed in one test do not reach the next.
class TestMapService : public QObject {
    Q_OBJECT
private slots:
    void looksUpTheAddressOfAPoint()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        const GeoPoint vanak{35.7575, 51.4103};
        const auto address = awaitTask(client.reverse(vanak, CancelToken()));
        // A failed QVERIFY returns from the test, which makes the dereferences below legal.
        QVERIFY(address);
        QCOMPARE(address->point, vanak);
        QVERIFY2(address->label().startsWith(QStringLiteral("تهران، ونک، خیابان ")), qPrintable(address->label()));
        QVERIFY(address->address->startsWith(QStringLiteral("استان تهران، ")));
        // Iranian postal codes have ten digits, so a shortened or reformatted code would show
        // here.
        QCOMPARE(address->postalCode->size(), 10);
        QVERIFY(address->plaque);

        const auto sent = s.mapRequests("reverse");
        // Checked before indexing, and it also shows that one lookup costs one request.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("GET"));
        QCOMPARE(sent[0].queryValue("lat"), QStringLiteral("35.7575"));
        QCOMPARE(sent[0].queryValue("lon"), QStringLiteral("51.4103"));
        QCOMPARE(QString::fromUtf8(sent[0].header("x-api-key")), sandboxMapKey());
        // None of the marketplace's headers or tokens go to the map service.
        QVERIFY(sent[0].header("authorization").isEmpty());
        QVERIFY(sent[0].header("x-device-id").isEmpty());
    }

    void searchesNearAPoint()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        const GeoPoint tehran{35.6892, 51.389};
        // The spaces around the text are deliberate: the body checked below must hold the trimmed
        // word.
        const auto places = awaitTask(client.search(QStringLiteral("  ونک "), CancelToken(), tehran));
        QVERIFY(!places.isEmpty());
        QCOMPARE(places[0].title, QStringLiteral("میدان ونک"));
        // The same position that looksUpTheAddressOfAPoint asks about, so a latitude and longitude
        // swapped while reading the answer would be noticed.
        QCOMPARE(places[0].point.lat, 35.7575);
        QCOMPARE(places[0].point.lng, 51.4103);
        QCOMPARE(places[0].city, QStringLiteral("تهران"));

        const auto sent = s.mapRequests("search");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].header("content-type"), QByteArray("application/json"));
        QCOMPARE(QString::fromUtf8(sent[0].header("x-api-key")), sandboxMapKey());
        const SandboxJson body = sent[0].json();
        QCOMPARE(QString::fromStdString(body["text"].get<std::string>()), QStringLiteral("ونک"));
        // The coordinates must be JSON numbers, not quoted text; get<double>() below would throw
        // on a string.
        QVERIFY(body["lat"].is_number() && body["lon"].is_number());
        QCOMPARE(body["lat"].get<double>(), 35.6892);
        QCOMPARE(body["lon"].get<double>(), 51.389);
    }

    // Unusable entries are skipped without using up one of the five places. Of the eleven entries
    // sent, the first three are unusable and the next eight are good, so the result is numbers 1
    // to 5 in the order of the answer.
    void keepsTheFirstFiveUsablePlaces()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        SandboxJson value = SandboxJson::array();
        // Three ways to be unusable: a blank title with good coordinates, a title without
        // coordinates, and an entry that is not an object.
        value.push_back({{"title", " "}, {"geom", {{"coordinates", {51.0, 35.0}}}}});
        value.push_back({{"title", "بی‌مختصات"}});
        value.push_back("not an object");
        for (int i = 1; i <= 8; ++i)
            value.push_back(placeEntry(("مکان " + std::to_string(i)).c_str(), 51.0 + i / 10.0, 35.0));
        s.server.script("POST", "/map/search", SandboxResponse::json(200, {{"value", value}}));
        const auto places = awaitTask(client.search(QStringLiteral("مکان"), CancelToken(), kNear));
        QStringList titles;
        for (const MapPlace &p : places)
            titles << p.title;
        QCOMPARE(titles, QStringList({"مکان 1", "مکان 2", "مکان 3", "مکان 4", "مکان 5"}));
        // Entry 1 was built with longitude 51.0 + 1 / 10.0 = 51.1, so this also shows that the
        // first number of the pair is read as longitude.
        QCOMPARE(places[0].point.lng, 51.1);
    }

    void asksNothingItCannotAsk()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        // One letter is left after trimming, which is too short to search for; the next line
        // covers a text with nothing in it.
        QVERIFY(awaitTask(client.search(QStringLiteral(" ن "), CancelToken(), kNear)).isEmpty());
        QVERIFY(awaitTask(client.search(QString(), CancelToken(), kNear)).isEmpty());

        // OpenStreetMap offers neither address lookup nor search.
        s.settings->apply(MapSandbox::osmSettings());
        // The client was built before the settings changed, so this also requires it to look at
        // the current settings on each call rather than those it started with.
        QVERIFY(!awaitTask(client.reverse(kPoint, CancelToken())));
        QVERIFY(awaitTask(client.search(QStringLiteral("ونک"), CancelToken(), kNear)).isEmpty());

        // Nor does the service once its key has expired: the key is never sent then.
        MapSettings expired = s.serviceSettings();
        // Taken from the system clock, since the sandbox clock is a separate, virtual one.
        expired.expiry = QDateTime::currentDateTimeUtc().addSecs(-60);
        // Declared before the client that points to it, so it is destroyed after that client.
        MapSettingsController expiredSettings(expired);
        MapIrClient expiredClient(&expiredSettings, &s.clock);
        QVERIFY(!awaitTask(expiredClient.reverse(kPoint, CancelToken())));
        QVERIFY(awaitTask(expiredClient.search(QStringLiteral("ونک"), CancelToken(), kNear)).isEmpty());
        // One sum for the six calls above: an empty result alone would not show that nothing was
        // sent.
        QCOMPARE(s.count("reverse") + s.count("search"), 0);
    }

    // Each row names the request to make, the path to script and the bad answer. The method column
    // also decides which client call the test makes.
    void failuresGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxResponse>("answer");
        QTest::newRow("reverse refused") << QByteArray("GET") << "/map/reverse" << SandboxResponse::json(401, {{"message", "x"}});
        QTest::newRow("reverse server error") << QByteArray("GET") << "/map/reverse" << SandboxResponse::json(500, SandboxJson::object());
        // Status 200 with a body that cannot be parsed, and in the next row one that parses but is
        // not an object: a good status alone must not count as an answer.
        QTest::newRow("reverse not JSON") << QByteArray("GET") << "/map/reverse" << SandboxResponse::raw(200, "<html>", "text/html");
        QTest::newRow("reverse a list") << QByteArray("GET") << "/map/reverse" << SandboxResponse::json(200, SandboxJson::array());
        QTest::newRow("reverse dropped") << QByteArray("GET") << "/map/reverse" << SandboxResponse::dropped();
        QTest::newRow("search refused") << QByteArray("POST") << "/map/search" << SandboxResponse::json(403, SandboxJson::object());
        QTest::newRow("search value not a list") << QByteArray("POST") << "/map/search" << SandboxResponse::json(200, {{"value", 3}});
        QTest::newRow("search dropped") << QByteArray("POST") << "/map/search" << SandboxResponse::dropped();
        // The padding alone is as long as the limit, so the JSON around it pushes the body over:
        // in the reverse row by 14 bytes, 12 before it and 2 after.
        const QByteArray padding(MapIrClient::answerLimit, 'x');
        QTest::newRow("reverse over the size limit")
            << QByteArray("GET") << "/map/reverse"
            << SandboxResponse::raw(200, "{\"address\":\"" + padding + "\"}", "application/json");
        SandboxResponse unsized =
            SandboxResponse::raw(200, "{\"value\":[],\"pad\":\"" + padding + "\"}", "application/json");
        // This header asks the substitute service to leave out the length, so the size cannot be
        // read from the headers beforehand.
        QTest::newRow("search over the size limit, no length")
            << QByteArray("POST") << "/map/search" << unsized.withHeader("X-Sandbox-Unsized", "1");
    }
    void failuresGiveNothing()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(SandboxResponse, answer);
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        // Scripted twice, so that a repeated request would meet the same failure and not the
        // sandbox's normal, successful answer.
        s.server.script(method, path, answer, 2);
        if (method == "GET")
            QVERIFY(!awaitTask(client.reverse(kPoint, CancelToken())));
        else
            QVERIFY(awaitTask(client.search(QStringLiteral("ونک"), CancelToken(), kNear)).isEmpty());
    }

    void theKeyStaysOnItsOrigin()
    {
        MapSandbox s;
        // A second server listens on its own port, which makes it a different origin even on the
        // same machine.
        SandboxServer elsewhere;
        QVERIFY(elsewhere.listen());
        MapIrClient client(s.settings.get(), &s.clock);
        SandboxResponse away = SandboxResponse::raw(302, QByteArray(), "text/plain");
        s.server.script("GET", "/map/reverse",
                        away.withHeader("Location", elsewhere.origin().toUtf8() + "/map/reverse?lat=1&lon=2"));
        QVERIFY(!awaitTask(client.reverse(kPoint, CancelToken())));
        // The first server must have been asked, otherwise the empty list of requests below would
        // prove nothing about the redirect.
        QCOMPARE(s.count("reverse"), 1);
        QVERIFY2(elsewhere.requests().isEmpty(), "the key reached another origin");
    }

    void aSilentServiceTimesOut()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        s.server.script("GET", "/map/reverse", SandboxResponse::json(200, {{"address", "late"}}).held());
        auto out = std::make_shared<Background<std::optional<MapAddress>>>();
        auto running = runInBackground(client.reverse(kPoint, CancelToken()), out);
        // The clock is moved only once the service holds the request, so the time-out is measured
        // on a request that was really sent.
        QVERIFY(s.server.waitForHeld(1));
        // The two advances bracket the time-out: at 9900 the call must still be waiting, and at
        // 9900 + 200 = 10100 it must have ended.
        s.advance(9900, 100);
        QVERIFY(!out->done);
        s.advance(200, 100);
        // The clock has passed the limit, but the coroutine may still need the event loop to
        // finish, hence a wait and not a direct check.
        QVERIFY(waitUntil([&] { return out->done; }));
        QVERIFY(!out->value);
        s.server.releaseAll();
    }

    void aCancelledRequestEndsQuietly()
    {
        MapSandbox s;
        MapIrClient client(s.settings.get(), &s.clock);
        s.server.script("POST", "/map/search", SandboxResponse::fromRoutes().held());
        CancelToken handle;
        auto out = std::make_shared<Background<QList<MapPlace>>>();
        // Starts with one place in the list, so that the empty list at the end must have come from
        // the task and is not just the initial value.
        out->value.append(MapPlace());
        auto running = runInBackground(client.search(QStringLiteral("ونک"), handle, kNear), out);
        QVERIFY(s.server.waitForHeld(1));
        // The request is held at this point, so the cancellation reaches it in flight and not
        // before or after.
        handle.cancel();
        QVERIFY(waitUntil([&] { return out->done; }));
        QVERIFY(out->value.isEmpty());
        s.server.releaseAll();
        // A handle cancelled before the call sends nothing.
        CancelToken early;
        early.cancel();
        QVERIFY(!awaitTask(client.reverse(kPoint, early)));
        // The search above was counted under another name, so zero here belongs to the early
        // handle alone.
        QCOMPARE(s.count("reverse"), 0);
    }
};

KELVARO_TEST(TestMapService)
#include "test_map_service.moc"
