// The content manifest and versioned content against the substitute server: one
// request for an unchanged start, conditional downloads of changed scopes only,
// the 304 that keeps the cache, the time limits and the shared fetches.
#include "kelvaro_test.h"

#include "core/async/clock.h"
#include "core/cache/content_manifest_controller.h"
#include "core/cache/disk_cache.h"
#include "core/cache/versioned_content.h"
#include "core/config/app_config_controller.h"
#include "session_fixture.h"
#include "shared/map/map_settings.h"

namespace {
// A scope whose body is a list of names.
class NamesContent : public VersionedContentNotifier<QStringList> {
public:
    // Nothing is loaded here. The cache is read and the server asked only once start() is called,
    // which startNames does.
    NamesContent(Scope &scope, ContentScope contentScope) : VersionedContentNotifier(scope, std::move(contentScope)) {}
    int valuesSeen = 0;

protected:
    // Throws for anything that is not a list. The tests rely on this to play a body the reader
    // cannot use: {"not": "a list"} has no "names" list and ends in the exception.
    QStringList parse(const JsonValue &data, const JsonValue &) const override
    {
        // A list, or for the scopes whose body is an object, its "names" list.
        const JsonValue &names = data.is_object() ? Json::at(data, "names") : data;
        if (!names.is_array())
            throw std::runtime_error("not a list");
        return Json::stringList(names);
    }
    void onValue(const QStringList &) override { ++valuesSeen; }
};

// Serves a scope's body and version from the server's state, answering 304 for
// the version the client already has.
void serveScope(SessionFixture &f, const ContentScope &scope, const char *stateKey)
{
    // The route keeps this pointer after the function has returned, so it is valid only as long as
    // the fixture. The key and the name are captured as copies.
    SandboxServer *server = &f.server;
    const std::string key = stateKey;
    const std::string name = scope.name.toStdString();
    f.server.state()[key] = JsonValue::array({"first"});
    // Body and version are looked up at each request, not when the route is made. A test can
    // therefore change server.state() later and the next answer follows it.
    f.server.route("GET", scope.path, [server, key, name](const SandboxRequest &request) {
        auto &s = server->state();
        // A scope missing from content_versions is served with an empty version.
        return sandboxVersioned(request, s[key], s["content_versions"].value(name, ""));
    });
}

// Has to run before startNames for the same scope, since a start shows whatever the cache holds at
// that moment.
void cacheScope(SessionFixture &f, const ContentScope &scope, const JsonValue &data, const QString &version)
{
    f.cache()->writeNow(scope.cacheKey, data, version);
}

// Meant for server.script(), whose answer is used once and goes before the route. It forces a 304
// whatever version the client sent.
SandboxResponse notModified()
{
    SandboxResponse r;
    r.status = 304;
    return r;
}

// The scope becomes the parent and owns the object, so tests never delete it. start() is called
// only after construction, when a virtual call such as parse() reaches NamesContent.
NamesContent *startNames(SessionFixture &f, const ContentScope &scope)
{
    auto *content = new NamesContent(*f.scope, scope);
    content->setParent(f.scope.get());
    content->start();
    return content;
}
} // namespace

// Most tests follow one path: set up the server's state, put an older body into the cache, start
// the content, wait for whenReady(), then compare the value shown, the entry stored and the
// requests counted. Scripted answers and cache entries must be in place before the start, as the
// manifest and the content are fetched from then on.
class TestVersionedContent : public QObject {
    Q_OBJECT
private slots:
    // An unchanged start costs the manifest only.
    void theSameVersionMakesNoContentRequest()
    {
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        // "1" is the version the server announces for an untouched scope, so this copy counts as
        // current.
        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "1");
        NamesContent *faq = startNames(f, ContentScope::faq());
        // Checked before anything is awaited: the cached body has to be there when start()
        // returns, without the network.
        QCOMPARE(faq->value(), QStringList({"cached"})); // shown at once
        awaitTask(faq->whenReady());
        QCOMPARE(faq->value(), QStringList({"cached"}));
        QCOMPARE(f.requestCount("/app/versions"), 1);
        QCOMPARE(f.requestCount("/faq"), 0);
    }

    // Only the scope whose version changed is downloaded, conditionally.
    void aChangedScopeIsRevalidated_data()
    {
        QTest::addColumn<bool>("answer304");
        QTest::newRow("304 keeps the cache") << true;
        QTest::newRow("200 replaces it") << false;
    }
    void aChangedScopeIsRevalidated()
    {
        QFETCH(bool, answer304);
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        serveScope(f, ContentScope::brands(), "brands_body");
        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "1");
        cacheScope(f, ContentScope::brands(), JsonValue::array({"cached brands"}), "1");
        // Only the "faq" version moves from "1" to "f2". The brands scope stays at "1" and acts as
        // the control that must not be asked for.
        f.server.state()["content_versions"]["faq"] = "f2";
        // Set for the 304 row too: if the client took a body from somewhere, "new" would show up
        // in place of "cached".
        f.server.state()["faq_body"] = JsonValue::array({"new"});
        if (answer304)
            f.server.script("GET", "/faq", notModified());
        NamesContent *faq = startNames(f, ContentScope::faq());
        NamesContent *brands = startNames(f, ContentScope::brands());
        awaitTask(faq->whenReady());
        awaitTask(brands->whenReady());
        // Two contents were started, yet the manifest was fetched once for both.
        QCOMPARE(f.requestCount("/app/versions"), 1);
        QCOMPARE(f.requestCount("/brands"), 0);
        const auto asked = f.server.requestsTo("/faq");
        QCOMPARE(asked.size(), 1);
        // The two versions differ on purpose: "v" carries the one the manifest announces, f2,
        // while If-None-Match carries the one held on disk, 1, in quotes as an entity tag.
        QCOMPARE(asked.first().queryValue("v"), QStringLiteral("f2"));
        QCOMPARE(asked.first().header("if-none-match"), QByteArray("\"1\""));
        // Content requests go out without the session's token.
        QVERIFY(asked.first().header("authorization").isEmpty());
        const auto stored = f.cache()->readEntryNow(ContentScope::faq().cacheKey);
        if (answer304) {
            QCOMPARE(faq->value(), QStringList({"cached"}));
            // A 304 confirms the body that is held, so its version stays "1" and is not raised to
            // the announced "f2", in memory or on disk.
            QCOMPARE(faq->heldVersion(), QStringLiteral("1"));
            QCOMPARE(stored->version, QStringLiteral("1"));
        } else {
            QCOMPARE(faq->value(), QStringList({"new"}));
            QCOMPARE(faq->heldVersion(), QStringLiteral("f2"));
            QCOMPARE(stored->version, QStringLiteral("f2"));
            QCOMPARE(stored->data, JsonValue::array({"new"}));
            // The server's time belongs to one answer and would be wrong when read back later, so
            // it is not stored with the entry.
            QVERIFY(!stored->meta.contains("server_time"));
        }
    }

    // Without a manifest the cached scope is still revalidated, without "v".
    void aMissingManifestStillRevalidates()
    {
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "f0");
        // With the manifest failing there is no announced version, so the content cannot tell
        // whether its copy is current and has to ask.
        f.server.script("GET", "/app/versions", SandboxResponse::error(500, "server_error", ""));
        NamesContent *faq = startNames(f, ContentScope::faq());
        awaitTask(faq->whenReady());
        const auto asked = f.server.requestsTo("/faq");
        QCOMPARE(asked.size(), 1);
        QVERIFY(!asked.first().query.hasQueryItem("v"));
        QCOMPARE(asked.first().header("if-none-match"), QByteArray("\"f0\""));
        // The cached version "f0" does not match the server's "1", so the conditional request is
        // answered with the full body.
        QCOMPARE(faq->value(), QStringList({"first"}));
    }

    // The build waits for the first manifest at most ten seconds.
    void aSlowManifestIsNotWaitedForLong()
    {
        // The flag gives the fixture a clock that moves only by advance(), so ten seconds pass
        // without real waiting.
        SessionFixture f(true);
        serveScope(f, ContentScope::faq(), "faq_body");
        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "1");
        f.server.script("GET", "/app/versions", SandboxResponse::envelope({{"scopes", {{"faq", "1"}}}}).delayed(1500));
        NamesContent *faq = startNames(f, ContentScope::faq());
        QVERIFY(f.waitFor([&] { return f.requestCount("/app/versions") == 1; }));
        // Leaves time for a premature request to show up; without the pause the count of 0 would
        // prove little.
        f.settle(50);
        QCOMPARE(f.requestCount("/faq"), 0);
        f.clock->advance(std::chrono::milliseconds(10000));
        // The wait of 1000 is shorter than the manifest's delay of 1500, so the content can become
        // ready in time only through the ten-second limit and not through the manifest's arrival.
        QVERIFY(f.waitFor([&] { return faq->isReady(); }, 1000));
        QCOMPARE(f.requestCount("/faq"), 1);
        QVERIFY(!f.server.requestsTo("/faq").first().query.hasQueryItem("v"));
    }

    void noCacheAndNoNetwork()
    {
        SessionFixture f;
        // Drops the manifest as well as the content, with enough repeats to cover requests that
        // are sent again.
        f.server.script("GET", "*", SandboxResponse::dropped(), 20);
        NamesContent *faq = startNames(f, ContentScope::faq());
        AppConfigController *config = appConfigProvider(*f.scope);
        QCOMPARE(appConfigValueProvider(*f.scope).isFallback, true);
        awaitTask(faq->whenReady());
        awaitTask(config->whenReady());
        QVERIFY(!faq->value());
        QVERIFY(faq->error());
        QCOMPARE(faq->error()->code, QStringLiteral("network"));
        // The two contents differ in the same situation: the names have no default and end with an
        // error, while the configuration has built-in values and ends ready, marked as fallback
        // and without an error.
        QVERIFY(config->value()->isFallback);
        QVERIFY(!config->error());
    }

    // Nothing cached and a 304 all the same: the build fails with the state error
    // that names the scope, and the user sees the general failure.
    void aNotModifiedWithoutACachedBodyFails()
    {
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        f.server.script("GET", "/faq", notModified());
        NamesContent *faq = startNames(f, ContentScope::faq());
        awaitTask(faq->whenReady());
        QVERIFY(!faq->value());
        QVERIFY(faq->error());
        // The failure is no answer from the server with a code of its own, so it is reported as
        // "unknown". The exact cause stays in failureText(), here "faq: 304 without a cached
        // body".
        QCOMPARE(faq->error()->code, QStringLiteral("unknown"));
        QCOMPARE(faq->failureText(), ContentScope::faq().name + QStringLiteral(": 304 without a cached body"));
        // The client sent no condition, so it had not invited the 304.
        QVERIFY(f.server.requestsTo("/faq").first().header("if-none-match").isEmpty());
    }

    // A later manifest renews a shown scope in the background; a failure there
    // leaves the shown value alone.
    void aLaterManifestRenewsInTheBackground()
    {
        SessionFixture f;
        serveScope(f, ContentScope::categories(), "tree");
        cacheScope(f, ContentScope::categories(), JsonValue::array({"B"}), "1");
        NamesContent *tree = startNames(f, ContentScope::categories());
        awaitTask(tree->whenReady());
        QCOMPARE(f.requestCount("/categories"), 0);

        f.server.state()["content_versions"]["categories"] = "t3";
        f.server.state()["tree"] = JsonValue::array({"C"});
        // One failing answer, scripted before the manifest is renewed, because the new version
        // "t3" starts the download by itself.
        f.server.script("GET", "/categories", SandboxResponse::error(500, "server_error", ""));
        // The argument true fetches the manifest although the one held is still fresh.
        awaitTask(contentManifestProvider(*f.scope)->ensureFresh(true));
        QVERIFY(f.waitFor([&] { return f.requestCount("/categories") == 1; }));
        // The request has been counted but its failure may not be handled yet; the pause lets it
        // take effect before the value is checked.
        f.settle(50);
        QCOMPARE(tree->value(), QStringList({"B"}));

        // The manifest announces the same "t3" again. The download is repeated only because the
        // failed one left the held version at "1".
        awaitTask(contentManifestProvider(*f.scope)->ensureFresh(true));
        QVERIFY(f.waitFor([&] { return tree->value() == QStringList({"C"}); }));
        QCOMPARE(tree->heldVersion(), QStringLiteral("t3"));
    }

    void anUnreadableBodyIsNotStored()
    {
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "1");
        f.server.state()["content_versions"]["faq"] = "f2";
        f.server.state()["faq_body"] = {{"not", "a list"}};
        NamesContent *faq = startNames(f, ContentScope::faq());
        awaitTask(faq->whenReady());
        QCOMPARE(faq->value(), QStringList({"cached"}));
        // Had the unreadable body been stored as "f2", the next start would take it for current
        // and not ask again.
        QCOMPARE(f.cache()->readEntryNow(ContentScope::faq().cacheKey)->version, QStringLiteral("1"));

        // An unreadable cached body is replaced by a download.
        cacheScope(f, ContentScope::faq(), JsonValue{{"broken", true}}, "1");
        f.server.state()["faq_body"] = JsonValue::array({"fixed"});
        // A second object for the same scope plays the next start: it finds the broken entry,
        // cannot parse it and has to download.
        NamesContent *again = startNames(f, ContentScope::faq());
        awaitTask(again->whenReady());
        QCOMPARE(again->value(), QStringList({"fixed"}));
    }

    void theHomeScopeAlwaysAsksWithoutSponsoredRows()
    {
        SessionFixture f;
        serveScope(f, ContentScope::home(), "home_body");
        // The home page is an object: a list there is refused as no content, and the
        // renewals that would follow make the count of requests depend on timing.
        f.server.state()["home_body"] = JsonValue{{"names", JsonValue::array({"first"})}};
        NamesContent *home = startNames(f, ContentScope::home());
        awaitTask(home->whenReady());
        QCOMPARE(f.server.requestsTo("/home").first().queryValue("sponsored"), QStringLiteral("0"));
        awaitTask(home->refresh());
        const auto asked = f.server.requestsTo("/home");
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().queryValue("sponsored"), QStringLiteral("0"));
        // A refresh asked for by the caller also sends the known version, next to the scope's own
        // query.
        QCOMPARE(asked.last().queryValue("v"), QStringLiteral("1"));
    }

    // Concurrent callers share one manifest fetch and one revalidation.
    void concurrentCallersShareOneFetch()
    {
        SessionFixture f;
        serveScope(f, ContentScope::faq(), "faq_body");
        ContentManifestController *manifest = contentManifestProvider(*f.scope);
        // Both tasks are started before either is awaited; awaiting the first one here would leave
        // nothing to share.
        auto first = manifest->ensureFresh(true);
        auto second = manifest->ensureFresh(true);
        QCOMPARE(awaitTask(std::move(first))->versionOf("faq"), QStringLiteral("1"));
        QCOMPARE(awaitTask(std::move(second))->versionOf("faq"), QStringLiteral("1"));
        QCOMPARE(f.requestCount("/app/versions"), 1);

        cacheScope(f, ContentScope::faq(), JsonValue::array({"cached"}), "1");
        NamesContent *faq = startNames(f, ContentScope::faq());
        awaitTask(faq->whenReady());
        // The delay of 200 keeps this request open while the second revalidate() is called.
        f.server.script("GET", "/faq", SandboxResponse::envelope(JsonValue::array({"x"}), {{"content_version", "f9"}}).delayed(200));
        auto a = faq->revalidate(QStringLiteral("f9"));
        // Asks for another version but joins the request under way. The version held afterwards is
        // "f9", the one the answer carries in its meta, and "f8" causes no request of its own.
        auto b = faq->revalidate(QStringLiteral("f8"));
        awaitTask(std::move(a));
        awaitTask(std::move(b));
        QCOMPARE(f.requestCount("/faq"), 1);
        QCOMPARE(faq->heldVersion(), QStringLiteral("f9"));
    }

    // The manifest is fetched again only once it is stale; a failed fetch keeps it.
    void theManifestIsRenewedOnlyWhenStale()
    {
        SessionFixture f(true);
        f.server.state()["check_after"] = 5; // read as 30 seconds
        ContentManifestController *manifest = contentManifestProvider(*f.scope);
        const auto held = awaitTask(manifest->ensureFresh());
        QCOMPARE(held->checkAfterSeconds, 30);
        QCOMPARE(f.requestCount("/app/versions"), 1);
        // One second short of the 30 that the value 5 was raised to, so no request may follow. The
        // next step completes the 30 and makes the manifest stale.
        f.clock->advance(std::chrono::seconds(29));
        awaitTask(manifest->ensureFresh());
        QCOMPARE(f.requestCount("/app/versions"), 1);
        f.clock->advance(std::chrono::seconds(1));
        f.server.script("GET", "/app/versions", SandboxResponse::error(503, "server_error", ""));
        // The caller gets the manifest held before and no error. The count of 2 below shows that
        // the fetch was really tried.
        QCOMPARE(awaitTask(manifest->ensureFresh()), held);
        QCOMPARE(manifest->manifest(), held);
        QCOMPARE(f.requestCount("/app/versions"), 2);
    }

    void theConfigurationAppliesItsMapSettings()
    {
        SessionFixture f;
        AppConfigController *config = appConfigProvider(*f.scope);
        awaitTask(config->whenReady());
        QVERIFY(!appConfigValueProvider(*f.scope).isFallback);
        QCOMPARE(appConfigValueProvider(*f.scope).minVersion, QStringLiteral("1.0.0"));
        // The map settings live in a provider of their own; awaiting the configuration must be
        // enough for them to be in place.
        QCOMPARE(mapSettingsProvider(*f.scope)->current().provider, QStringLiteral("mapir"));
        QVERIFY(mapSettingsProvider(*f.scope)->current().tileUrl.startsWith(f.server.origin() + "/map/tiles/"));
        QVERIFY(mapSettingsProvider(*f.scope)->current().hasSearch());
        QCOMPARE(f.cache()->readEntryNow("app_config")->version, QStringLiteral("1"));

        // refresh never fails, even offline.
        f.server.script("GET", "*", SandboxResponse::dropped(), 10);
        awaitTask(config->refresh());
        // The configuration loaded earlier stays in use when the refresh finds no network; falling
        // back to the built-in values would lose it.
        QVERIFY(!appConfigValueProvider(*f.scope).isFallback);
    }
};

KELVARO_TEST(TestVersionedContent)
#include "test_versioned_content.moc"
