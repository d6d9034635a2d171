// The search state against the substitute server on virtual debounce time: one
// suggestion request after the pause, answers of superseded requests dropped, input
// of every shape normalised without harm, and the recent searches with their log.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "finished_replies.h"
#include "wait_until.h"
#include "core/async/clock.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/search/product_search_controller.h"

using namespace std::chrono_literals;

namespace {
// Builds a scripted suggestion answer whose total is independent of its lists, which lets the
// tests use the number as a mark: 7, 99 or 3 on the state tells which answer is on show.
SandboxResponse suggestion(int total, int categories = 0)
{
    SandboxJson cats = SandboxJson::array();
    for (int i = 1; i <= categories; ++i)
        cats.push_back({{"id", i}, {"name", "دسته " + std::to_string(i)}, {"slug", "c" + std::to_string(i)}});
    return SandboxResponse::envelope({{"products", SandboxJson::array()}, {"categories", cats}, {"total", total}});
}
} // namespace

class TestProductSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiFixture> f;
    // Built on the fixture's client and handed to the controllers as a plain pointer, as the clock
    // is. Controllers are locals of the test functions, so they are gone before cleanup() frees
    // either.
    std::unique_ptr<CatalogRepository> repository;
    std::unique_ptr<ManualClock> clock;

    // Controllers from the same test share the preferences, the clock and the repository. A second
    // make() therefore stands in for a restart of the program: it starts with fresh state but
    // reads what the first one stored.
    std::unique_ptr<ProductSearchController> make()
    {
        CatalogRepository *repo = repository.get();
        return std::make_unique<ProductSearchController>([repo] { return repo; }, &f->prefs, clock.get());
    }
    // The list grows over the whole test and is not emptied by an answer, so sizes are running
    // totals: in the stale-answer test they go 1, 2, 3.
    QList<SandboxRequest> suggests() const { return f->server.requestsTo("/search/suggest"); }
    QList<SandboxRequest> logs() const { return f->server.requestsTo("/search/log"); }
    // Types each text in turn, `gap` apart on the virtual clock.
    static void typeAll(ProductSearchController &c, ManualClock &clock, const QStringList &texts,
                        std::chrono::milliseconds gap)
    {
        // The clock also moves after the last text. Three texts 200 ms apart leave the last key
        // 200 ms old on return, which the caller has to count towards the pause.
        for (const QString &t : texts) {
            c.onQueryChanged(t);
            clock.advance(gap);
        }
    }

private slots:
    // Qt Test runs this before every test function and every data row, so request counts, scripted
    // answers and stored searches start afresh each time. The fixture comes first because the
    // repository needs its client.
    void init()
    {
        f = std::make_unique<ApiFixture>();
        repository = std::make_unique<CatalogRepository>(f->client);
        clock = std::make_unique<ManualClock>();
    }
    void cleanup()
    {
        // The repository goes before the fixture, whose client it was built on.
        repository.reset();
        clock.reset();
        f.reset();
    }

    // Pins the pause at 350 ms from the last key. The keys are 200 ms apart, so a timer that was
    // not restarted by each key would already have fired during the typing.
    void oneRequestAfterThePause()
    {
        auto c = make();
        c->onQueryChanged(QStringLiteral("گ"));
        // A single letter is kept as text but does not count as a query, so the panel has nothing
        // to wait for.
        QVERIFY(!c->state().hasQuery());
        QVERIFY(c->state().suggestions.settled() && !c->state().suggestions.loading());
        typeAll(*c, *clock, {QStringLiteral("گو"), QStringLiteral("گوش"), QStringLiteral("گوشی")}, 200ms);
        // The last key was 200 ms ago: nothing sent yet, the panel waits without a value.
        f->settle();
        QCOMPARE(suggests().size(), 0);
        QVERIFY(c->state().hasQuery());
        QVERIFY(c->state().suggestions.loading() && c->state().suggestions.settled());
        QVERIFY(!c->state().suggestions.hasValue());
        // 200 ms from the typing plus 149 ms makes 349 ms, one short of the pause; the next single
        // millisecond completes it.
        clock->advance(149ms);
        f->settle();
        QCOMPARE(suggests().size(), 0);
        clock->advance(1ms);
        // Only the pause runs on the virtual clock. The answer itself travels over a real
        // connection and has to be waited for.
        QVERIFY(waitUntil([&] { return !c->state().suggestions.loading(); }));
        QCOMPARE(suggests().size(), 1);
        QCOMPARE(suggests().first().queryValue("q"), QStringLiteral("گوشی"));
        const auto &value = c->state().suggestions.value();
        // No answer was scripted here, so this is the server's own one, with products in it.
        QVERIFY(value && value->total > 0 && !value->products.isEmpty());
        clock->advance(2s);
        f->settle();
        QCOMPARE(suggests().size(), 1);
    }

    // The answer of a request that is no longer the newest never shows, and the
    // previous answer stays on screen while the next one loads.
    void staleAnswersAreDropped_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("a newer request") << "abc";
        QTest::newRow("shortened to one letter") << "a";
        QTest::newRow("cleared") << "";
    }
    void staleAnswersAreDropped()
    {
        QFETCH(QString, then);
        auto c = make();
        // Scripted answers are used up in order: 7 goes to "ab", the held 99 to "abd", and 3 to
        // "abc" when that row sends it. In the other two rows the 3 is left over.
        f->server.script("GET", "/search/suggest", suggestion(7));
        c->onQueryChanged("ab");
        clock->advance(350ms);
        QVERIFY(waitUntil([&] { return c->state().suggestions.hasValue(); }));
        QCOMPARE(c->state().suggestions.value()->total, 7);

        // A slow answer for "abd" is overtaken by what follows.
        FinishedReplies replies(f->client->network());
        f->server.script("GET", "/search/suggest", suggestion(99).held());
        f->server.script("GET", "/search/suggest", suggestion(3));
        c->onQueryChanged("abd");
        QVERIFY(c->state().suggestions.loading());
        QCOMPARE(c->state().suggestions.value()->total, 7); // still shown
        clock->advance(350ms);
        // The "abd" request must have reached the server, and so have taken the held answer,
        // before anything follows it. Otherwise "abc" could pick up the held 99 in its place.
        QVERIFY(waitUntil([&] { return suggests().size() == 2; }));
        if (then.isEmpty())
            c->clear();
        else
            c->onQueryChanged(then);
        // Run in all rows: for "a" and the cleared field it gives a wrongly scheduled request the
        // time to go out, which the count of 2 below would reveal.
        clock->advance(350ms);
        // The slow answer arrives now (after the answer for "abc", when there is one).
        if (then == u"abc")
            QVERIFY(replies.waitFor(1));
        QVERIFY(f->server.releaseOne());
        // The checks below prove something only once the slow reply has finished; before that, an
        // answer that had simply not landed would look like a dropped one.
        QVERIFY(replies.waitFor(then == u"abc" ? 2 : 1));
        if (then == u"abc") {
            QCOMPARE(suggests().size(), 3);
            QVERIFY(waitUntil([&] { return !c->state().suggestions.loading(); }));
            QCOMPARE(c->state().suggestions.value()->total, 3);
        } else {
            QCOMPARE(suggests().size(), 2);
            QVERIFY(!c->state().hasQuery());
            // The earlier total of 7 has to go as well, since it belongs to a query that no longer
            // exists.
            QVERIFY(!c->state().suggestions.hasValue() && !c->state().suggestions.loading());
            QCOMPARE(c->state().query, then);
        }
    }

    void failureShowsAnErrorAndTheNextRequestTheSkeleton()
    {
        auto c = make();
        f->server.script("GET", "/search/suggest",
                         SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        c->onQueryChanged("کیف");
        clock->advance(350ms);
        QVERIFY(waitUntil([&] { return c->state().suggestions.hasError(); }));
        QVERIFY(!c->state().suggestions.settled() && !c->state().suggestions.hasValue());
        // The added space is trimmed away before sending, so this is the same search again: after
        // a failure an unchanged text is still requested anew. The script held one error, so this
        // time the server answers normally.
        c->onQueryChanged("کیف ");
        // Loading and not settled: the panel shows its skeleton, not the old error.
        QVERIFY(c->state().suggestions.loading() && !c->state().suggestions.settled());
        clock->advance(350ms);
        QVERIFY(waitUntil([&] { return !c->state().suggestions.loading(); }));
        QVERIFY(c->state().suggestions.hasValue() && !c->state().suggestions.hasError());
    }

    // Whatever is typed, the field keeps it as typed and the request carries the
    // normalised, trimmed text — or nothing is sent.
    void queriesOfEveryShape_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: no request
        QTest::newRow("empty") << "" << "";
        // Three characters typed, but one left after trimming: the minimum length is measured on
        // the trimmed text.
        QTest::newRow("two spaces and a letter") << "  a" << "";
        QTest::newRow("Arabic kaf and yeh") << QStringLiteral(" كيف ") << QStringLiteral("کیف");
        QTest::newRow("mixed digits") << QStringLiteral("آیفون ۱۳ و ١٤") << QStringLiteral("آیفون 13 و 14");
        QTest::newRow("digits only") << QStringLiteral("۱۲") << QStringLiteral("12");
        // Each of these characters has a meaning in a URL. Sent unescaped, the first ampersand
        // would end the parameter and leave only "a".
        QTest::newRow("symbols") << QStringLiteral("a&b=c/d?%#") << QStringLiteral("a&b=c/d?%#");
        QTest::newRow("very long") << QString(3000, QChar(0x06A9)) << QString(3000, QChar(0x06A9));
    }
    void queriesOfEveryShape()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        auto c = make();
        c->onQueryChanged(typed);
        QCOMPARE(c->state().query, typed);
        clock->advance(350ms);
        if (sent.isEmpty()) {
            // With no request expected there is no event to wait for, so the test lets things
            // settle and then counts.
            f->settle();
            QCOMPARE(suggests().size(), 0);
            QVERIFY(!c->state().suggestions.loading());
            return;
        }
        QVERIFY(waitUntil([&] { return !c->state().suggestions.loading(); }));
        QCOMPARE(suggests().size(), 1);
        QCOMPARE(suggests().first().queryValue("q"), sent);
        QVERIFY(c->state().suggestions.hasValue());
    }

    void recentSearches()
    {
        auto c = make();
        QVERIFY(c->state().recent.isEmpty());
        c->commit(QStringLiteral("  کفش  "));
        c->commit(QStringLiteral("کیف"));
        c->commit(QStringLiteral("کفش"));
        // The third commit moved its text to the front instead of adding a second entry, and the
        // spaces around the first were trimmed, so both count as equal.
        QCOMPARE(c->state().recent, (QStringList{QStringLiteral("کفش"), QStringLiteral("کیف")}));
        // Blank submissions change nothing and log nothing.
        c->commit(QStringLiteral("   "));
        c->commit(QString());
        QCOMPARE(c->state().recent.size(), 2);
        // Three logs for two entries: a repeated search is logged again. The extra settling
        // afterwards would let a log from the blank submissions show up as a fourth.
        QVERIFY(waitUntil([&] { return logs().size() == 3; }));
        f->settle(100);
        QCOMPARE(logs().size(), 3);
        QCOMPARE(logs().first().json()["q"].get<std::string>(), std::string("کفش"));

        // Ten new texts on top of the two held make twelve; the list keeps ten, so the two oldest
        // fall out.
        for (int i = 1; i <= 10; ++i)
            c->commit(QStringLiteral("q%1").arg(i));
        QCOMPARE(c->state().recent.size(), 10);
        QCOMPARE(c->state().recent.first(), QStringLiteral("q10"));
        QCOMPARE(c->state().recent.last(), QStringLiteral("q1")); // both older ones dropped

        // Survives a restart; removal takes every equal entry.
        auto again = make();
        QCOMPARE(again->state().recent, c->state().recent);
        again->removeRecent(QStringLiteral("q5"));
        QVERIFY(!again->state().recent.contains(QStringLiteral("q5")));
        // Read through a new controller, so it shows that the removal was stored and not just made
        // in memory.
        QCOMPARE(make()->state().recent.size(), 9);
        again->clearRecent();
        QVERIFY(again->state().recent.isEmpty());
        QVERIFY(make()->state().recent.isEmpty());
    }

    void storedRecentSearchesReadTolerantly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("recent");
        QTest::newRow("not JSON") << "[broken" << QStringList();
        QTest::newRow("an object") << "{\"q\":\"x\"}" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("mixed elements") << "[\"کیف\", 12, true, null]" << QStringList{QStringLiteral("کیف"), "12", "true", "null"};
    }
    void storedRecentSearchesReadTolerantly()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, recent);
        // Has to be written before make(), because the list is already expected in the state right
        // after construction.
        f->prefs.setString(ProductSearchController::kRecentKey, stored);
        auto c = make();
        QCOMPARE(c->state().recent, recent);
        c->commit("new");
        // A commit replaces an unreadable store with a valid one, which a new controller can read
        // back.
        QCOMPARE(make()->state().recent.first(), QStringLiteral("new"));
    }

    // The log carries the total of the suggestions held when the search is submitted.
    void theLogCarriesTheHeldTotal()
    {
        auto c = make();
        c->commit("first"); // nothing has arrived yet
        f->server.script("GET", "/search/suggest", suggestion(42));
        c->onQueryChanged("ab");
        clock->advance(350ms);
        QVERIFY(waitUntil([&] { return c->state().suggestions.hasValue(); }));
        c->commit("ab");
        f->server.script("GET", "/search/suggest", suggestion(5).delayed(300));
        c->onQueryChanged("abc");
        clock->advance(350ms);
        // The answer for "ab" is still held while "abc" loads, so this log carries 42 and not the
        // 5 that is on its way.
        c->commit("abc"); // its own answer is still on the way
        c->clear();
        c->commit("cleared");
        QVERIFY(waitUntil([&] { return logs().size() == 4; }));
        // The logs go out on parallel connections and may arrive in any order.
        QMap<QString, int> totals;
        for (const SandboxRequest &r : logs())
            totals.insert(QString::fromStdString(r.json()["q"].get<std::string>()), r.json()["results"].get<int>());
        // Keyed by text, so arrival order does not matter. "cleared" reports 0 because clear()
        // dropped the held answer along with the query.
        QCOMPARE(totals, (QMap<QString, int>{{"first", 0}, {"ab", 42}, {"abc", 42}, {"cleared", 0}}));
    }

    void aFailedLogChangesNothing()
    {
        auto c = make();
        f->server.script("POST", "/search/log", SandboxResponse::error(500, QStringLiteral("server_error"), QString()));
        c->commit("x");
        QVERIFY(waitUntil([&] { return logs().size() == 1; }));
        f->settle();
        // The search is remembered whether or not the server accepted its log.
        QCOMPARE(c->state().recent, QStringList{"x"});
    }
};

KELVARO_TEST(TestProductSearch)
#include "test_product_search.moc"
