// The ad models, the ad calls of the marketing repository against the substitute
// server (the exact request of each), the options with their switched-off case, the
// tab lists with their shared meta, and the purchase's idempotency key: one key while
// the same purchase has no known outcome (also across pages), a new one after a
// definite answer or for another request.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/marketing/ad_state.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "sandbox_server.h"
#include "wait_until.h"

#include <functional>

namespace {
const char kAdSeller[] = "09120000002";

// The helpers read the substitute server's state afresh at each call. A test that compares
// balances must therefore keep wallet() in a variable before the call that changes it, since a
// later read already gives the new amount.
struct AdRepoFixture : SignedInSample {
    AdRepoFixture() : SignedInSample(QString::fromLatin1(kAdSeller)) {}
    SellerMarketingRepository &repo() { return *sellerMarketingRepositoryProvider(customer->scope()); }
    SandboxJson &hooks() { return server.state()["seller"]["ads"][kAdSeller]; }
    qint64 wallet() { return server.state()["seller"]["figures"][kAdSeller]["balance"]["available"].get<qint64>(); }
    // Only a POST whose target is exactly the purchase path counts, so quotes and cancellations,
    // whose paths go on after /seller/ads, are left out. The keys stay in the order of the
    // recorded requests, which is why tests can take the last one as the latest attempt's.
    QList<QByteArray> purchaseKeys() const
    {
        QList<QByteArray> keys;
        for (const SandboxRequest &r : server.requests())
            if (r.method == "POST" && r.target == SandboxServer::apiBasePath() + QStringLiteral("/seller/ads"))
                keys << r.header("Idempotency-Key");
        return keys;
    }
};

// The parse result is dereferenced without a check, so the text must be valid JSON; this is for
// literals in the tests only.
JsonValue adJson(const char *text)
{
    return *Json::parse(QByteArray(text));
}

// Gives calls with different result types the one type that AdCall needs, and drops the result. An
// ApiException is swallowed because these tests look at the request sent, not at the answer; any
// other exception still reaches the test. The task is taken by value so that the coroutine owns it
// while it is suspended.
template <class T>
QCoro::Task<void> adDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
    }
}

// The default start is the date that tests set as the server's today. With the defaults a purchase
// costs 7 days at 300,000 rials, so 2,100,000.
AdRequest adRequest(const char *placement = "search", qint64 product = 42, int days = 7,
                    const char *start = "2024-03-20")
{
    return AdRequest{QString::fromLatin1(placement), product, QString::fromLatin1(start), days};
}

using AdCall = std::function<QCoro::Task<void>(AdRepoFixture &)>;
// The keys must equal the row names of everyAdCallSendsItsExactRequest_data, because that test
// looks its call up by the current row's tag. A name missing here gives an empty std::function,
// and calling it throws std::bad_function_call.
const QHash<QString, AdCall> &adCalls()
{
    static const QHash<QString, AdCall> calls{
        {"every ad", [](AdRepoFixture &f) { return adDrop(f.repo().ads(1)); }},
        {"a tab, page 2", [](AdRepoFixture &f) { return adDrop(f.repo().ads(2, QStringLiteral("active"))); }},
        {"options", [](AdRepoFixture &f) { return adDrop(f.repo().adOptions()); }},
        {"quote", [](AdRepoFixture &f) { return adDrop(f.repo().quoteAd(adRequest("K"))); }},
        {"purchase", [](AdRepoFixture &f) { return adDrop(f.repo().purchaseAd(adRequest("K"))); }},
        {"cancel", [](AdRepoFixture &f) { return adDrop(f.repo().cancelAd(9012)); }},
    };
    return calls;
}
} // namespace

class TestAdRepository : public QObject {
    Q_OBJECT
private slots:
    void models_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *what, const char *json, const char *expected) {
            QTest::newRow(name) << QString::fromLatin1(what) << QByteArray(json) << QString::fromUtf8(expected);
        };
        // A missing limit takes the default of 60, while a limit that is given is kept within 1 to
        // 3650: 0 is raised to 1 and 5000 is cut to 3650. A number sent as text is read as well.
        row("max days missing", "maxDays", "{}", "60");
        row("max days 0", "maxDays", R"({"max_days":0})", "1");
        row("max days 5000", "maxDays", R"({"max_days":5000})", "3650");
        row("max days as text", "maxDays", R"({"max_days":"10"})", "10");
        // Amounts are held in rials and 1 toman is 10 rials, so 1500 toman becomes 15000. When
        // both fields are there the rial one is used: 20000, not the 10 that 1 toman would give.
        row("wallet in toman", "wallet", R"({"wallet":{"available_toman":1500}})", "15000");
        row("rials win over toman", "wallet", R"({"wallet":{"available":20000,"available_toman":1}})", "20000");
        row("empty wallet", "wallet", R"({"wallet":{}})", "0");
        row("wallet not an object", "wallet", R"({"wallet":5})", "0");
        // A placement that says nothing about itself is on sale and needs no category; both flags
        // have to be sent to change that.
        row("placement defaults", "placement", R"({"placements":[{"key":"p"}]})", "available,no category");
        row("placement unavailable", "placement", R"({"placements":[{"key":"p","available":false,"needs_category":true}]})",
            "unavailable,category");
        row("options enabled by default", "enabled", "{}", "true");
        // Only an explicit false marks the wallet as too small. A quote without the field counts
        // as covered.
        row("quote without sufficient_balance", "sufficient", "{}", "true");
        row("quote refused", "sufficient", R"({"sufficient_balance":false})", "false");
        row("ad without cancel action", "cancel", R"({"actions":{}})", "false");
        row("ad with cancel 1", "cancel", R"({"actions":{"cancel":1}})", "true");
        row("ad category object", "category", R"({"category":{"id":3,"name":"هدفون"}})", "هدفون");
        row("ad category text", "category", R"({"category":"کتاب"})", "کتاب");
        // A cost with a thousands separator is read as 35000. A null refund stays "none", which
        // keeps "nothing said about a refund" apart from a refund of 0.
        row("ad amounts", "amounts", R"({"cost":"35,000","refundable":5000,"refunded_now":null,"ctr":2.35})",
            "35000/5000/none/2.35");
        // Persian digits in a text amount are read as a number, and the missing refundable and ctr
        // come out as 0.
        row("ad refunded now", "amounts", R"({"cost":1,"refunded_now":"۲۰۰۰"})", "1/0/2000/0");
    }
    // The options are parsed for every row, also for rows about a quote or an ad; that works
    // because their fields are optional. Each row's `what` picks the one reader whose result is
    // compared. value(0) gives a default placement for an empty list, where at(0) would assert.
    void models()
    {
        QFETCH(QString, what);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const JsonValue v = *Json::parse(json);
        const AdOptions o = AdOptions::fromJson(v);
        QString got;
        if (what == u"maxDays")
            got = QString::number(o.maxDays);
        else if (what == u"wallet")
            got = QString::number(o.walletAvailable.amount);
        else if (what == u"placement")
            got = QString::fromLatin1(o.placements.value(0).available ? "available" : "unavailable") + u','
                  + QString::fromLatin1(o.placements.value(0).needsCategory ? "category" : "no category");
        else if (what == u"enabled")
            got = QString::fromLatin1(o.enabled ? "true" : "false");
        else if (what == u"sufficient")
            got = QString::fromLatin1(AdQuote::fromJson(v).sufficientBalance ? "true" : "false");
        else if (what == u"cancel")
            got = QString::fromLatin1(SellerAd::fromJson(v).canCancel ? "true" : "false");
        else if (what == u"category")
            got = SellerAd::fromJson(v).categoryName.value_or(QStringLiteral("none"));
        else {
            // This branch takes whatever no earlier name matched, so a misspelled `what` in a new
            // row lands here and fails on the text of the four amounts.
            const SellerAd a = SellerAd::fromJson(v);
            got = QString::number(a.cost.amount) + u'/' + QString::number(a.refundable.amount) + u'/'
                  + (a.refundedNow ? QString::number(a.refundedNow->amount) : QStringLiteral("none")) + u'/'
                  + QString::number(a.ctr);
        }
        QCOMPARE(got, expected);
    }

    // walletOf tells a missing balance from an empty one: an object without amounts, or a value
    // that is no object, gives no wallet at all. The options' own wallet differs, as it reads the
    // same empty object as 0.
    void walletAndShortfallReaders()
    {
        QVERIFY(!walletOf(adJson("{}")));
        QVERIFY(!walletOf(adJson("[1]")));
        QCOMPARE(walletOf(adJson(R"({"available_toman":1500})"))->amount, 15000);
        // A refusal for lack of money with the required amount in toman only.
        const auto s = AdShortfall::of(adJson(R"({"reason":"insufficient_balance","required_toman":50000,"available":120000})"));
        QVERIFY(s);
        // The 50,000 toman become 500,000 rials, while `available` is in rials already and stays
        // as sent.
        QCOMPARE(s->required.amount, 500000);
        QCOMPARE(s->available.amount, 120000);
        // The code alone is not enough for a shortfall: this object has neither the reason nor an
        // amount.
        QVERIFY(!AdShortfall::of(adJson(R"({"code":"insufficient_balance"})")));
    }

    // The body is compared as text, so the order of its fields is fixed too. The signature joins
    // the same four values, and changing the days alone from 7 to 8 must change it.
    void requestBodyAndSignature()
    {
        const AdRequest r = adRequest("K");
        QCOMPARE(QString::fromUtf8(Json::dump(r.toJson())), QStringLiteral(R"({"placement":"K","product_id":42,"start_date":"2024-03-20","days":7})"));
        QCOMPARE(r.signature(), QStringLiteral("K|42|2024-03-20|7"));
        QVERIFY(adRequest("K", 42, 8).signature() != r.signature());
    }

    void everyAdCallSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        // Says whether the request has to carry an idempotency key. Only the purchase does; for
        // the quote and the cancellation, which are POSTs as well, a key would be a failure.
        QTest::addColumn<bool>("keyed");
        const QByteArray body = R"({"placement":"K","product_id":42,"start_date":"2024-03-20","days":7})";
        QTest::newRow("every ad") << QByteArray("GET") << QStringLiteral("/seller/ads?page=1") << QByteArray() << false;
        QTest::newRow("a tab, page 2") << QByteArray("GET") << QStringLiteral("/seller/ads?status=active&page=2") << QByteArray()
                                       << false;
        QTest::newRow("options") << QByteArray("GET") << QStringLiteral("/seller/ads/options") << QByteArray() << false;
        QTest::newRow("quote") << QByteArray("POST") << QStringLiteral("/seller/ads/quote") << body << false;
        QTest::newRow("purchase") << QByteArray("POST") << QStringLiteral("/seller/ads") << body << true;
        QTest::newRow("cancel") << QByteArray("POST") << QStringLiteral("/seller/ads/9012/cancel") << QByteArray() << false;
    }
    // The count of one request shows that a call sends nothing on the side. The target is compared
    // with its query, so the order of status before page matters, and the last check works both
    // ways: a key where none belongs fails like a missing one.
    void everyAdCallSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, keyed);
        AdRepoFixture f;
        awaitTask(adCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        QCOMPARE(!sent.header("Idempotency-Key").isEmpty(), keyed);
    }

    void anAdIdIsOnePathSegment()
    {
        // A negative id (the only id text that is not plain digits) stays one segment.
        AdRepoFixture f;
        awaitTask(adDrop(f.repo().cancelAd(-5)));
        QCOMPARE(f.server.requests().constLast().target, SandboxServer::apiBasePath() + QStringLiteral("/seller/ads/-5/cancel"));
    }

    // Two things must hold together for the switched-off case: status 403, and "ads" as the
    // feature directly inside the error object. The same feature nested in meta, another feature,
    // or a 500 leaves an ordinary error.
    void optionsSwitchedOffOnlyFor403Ads_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("403 ads") << QByteArray(R"({"error":{"code":"forbidden","message":"تبلیغات فعال نیست.","feature":"ads"}})")
                                 << 403 << true;
        QTest::newRow("403 other feature")
            << QByteArray(R"({"error":{"code":"forbidden","message":"x","feature":"seller_reviews"}})") << 403 << false;
        QTest::newRow("403 no feature") << QByteArray(R"({"error":{"code":"forbidden","message":"x"}})") << 403 << false;
        QTest::newRow("ads nested") << QByteArray(R"({"error":{"code":"forbidden","message":"x","meta":{"feature":"ads"}}})")
                                    << 403 << false;
        QTest::newRow("500 ads") << QByteArray(R"({"error":{"code":"server","message":"x","feature":"ads"}})") << 500 << false;
    }
    void optionsSwitchedOffOnlyFor403Ads()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, disabled);
        AdRepoFixture f;
        // The route is replaced before the provider is asked for, so that its first load already
        // meets this answer. The handler copies the answer and the status and so depends on no
        // local variable.
        f.server.route("GET", QStringLiteral("/seller/ads/options"), [answer, status](const SandboxRequest &) {
            return SandboxResponse::json(status, SandboxJson::parse(answer.toStdString()));
        });
        auto options = adOptionsProvider(f.customer->scope());
        QVERIFY(waitUntil([&] { return !options->state().loading(); }));
        // Switched off is a value, not an error: options with enabled false, the server's own
        // message, no placements and the default limit of 60 days. The other answers have to end
        // in the error state.
        if (disabled) {
            QVERIFY(options->value());
            QVERIFY(!options->value()->enabled);
            QCOMPARE(options->value()->disabledMessage.value_or(QString()), QStringLiteral("تبلیغات فعال نیست."));
            QVERIFY(options->value()->placements.isEmpty());
            QCOMPARE(options->value()->maxDays, 60);
        } else {
            QVERIFY(options->state().hasError());
        }
    }

    void sampleOptionsAndQuoteAgainstTheWallet()
    {
        AdRepoFixture f;
        // The server's today is pinned so that the fixed dates below stay valid on whatever day
        // the test runs.
        f.hooks()["today"] = "2024-03-20";
        const AdOptions o = awaitTask(f.repo().adOptions());
        QCOMPARE(o.today.value_or(QString()), QStringLiteral("2024-03-20"));
        QCOMPARE(o.placements.size(), 3);
        QVERIFY(!o.placements.at(2).available);
        QVERIFY(o.placements.at(0).needsCategory);
        QCOMPARE(o.walletAvailable.amount, f.wallet());
        const AdQuote q = awaitTask(f.repo().quoteAd(adRequest("search", 42, 7)));
        QCOMPARE(q.cost.amount, 7 * 300000);
        QCOMPARE(q.walletAvailable.amount, f.wallet());
        QVERIFY(q.sufficientBalance);
        // Field messages of a request the server refuses.
        try {
            // Two faults in one request: the start lies one day before the pinned today and the
            // days are 0. Both fields must be named in the one refusal.
            awaitTaskOrThrow(f.repo().quoteAd(adRequest("search", 42, 0, "2024-03-19")));
            QFAIL("a past start and no days were taken");
        } catch (const ApiException &e) {
            QVERIFY(e.fields.contains(QStringLiteral("start_date")));
            QVERIFY(e.fields.contains(QStringLiteral("days")));
        }
    }

    void aLostPurchaseIsRepeatedWithItsKeyAcrossPages()
    {
        AdRepoFixture f;
        f.hooks()["today"] = "2024-03-20";
        const qint64 before = f.wallet();
        // Qt sends a request again by itself when its connection drops: two lost
        // answers an attempt.
        f.hooks()["drop_purchase_answers"] = 4;
        QVERIFY_THROWS_EXCEPTION(ApiException, awaitTaskOrThrow(f.repo().purchaseAd(adRequest())));
        QCOMPARE(f.hooks()["purchases"].get<int>(), 1); // the server did carry it out
        // Again until an answer arrives, as a reopened page would: the repository
        // keeps the key.
        std::optional<AdResult> done;
        // At two lost answers an attempt, the first call and the first pass use up the four drops
        // and the second pass is answered. Four passes are also enough if an attempt loses only
        // one answer: three more are lost and the fourth arrives.
        for (int attempt = 0; attempt < 4 && !done; ++attempt) {
            try {
                done = awaitTaskOrThrow(f.repo().purchaseAd(adRequest()));
            } catch (const ApiException &e) {
                QCOMPARE(e.code, QStringLiteral("network"));
            }
        }
        QVERIFY(done);
        const QList<QByteArray> keys = f.purchaseKeys();
        QVERIFY(keys.size() >= 3);
        // A set of size one means that each recorded send carried the same key. That is what lets
        // the server keep the count at one purchase and take the 2,100,000 rials once.
        QCOMPARE(QSet<QByteArray>(keys.begin(), keys.end()).size(), 1);
        QVERIFY(!keys.constFirst().isEmpty());
        QCOMPARE(f.hooks()["purchases"].get<int>(), 1);
        QCOMPARE(f.wallet(), before - 7 * 300000);
        QCOMPARE(done->wallet->amount, f.wallet());
        // After that definite answer the same request is a new purchase.
        awaitTask(f.repo().purchaseAd(adRequest()));
        QVERIFY(f.purchaseKeys().constLast() != keys.constFirst());
        QCOMPARE(f.hooks()["purchases"].get<int>(), 2);
    }

    void aChangedRequestOrARefusalGetsANewKey()
    {
        AdRepoFixture f;
        f.hooks()["today"] = "2024-03-20";
        // Two drops use up exactly one attempt, so the 7-day purchase ends without a known outcome
        // and its key is still pending when the 8-day request goes out.
        f.hooks()["drop_purchase_answers"] = 2;
        QVERIFY_THROWS_EXCEPTION(ApiException, awaitTaskOrThrow(f.repo().purchaseAd(adRequest("search", 42, 7))));
        const QByteArray lost = f.purchaseKeys().constLast();
        awaitTask(f.repo().purchaseAd(adRequest("search", 42, 8)));
        QList<QByteArray> keys = f.purchaseKeys();
        QVERIFY(keys.constLast() != lost);
        // A refusal for lack of money is definite: the next attempt has a new key.
        f.server.state()["seller"]["figures"][kAdSeller]["balance"]["available"] = 100;
        try {
            awaitTaskOrThrow(f.repo().purchaseAd(adRequest("search", 43, 7)));
            QFAIL("a purchase beyond the wallet was taken");
        } catch (const ApiException &e) {
            const auto s = AdShortfall::of(e.extra);
            QVERIFY(s);
            QCOMPARE(s->required.amount, 7 * 300000);
            QCOMPARE(s->available.amount, 100);
        }
        // The wallet still holds 100 rials, so this identical request is refused again. It is sent
        // only so that its key can be compared with that of the refusal before it.
        QVERIFY_THROWS_EXCEPTION(ApiException, awaitTaskOrThrow(f.repo().purchaseAd(adRequest("search", 43, 7))));
        keys = f.purchaseKeys();
        QVERIFY(keys.at(keys.size() - 1) != keys.at(keys.size() - 2));
    }

    void tabsShareTheMetaAndACancelGivesTheRefund()
    {
        AdRepoFixture f;
        auto active = sellerAdsProvider(f.customer->scope(), QStringLiteral("active"));
        // Nothing is loaded for the meta on its own here: the test waits for the active tab only,
        // and the wallet and counts are then expected under the shared "ads" key.
        auto meta = marketingMetaProvider(f.customer->scope(), QStringLiteral("ads"));
        QVERIFY(waitUntil([&] { return !active->state().loading; }));
        QCOMPARE(f.server.requests().constLast().target, SandboxServer::apiBasePath() + QStringLiteral("/seller/ads?status=active&page=1"));
        QVERIFY(!active->state().items.isEmpty());
        QCOMPARE(walletOf(Json::at(meta->state(), "wallet"))->amount, f.wallet());
        QVERIFY(Json::at(meta->state(), "counts").is_object());
        const SellerAd first = active->state().items.constFirst();
        QVERIFY(first.canCancel);
        QVERIFY(first.refundable.amount > 0);
        const qint64 before = f.wallet();
        const AdResult r = awaitTask(f.repo().cancelAd(first.id));
        QCOMPARE(r.ad.status, QStringLiteral("cancelled"));
        // The refund paid must be the amount the ad offered before the cancellation, and the
        // returned wallet must be the old balance plus that amount.
        QCOMPARE(r.ad.refundedNow->amount, first.refundable.amount);
        QCOMPARE(r.wallet->amount, before + first.refundable.amount);
        active->apply(r.ad);
        // The row stays on the active tab with its new status until the tab reloads.
        QCOMPARE(active->state().items.constFirst().id, first.id);
        QCOMPARE(active->state().items.constFirst().status, QStringLiteral("cancelled"));
        QVERIFY(!active->state().items.constFirst().canCancel);
    }
};

KELVARO_TEST(TestAdRepository)
#include "test_ad_repository.moc"
