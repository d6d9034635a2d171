// Well-typed but empty answers ({"data":{}}, {"data":[]}, a profile without its user)
// against good cached entries: the reader finds none of what it needs, so the answer
// is not kept; the cached entry on disk and the value shown stay.
#include "kelvaro_test.h"

#include "core/auth/auth_controller.h"
#include "core/cache/disk_cache.h"
#include "core/cache/versioned_content.h"
#include "core/config/app_config_controller.h"
#include "features/customer/catalog/catalog_content.h"
#include "session_fixture.h"
#include "shared/geo/geo_provinces.h"

namespace {
struct EmptyAnswerScope {
    ContentScope scope;
    std::function<VersionedContentBase *(Scope &)> start;
    std::function<qsizetype(VersionedContentBase *)> shownCount; // what the value shows; -1 for none
};

EmptyAnswerScope emptyAnswerScope(const QString &name)
{
    if (name == u"home")
        return {ContentScope::home(), [](Scope &s) -> VersionedContentBase * { return homeControllerProvider(s); },
                [](VersionedContentBase *h) {
                    const auto &v = static_cast<HomeController *>(h)->value();
                    return v ? v->size() : qsizetype(-1);
                }};
    if (name == u"categories")
        return {ContentScope::categories(),
                [](Scope &s) -> VersionedContentBase * { return categoriesControllerProvider(s); },
                [](VersionedContentBase *h) {
                    const auto &v = static_cast<CategoriesController *>(h)->value();
                    return v ? v->size() : qsizetype(-1);
                }};
    if (name == u"provinces")
        return {ContentScope::geo(), [](Scope &s) -> VersionedContentBase * { return geoProvincesProvider(s); },
                [](VersionedContentBase *h) {
                    const auto &v = static_cast<GeoProvincesController *>(h)->value();
                    return v ? v->size() : qsizetype(-1);
                }};
    return {ContentScope::config(), [](Scope &s) -> VersionedContentBase * { return appConfigProvider(s); },
            [](VersionedContentBase *h) {
                const auto &v = static_cast<AppConfigController *>(h)->value();
                return v ? qsizetype(v->otpLength) : qsizetype(-1);
            }};
}

JsonValue cachedProfileOfMaryam()
{
    return {{"user", {{"id", 1001}, {"name", "مریم احمدی"}, {"mobile", "09120000001"}}},
            {"roles", {{"customer", true}, {"staff", false}, {"seller", nullptr}}},
            {"mfa_passed", false},
            {"counts", {{"cart", 2}, {"wishlist", 3}, {"unread_notifications", 1}}}};
}
} // namespace

class TestEmptyAnswers : public QObject {
    Q_OBJECT
private slots:
    // Versioned content: the cached copy is of version "0", the manifest announces
    // "1", and the server's answer of version "1" holds nothing.
    void anEmptyContentAnswerKeepsTheCachedEntry_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("home {}") << "home" << QByteArray(R"({"data":{},"meta":{"content_version":"1"}})");
        QTest::newRow("home, no sections") << "home"
                                           << QByteArray(R"({"data":{"sections":[]},"meta":{"content_version":"1"}})");
        QTest::newRow("home, only sections it cannot read")
            << "home" << QByteArray(R"({"data":{"sections":[{"type":"hologram"}]},"meta":{"content_version":"1"}})");
        QTest::newRow("categories []") << "categories" << QByteArray(R"({"data":[],"meta":{"content_version":"1"}})");
        QTest::newRow("provinces []") << "provinces" << QByteArray(R"({"data":[],"meta":{"content_version":"1"}})");
        QTest::newRow("config {}") << "config" << QByteArray(R"({"data":{},"meta":{"content_version":"1"}})");
    }
    void anEmptyContentAnswerKeepsTheCachedEntry()
    {
        QFETCH(QString, scope);
        QFETCH(QByteArray, body);
        const EmptyAnswerScope content = emptyAnswerScope(scope);
        SessionFixture f;
        JsonValue query = JsonValue::object();
        for (const auto &[key, value] : content.scope.query)
            query[key.toStdString()] = value.toStdString();
        const JsonValue good = awaitTask(f.api()->get(content.scope.path, query)).data;
        f.cache()->writeNow(content.scope.cacheKey, good, QStringLiteral("0"));
        f.server.script("GET", content.scope.path, SandboxResponse::raw(200, body, "application/json"));
        f.server.clearRequests();

        VersionedContentBase *holder = content.start(*f.scope);
        QVERIFY(f.waitFor([&] { return holder->isReady(); }));
        QCOMPARE(f.requestCount(content.scope.path), 1); // the empty answer came
        QVERIFY(!holder->error());
        const qsizetype shown = content.shownCount(holder);
        QVERIFY(shown > 0);
        QCOMPARE(holder->heldVersion(), QStringLiteral("0"));
        const std::optional<CacheEntry> stored = f.cache()->readEntryNow(content.scope.cacheKey);
        QVERIFY(stored);
        QCOMPARE(stored->data, good);
        QCOMPARE(stored->version, QStringLiteral("0"));

        // A refresh that brings the same empty answer tells its caller and changes nothing.
        f.server.script("GET", content.scope.path, SandboxResponse::raw(200, body, "application/json"));
        bool refused = false;
        try {
            awaitTaskOrThrow(holder->refresh());
        } catch (const ApiException &e) {
            refused = e.code == u"parse";
        }
        QVERIFY(refused);
        QCOMPARE(content.shownCount(holder), shown);
        QCOMPARE(f.cache()->readEntryNow(content.scope.cacheKey)->data, good);

        // Nothing cached: the empty answer is a failure, not an empty page, and is
        // not stored either.
        SessionFixture fresh;
        // Every answer is the empty one: the manifest, arriving after the failure,
        // asks for the content again, and that answer must not be the sample's.
        fresh.server.script("GET", content.scope.path, SandboxResponse::raw(200, body, "application/json"), 100);
        VersionedContentBase *first = content.start(*fresh.scope);
        QVERIFY(fresh.waitFor([&] { return first->isReady(); }));
        QVERIFY(!fresh.cache()->readEntryNow(content.scope.cacheKey));
        if (scope != u"config") { // the configuration falls back to its defaults
            QVERIFY(first->error());
            QCOMPARE(first->error()->code, QStringLiteral("parse"));
        }
    }

    // An entry left empty by an earlier version is unreadable at start: removed and
    // fetched afresh.
    void anEmptyCachedEntryIsFetchedAfresh()
    {
        SessionFixture f;
        f.cache()->writeNow(ContentScope::home().cacheKey, JsonValue::object(), QStringLiteral("1"));
        HomeController *home = homeControllerProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return home->isReady(); }));
        QCOMPARE(f.requestCount("/home"), 1);
        QVERIFY(f.server.requestsTo("/home").first().header("if-none-match").isEmpty());
        QVERIFY(home->value() && !home->value()->isEmpty());
    }

    // The profile: "/me" answering without its user keeps the cached profile (file
    // and state).
    void anEmptyProfileKeepsTheCachedOne_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("{}") << QByteArray(R"({"data":{}})");
        QTest::newRow("user null") << QByteArray(R"({"data":{"user":null,"roles":{"customer":true}}})");
        QTest::newRow("user without an id") << QByteArray(R"({"data":{"user":{"name":""}}})");
        QTest::newRow("a list") << QByteArray(R"({"data":[]})");
    }
    void anEmptyProfileKeepsTheCachedOne()
    {
        QFETCH(QByteArray, body);
        SessionFixture f;
        f.storeTokens(QStringLiteral("09120000001"));
        f.storeCachedProfile(cachedProfileOfMaryam());
        f.server.script("GET", "/me", SandboxResponse::raw(200, body, "application/json"), 2);
        AuthController *auth = authControllerProvider(*f.scope);
        awaitTask(auth->whenBuilt());
        QVERIFY(f.waitFor([&] { return f.requestCount("/me") >= 1; }));
        awaitTask(auth->refreshMe());
        QCOMPARE(f.requestCount("/me"), 2);
        QVERIFY(auth->state().isAuthenticated());
        QVERIFY(auth->state().user);
        QCOMPARE(auth->state().user->id, 1001);
        QCOMPARE(auth->state().user->name, QStringLiteral("مریم احمدی"));
        QCOMPARE(auth->state().counts.cart, 2);
        const std::optional<CacheEntry> stored = f.cache()->readEntryNow(QStringLiteral("cache_me"));
        QVERIFY(stored);
        QCOMPARE(AuthState::fromMe(stored->data).user->name, QStringLiteral("مریم احمدی"));
    }
};

KELVARO_TEST(TestEmptyAnswers)
#include "test_empty_answers.moc"
