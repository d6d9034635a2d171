// The seller repositories against the substitute server: paths with encoded
// segments, cleaned queries, list and object answers, counts and the unread count.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/data/counted_page.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/data/seller_support_repository.h"
#include "sandbox_server.h"

namespace {
// Gives a server-backed test its own sandbox server and a signed-in customer. A test scripts an
// answer, awaits a repository call, then checks both the value returned and the request the server
// recorded. The server is declared first because the customer is built on it, and members are
// destroyed in reverse, so the customer goes while the server still exists.
struct Fixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    Fixture()
    {
        // These routes answer what a test does not script itself; markingReadSendsTheIdsOrNone
        // scripts nothing and depends on them.
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QStringLiteral("09120000002"), true);
        // Forgets what was recorded up to and including the sign-in, so the log starts empty for
        // the test's own calls.
        server.clearRequests();
    }
    SellerRepository *seller() { return sellerRepositoryProvider(customer->scope()); }
    SellerSupportRepository *support() { return sellerSupportRepositoryProvider(customer->scope()); }
    // Needs at least one recorded request, since constLast() must not be called on an empty list.
    // The result is a copy, so it keeps describing the same request after later calls.
    SandboxRequest last() { return server.requests().constLast(); }
};
} // namespace

// The tests that talk to the server build a new Fixture on each run, data rows included, so
// scripted answers and recorded requests do not carry over from one to the next.
class TestSellerRepositories : public QObject {
    Q_OBJECT
private slots:
    // Each expected entry is one key and its count joined as "key=number", in the order countsOf
    // gives them.
    void countsAreReadTolerantly_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QStringList>("expected");
        // A count sent as text is read as its number, and a null count keeps its key with 0
        // instead of dropping the entry.
        QTest::newRow("numbers, texts, null") << R"({"counts": {"new": 3, "processing": "12", "shipped": null}})"
                                              << QStringList{"new=3", "processing=12", "shipped=0"};
        // The keys are deliberately out of alphabetical order: a container sorted by key would
        // give a=2 first and fail the row.
        QTest::newRow("server order kept") << R"({"counts": {"z": 1, "a": 2}})" << QStringList{"z=1", "a=2"};
        // Missing counts and counts of the wrong type both end as an empty list, not as an error.
        QTest::newRow("no counts") << R"({"pagination": {}})" << QStringList{};
        QTest::newRow("counts as a list") << R"({"counts": [1, 2]})" << QStringList{};
    }
    void countsAreReadTolerantly()
    {
        QFETCH(QString, meta);
        QFETCH(QStringList, expected);
        QStringList got;
        // The parse result is dereferenced unchecked, so a new row's meta must be valid JSON;
        // broken text is not a case this test can express.
        for (const auto &entry : countsOf(*Json::parse(meta.toUtf8())))
            got << entry.first + QLatin1Char('=') + QString::number(entry.second);
        // Comparing the lists also compares their order, which the "server order kept" row depends
        // on.
        QCOMPARE(got, expected);
    }

    void theUnreadCountIsReadFromItsKeys_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("count as text") << R"({"count": "5"})" << qint64(5);
        QTest::newRow("unread") << R"({"unread": 3})" << qint64(3);
        QTest::newRow("unread_count") << R"({"unread_count": 2})" << qint64(2);
        // A null count does not end the search as 0; the next key is tried, so this row gives 4.
        QTest::newRow("null count skipped") << R"({"count": null, "unread": 4})" << qint64(4);
        // The data may be the number itself, with no object around it.
        QTest::newRow("bare number") << "7" << qint64(7);
        QTest::newRow("empty object") << "{}" << qint64(0);
        // There is no clamping at zero: -2 comes back as -2, so whoever shows the number has to
        // expect it.
        QTest::newRow("negative passed on") << R"({"count": -2})" << qint64(-2);
    }
    void theUnreadCountIsReadFromItsKeys()
    {
        QFETCH(QString, data);
        QFETCH(qint64, expected);
        Fixture f;
        // Scripted paths leave out the API base path, while recorded ones include it, which is why
        // the check below puts apiBasePath() in front.
        f.server.script("GET", "/seller/notifications/unread-count",
                        SandboxResponse::envelope(*Json::parse(data.toUtf8())));
        QCOMPARE(awaitTask(f.support()->unreadCount()), expected);
        QCOMPARE(f.last().path, SandboxServer::apiBasePath() + "/seller/notifications/unread-count");
        QVERIFY(f.last().query.isEmpty());
    }

    void listQueriesLeaveOutWhatIsNotSet()
    {
        Fixture f;
        // The envelope's second argument is its meta, the source of both the counts and the
        // paging. Page 1 of 3 is what makes hasMore() true below.
        f.server.script("GET", "/seller/vendor-orders",
                        SandboxResponse::envelope(SandboxJson::array({{{"number", "A-1"}}}),
                                                  {{"counts", {{"new", 4}}}, {"pagination", {{"current_page", 1}, {"last_page", 3}}}}));
        // Late as false and an empty search both mean "not set" and add no parameter, while the
        // page is sent even when it is 1.
        const CountedPage<JsonValue> page = awaitTask(f.seller()->vendorOrders(QStringLiteral("new"), false, QString(), 1));
        // The whole target is compared, so the order of the parameters is fixed here as well as
        // their presence.
        QCOMPARE(f.last().target, SandboxServer::apiBasePath() + "/seller/vendor-orders?status=new&page=1");
        QCOMPARE(int(page.page.items.size()), 1);
        QVERIFY(page.page.hasMore());
        QCOMPARE(page.count(QStringLiteral("new")), 4);

        f.server.script("GET", "/seller/vendor-orders", SandboxResponse::envelope(SandboxJson::array()));
        // The same call with both filters set: true travels as "1", and the search text comes back
        // unchanged once the query is decoded.
        awaitTask(f.seller()->vendorOrders(QStringLiteral("new"), true, QStringLiteral("سیب"), 2));
        QCOMPARE(f.last().queryValue("late"), QStringLiteral("1"));
        QCOMPARE(f.last().queryValue("q"), QStringLiteral("سیب"));
    }

    void theProductListSendsTheSearchOnlyWhenGivenAndAnswersTypedRows_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("target");
        QTest::newRow("no search") << QString() << "/seller/products?page=2";
        // The letters are percent-encoded as UTF-8, two bytes each: ک is %DA%A9, ی is %DB%8C and ف
        // is %D9%81. The search goes before the page.
        QTest::newRow("search") << QStringLiteral("کیف") << "/seller/products?q=%DA%A9%DB%8C%D9%81&page=2";
    }
    void theProductListSendsTheSearchOnlyWhenGivenAndAnswersTypedRows()
    {
        QFETCH(QString, query);
        QFETCH(QString, target);
        Fixture f;
        // The variant's id and stock are texts on purpose; the typed row must still hold the
        // numbers 31 and 4.
        const SandboxJson row = {{"id", 7},
                                 {"name", "کیف"},
                                 {"status", "active"},
                                 {"variants", SandboxJson::array({{{"id", "31"}, {"price", 250000}, {"stock", "4"}}})}};
        f.server.script("GET", "/seller/products",
                        SandboxResponse::envelope(SandboxJson::array({row, "x"}), {{"counts", {{"all", 9}, {"active", "5"}}}}));
        const CountedPage<SellerProductRow> page = awaitTask(f.seller()->products(query, 2));
        QCOMPARE(f.last().target, SandboxServer::apiBasePath() + target);
        // Two elements were sent, but "x" is no object and gives no row, so one remains.
        QCOMPARE(int(page.page.items.size()), 1);
        const SellerProductRow &first = page.page.items.first();
        QCOMPARE(first.id, 7);
        QCOMPARE(first.name, QStringLiteral("کیف"));
        QCOMPARE(int(first.variants.size()), 1);
        QCOMPARE(first.variants.first().id, 31);
        QCOMPARE(first.variants.first().stock, 4);
        QCOMPARE(page.count(QStringLiteral("active")), 5);
    }

    void aPriceChangeAnswersTheVariantRead()
    {
        Fixture f;
        f.server.script("PATCH", "/seller/variants/9/price",
                        SandboxResponse::envelope({{"id", 9}, {"price", "800000"}, {"compare_price", 1000000},
                                                   {"track_stock", "0"}, {"is_default", true}}));
        // Amounts go out in toman and come back in rials. 800,000 rials are sent as 80000, while
        // the answer's "800000" is read as Rial(800000) without any scaling. Mixing up the two
        // directions would put prices off by a factor of ten.
        const std::optional<SellerVariant> variant =
            awaitTask(f.seller()->updatePrice(9, Rial(800000), Rial(1000000)));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"price_toman":80000,"compare_price_toman":100000})"));
        QVERIFY(variant);
        QCOMPARE(variant->price, Rial(800000));
        QCOMPARE(variant->comparePrice, std::optional<Rial>(Rial(1000000)));
        // The text "0" has to read as false; treating a non-empty text as true would turn stock
        // tracking on.
        QVERIFY(!variant->trackStock);
        // A price of 1,999 rials travels as 199 toman.
        f.server.script("PATCH", "/seller/variants/9/price", SandboxResponse::envelope({{"id", 9}}));
        // The division drops the remainder: 1999 / 10 gives 199 and the last 9 rials are lost. A
        // compare price that is not given is sent as an explicit null, not left out of the body.
        awaitTask(f.seller()->updatePrice(9, Rial(1999), std::nullopt));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"price_toman":199,"compare_price_toman":null})"));
    }

    void aListIsReadFromTheDataOrItsItems()
    {
        Fixture f;
        // The same elements are served once as the data itself and once under "items", so both
        // shapes must give the same page.
        const SandboxJson items = SandboxJson::array({{{"id", 1}}, 5, {{"id", 2}}});
        f.server.script("GET", "/seller/tickets", SandboxResponse::envelope(items));
        const auto bare = awaitTask(f.support()->tickets(1));
        f.server.script("GET", "/seller/tickets", SandboxResponse::envelope({{"items", items}}));
        const auto wrapped = awaitTask(f.support()->tickets(1));
        QCOMPARE(int(bare.items.size()), 2); // the element that is no object is skipped
        QCOMPARE(int(wrapped.items.size()), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(Json::dump(bare.items.at(i)), Json::dump(wrapped.items.at(i)));
        // An object without "items" is an empty page, not a failure, and its total of 3 does not
        // change that.
        f.server.script("GET", "/seller/tickets", SandboxResponse::envelope({{"total", 3}}));
        QVERIFY(awaitTask(f.support()->tickets(1)).items.isEmpty());
    }

    void anObjectAnswerThatIsAListFailsAsUnreadable()
    {
        Fixture f;
        // The status is 201 rather than the usual 200, so the check below shows that the exception
        // carries the status of this very answer.
        f.server.script("GET", "/seller/dashboard", SandboxResponse::envelope(SandboxJson::array({1, 2}), {}, 201));
        try {
            awaitTaskOrThrow(f.seller()->dashboard());
            // Reached only when the call returned normally instead of throwing.
            QFAIL("a list was taken for the dashboard");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("parse"));
            QCOMPARE(e.statusCode, std::optional<int>(201));
        }
    }

    void idsAndNumbersGoIntoThePathAsOneSegment()
    {
        Fixture f;
        // The wildcard answers whatever path the request ends up with, so a wrongly encoded
        // segment shows up in the target check instead of as an unanswered route.
        f.server.script("GET", "*", SandboxResponse::envelope({{"number", "x"}}), 2);
        // Each slash must become %2F and the question mark %3F; left as they are, they would
        // change the path or start a query. The prefix checked below ends before the equals sign,
        // so its encoding is left open.
        awaitTask(f.support()->ticket(QStringLiteral("T-1/../../admin?x=1")));
        // One segment: the slashes and the question mark stay encoded, no query is made.
        QVERIFY2(f.last().target.startsWith(SandboxServer::apiBasePath() + "/seller/tickets/T-1%2F..%2F..%2Fadmin%3Fx"),
                 qPrintable(f.last().target));
        QVERIFY(f.last().query.isEmpty());
        f.server.script("POST", "*", SandboxResponse::envelope({{"id", 1}}), 1);
        // The action name is encoded in the same way as a ticket number, while the dots stay as
        // they are.
        awaitTask(f.support()->returnAction(12, QStringLiteral("approve/../x"), QString()));
        QCOMPARE(f.last().target, SandboxServer::apiBasePath() + "/seller/returns/12/approve%2F..%2Fx");

        // An empty number names nothing: refused before anything is sent.
        const int before = int(f.server.requests().size());
        // The failure has the code "not_found" although no server answered; the unchanged request
        // count shows that it arose before sending.
        QCOMPARE(failureCodeOf(f.seller()->accept(QString())), QStringLiteral("not_found"));
        QCOMPARE(int(f.server.requests().size()), before);
    }

    void ordersCarryTheirCarriersAndShippingIsIdempotent()
    {
        Fixture f;
        f.server.script("GET", "/seller/vendor-orders/A-7",
                        SandboxResponse::envelope({{"number", "A-7"}}, {{"carriers", SandboxJson::array({"post"})}}));
        // The carriers arrive in the meta, beside the order, and the repository puts them into the
        // order under "carriers", so callers need only the one value.
        const JsonValue order = awaitTask(f.seller()->vendorOrder(QStringLiteral("A-7")));
        QCOMPARE(Json::dump(order["carriers"]), QByteArray(R"(["post"])"));

        // Two answers are scripted because the order is shipped twice below.
        f.server.script("POST", "/seller/vendor-orders/A-7/ship", SandboxResponse::envelope({{"number", "A-7"}}), 2);
        awaitTask(f.seller()->ship(QStringLiteral("A-7"), QStringLiteral("post"), QStringLiteral("123"), QString(), QString()));
        // Kept before the second call, because last() then describes the newer request.
        const QByteArray firstKey = f.last().header("idempotency-key");
        // The two empty texts at the end of the call leave no field in the body.
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"carrier":"post","tracking_code":"123"})"));
        // The arguments are the same but the key must differ: it belongs to one call of ship() and
        // is not derived from the order or the tracking code.
        awaitTask(f.seller()->ship(QStringLiteral("A-7"), QStringLiteral("post"), QStringLiteral("123"), QString(), QString()));
        QVERIFY(!firstKey.isEmpty());
        QVERIFY(f.last().header("idempotency-key") != firstKey);
    }

    void tolerantAnswers()
    {
        Fixture f;
        f.server.script("POST", "/seller/register", SandboxResponse::envelope(nullptr));
        // A null answer still gives a usable result, with the status pending.
        QVERIFY(awaitTask(f.seller()->registerShop(SellerRegisterInput())).status == SellerStatus::pending);
        // The team comes as a bare list, and the repository wraps it as {"members": [...]}, so
        // callers see an object.
        f.server.script("GET", "/seller/team", SandboxResponse::envelope(SandboxJson::array({{{"id", 1}}})));
        QCOMPARE(Json::dump(awaitTask(f.support()->team())), QByteArray(R"({"members":[{"id":1}]})"));
        f.server.script("PUT", "/seller/settings", SandboxResponse::envelope(nullptr));
        JsonValue settings = {{"vacation", true}};
        // With null as the answer, the settings that were sent are returned.
        QCOMPARE(Json::dump(awaitTask(f.support()->updateSettings(settings))), QByteArray(R"({"vacation":true})"));
        f.server.script("PATCH", "/seller/variants/9/price", SandboxResponse::envelope("ok"));
        // The data "ok" is no object, so there is no variant to read and the optional is empty;
        // the call itself does not fail.
        QVERIFY(!awaitTask(f.seller()->updatePrice(9, Rial(125000), std::nullopt)));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"price_toman":12500,"compare_price_toman":null})"));
    }

    void theDocumentsAnswerIsReadFromItsSeveralShapes()
    {
        Fixture f;
        // Documents as the data list, types from meta.
        f.server.script("GET", "/seller/kyc/documents",
                        SandboxResponse::envelope(SandboxJson::array({{{"id", 1}, {"type", "other"}}, "x"}),
                                                  {{"types", nullptr}, {"document_types", {{"deed", "سند"}}}}));
        // The null under "types" is passed over and "document_types" is used, whose keys become
        // the type keys. Of the two list elements only the object counts as a document.
        KycState a = awaitTask(f.seller()->kycDocuments());
        QCOMPARE(int(a.documents.size()), 1);
        QCOMPARE(int(a.types.size()), 1);
        QCOMPARE(a.types.first().key, QStringLiteral("deed"));
        // The data's own list wins over its items; an empty type list gives the built-in seven.
        f.server.script("GET", "/seller/kyc/documents",
                        SandboxResponse::envelope({{"documents", SandboxJson::array({{{"id", 2}}, {{"id", 3}}})},
                                                   {"items", SandboxJson::array({{{"id", 9}}})},
                                                   {"types", SandboxJson::array()},
                                                   {"iban_problems", {"نام یکی نیست.", nullptr}}},
                                                  {{"types", {{"deed", "سند"}}}}));
        // Ids 2 and 3 come from "documents", and 9 under "items" is ignored. The empty type list
        // in the data also keeps the meta's "deed" from being used, so the built-in types apply.
        KycState b = awaitTask(f.seller()->kycDocuments());
        QCOMPARE(int(b.documents.size()), 2);
        QCOMPARE(b.documents.first().id, 2);
        QCOMPARE(b.types, KycDocumentType::builtIn());
        // The null among the problems is dropped, which leaves one text.
        QCOMPARE(b.ibanProblems, QStringList{QStringLiteral("نام یکی نیست.")});
        // The items of a data object without "documents".
        f.server.script("GET", "/seller/kyc/documents", SandboxResponse::envelope({{"items", SandboxJson::array({{{"id", 9}}})}}));
        QCOMPARE(awaitTask(f.seller()->kycDocuments()).documents.first().id, 9);
    }

    void acceptingTheTermsSendsTheVersionOnlyWhenGiven()
    {
        Fixture f;
        f.server.script("POST", "/seller/terms/accept", SandboxResponse::envelope({{"accepted", true}}), 2);
        // No value and an empty text are different here: nullopt leaves "version" out, while the
        // empty QString below is sent as "".
        awaitTask(f.seller()->acceptTerms(std::nullopt));
        QCOMPARE(Json::dump(f.last().json()), QByteArray("{}"));
        awaitTask(f.seller()->acceptTerms(QString()));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"version":""})"));
    }

    void markingReadSendsTheIdsOrNone()
    {
        Fixture f;
        QStringList one{QStringLiteral("7")};
        awaitTask(f.support()->markRead(one));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"ids":["7"]})"));
        QStringList none;
        // An empty list still sends the "ids" key with [], so the body keeps its shape.
        awaitTask(f.support()->markRead(none));
        QCOMPARE(Json::dump(f.last().json()), QByteArray(R"({"ids":[]})"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
KELVARO_TEST(TestSellerRepositories)
#include "test_seller_repositories.moc"
