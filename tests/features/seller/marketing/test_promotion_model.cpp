// Promotions as read and sent: the badge colour reader, what a promotion read from the
// server becomes (types, flags, the countdown's deadline), the bodies of the input; and
// against the substitute server the exact request of every promotion call and the
// sample shop's promotions and items as the server keeps them (every status, the flash
// filter and search, items that are real variants of the stock, a deletion that takes
// the items with it, the field errors of both forms).
#include "kelvaro_test.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/marketing/seller_promotion.h"
#include "features/seller/widgets/field_errors.h"
#include "sandbox_server.h"
#include "seller/sandbox_inventory.h"
#include "seller/sandbox_marketing.h"

#include <QUrl>
#include <functional>

namespace {
// The fixture signs in with this number and the stock check looks up the inventory under it, so
// one constant keeps both on the same shop.
const char kPromoSeller[] = "09120000002";

// Signs in as the seller before a test body starts. The exact-request test expects a single logged
// request after its one call, so building this must leave the server's request log empty.
struct PromoRepoFixture : SignedInSample {
    PromoRepoFixture() : SignedInSample(QString::fromLatin1(kPromoSeller)) {}
    SellerMarketingRepository &repo() { return *sellerMarketingRepositoryProvider(customer->scope()); }
    ApiClient &api() { return customer->api(); }
};

JsonValue promoJson(const char *text)
{
    return JsonValue::parse(text);
}

// Waits for a call and throws away both its result and a refusal by the API, since the request
// test looks only at what was sent. Other exceptions still get through. The task is taken by value
// so that it lives in this coroutine's own frame until it is awaited; a reference could outlive
// the temporary passed in.
template <class T>
QCoro::Task<void> promoDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
    }
}

// The same for a call that yields nothing, such as a deletion.
QCoro::Task<void> promoDropVoid(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
    }
}

using PromoCall = std::function<QCoro::Task<void>(PromoRepoFixture &)>;

// The spaces around name and badge and the blank description are there on purpose: the expected
// bodies hold the trimmed texts and a null description. The type is left at its default, which the
// "create" row expects to be sent as "percent".
PromotionInput promoInput()
{
    PromotionInput in;
    in.name = QStringLiteral("  جشنوارهٔ تابستان ");
    in.badge = QStringLiteral(" تابستان ");
    in.color = QStringLiteral("#e11d48");
    in.description = QStringLiteral("   ");
    in.value = 15;
    return in;
}

// Maps a data row's name to the call it makes. The names must match those in the data function
// exactly, because the test finds its call by the current row's tag, and a missing key would yield
// an empty function that throws when called. The lambdas capture nothing, so the map can be
// static; the fixture passed in must outlive the returned task.
const QHash<QString, PromoCall> &promoCalls()
{
    static const QHash<QString, PromoCall> calls{
        {"flash filter off", [](PromoRepoFixture &f) { return promoDrop(f.repo().promotions(false, 1)); }},
        {"flash filter on", [](PromoRepoFixture &f) { return promoDrop(f.repo().promotions(true, 1)); }},
        {"a status and a search",
         [](PromoRepoFixture &f) {
             // The arguments run flash, page, search, status, whereas the expected address has
             // status, then q, then page.
             return promoDrop(f.repo().promotions(false, 2, QStringLiteral("طلایی"), QStringLiteral("live")));
         }},
        {"create", [](PromoRepoFixture &f) { return promoDrop(f.repo().createPromotion(promoInput())); }},
        {"switch off", [](PromoRepoFixture &f) {
             JsonValue body = JsonValue::object();
             body["is_active"] = false;
             return promoDrop(f.repo().updatePromotion(8010, std::move(body)));
         }},
        {"delete", [](PromoRepoFixture &f) { return promoDropVoid(f.repo().deletePromotion(8006)); }},
    };
    return calls;
}

// Keeps the order of the page, so comparing these ids also checks the server's sorting.
QList<qint64> promoIds(const PagedList<SellerPromotion> &page)
{
    QList<qint64> ids;
    for (const SellerPromotion &p : page.items)
        ids << p.id;
    return ids;
}

// The field errors of a failed call (empty when it did not fail).
template <class T>
FieldErrors promoErrorsOf(QCoro::Task<T> task)
{
    // A call that wrongly succeeds gives back empty errors, so a caller asking for a field finds
    // nothing and its check fails.
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        return FieldErrors::of(e);
    }
    return FieldErrors();
}
} // namespace

class TestPromotionModel : public QObject {
    Q_OBJECT
private slots:
    void theBadgeColourIsSixHexDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("given");
        // The colour is compared as a 64-bit number because 0xFFE11D48, with its full alpha byte
        // on top, does not fit a signed 32-bit one.
        QTest::addColumn<qint64>("argb");
        QTest::newRow("with #") << "#e11d48" << true << qint64(0xFFE11D48);
        QTest::newRow("without #") << "e11d48" << true << qint64(0xFFE11D48);
        QTest::newRow("capitals") << "#E11D48" << true << qint64(0xFFE11D48);
        QTest::newRow("spaces around") << "  #e11d48 " << true << qint64(0xFFE11D48);
        // Black has no colour bits set and must still count as given: the result is 0xFF000000,
        // not a missing value.
        QTest::newRow("black") << "#000000" << true << qint64(0xFF000000);
        // A wrong length is refused rather than padded or cut, here and in the next row.
        QTest::newRow("five digits") << "#e11d4" << false << qint64(0);
        QTest::newRow("seven digits") << "#e11d480" << false << qint64(0);
        QTest::newRow("a colour word") << "red" << false << qint64(0);
        QTest::newRow("not hex") << "#e11g48" << false << qint64(0);
        // Just one leading # is dropped; the second is then no hex digit.
        QTest::newRow("two #") << "##e11d48" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
    }
    void theBadgeColourIsSixHexDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, given);
        QFETCH(qint64, argb);
        const std::optional<quint32> got = parseHexColor(text);
        // Presence is compared first, and a mismatch ends the test here, so the value below is
        // read only when there is one.
        QCOMPARE(got.has_value(), given);
        if (given)
            QCOMPARE(qint64(*got), argb);
        QVERIFY(!parseHexColor(std::nullopt));
    }

    // Types, labels and the flags a row carries or lacks.
    void aPromotionIsReadWithItsTypeAndFlags()
    {
        // The stored type "fixed" is read as "amount", and the label comes from the type, not from
        // the type_label sent. Without a value_toman the amount is derived from value: 500000 / 10
        // = 50000 toman. Among the actions, the missing delete counts as allowed, while the number
        // 0 for items counts as false.
        const SellerPromotion fixed = SellerPromotion::fromJson(
            promoJson(R"({"id":5,"type":"fixed","type_label":"هرچه","value":500000,"color":"#2563EB",)"
                      R"("actions":{"edit":false,"items":0}})"));
        QCOMPARE(fixed.type, QStringLiteral("amount"));
        QCOMPARE(fixed.typeLabel, QStringLiteral("مبلغ ثابت"));
        QCOMPARE(fixed.amountToman(), std::optional<qint64>(50000));
        QCOMPARE(fixed.colorValue(), std::optional<quint32>(0xFF2563EB));
        QVERIFY(!fixed.canEdit && fixed.canDelete && !fixed.canManageItems);

        const SellerPromotion free = SellerPromotion::fromJson(promoJson(R"({"type":"free_shipping"})"));
        QCOMPARE(free.type, QStringLiteral("free_shipping"));
        QCOMPARE(free.typeLabel, QStringLiteral("ارسال رایگان"));

        // An unknown type falls back to "percent" and an empty badge becomes no badge. Without an
        // actions object everything is allowed, so a missing flag never hides a control.
        const SellerPromotion bare = SellerPromotion::fromJson(promoJson(R"({"id":1,"badge":"","type":"other"})"));
        QCOMPARE(bare.type, QStringLiteral("percent"));
        QVERIFY(bare.canEdit && bare.canDelete && bare.canManageItems);
        QVERIFY(bare.stackableWithCoupons && bare.isActive && !bare.isFlashSale);
        QVERIFY(!bare.badge);
        QCOMPARE(bare.scope, QStringLiteral("all"));
    }

    // The countdown's deadline is fixed at reading: the end, else the server's time of
    // the answer plus the seconds left; a promotion that is not live has none.
    void theCountdownDeadlineIsFixedWhenRead()
    {
        // The time of the answer is passed in, which keeps the expected deadlines independent of
        // the real clock.
        const QDateTime readAt(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
        // With no end the deadline is 10:00 plus 3600 seconds, that is 11:00 UTC.
        const SellerPromotion noEnd =
            SellerPromotion::fromJson(promoJson(R"({"live":true,"seconds_left":3600,"ends_at":null})"), readAt);
        QCOMPARE(noEnd.countdownDeadline, std::optional<QDateTime>(readAt.addSecs(3600)));
        // The end wins over the seconds left: midnight of 2 March at +03:30 is 20:30 UTC on 1
        // March, while 60 seconds would have given 10:01.
        const SellerPromotion withEnd = SellerPromotion::fromJson(
            promoJson(R"({"live":true,"seconds_left":60,"ends_at":"2025-03-02T00:00:00+03:30"})"), readAt);
        QCOMPARE(withEnd.countdownDeadline->toUTC(), QDateTime(QDate(2025, 3, 1), QTime(20, 30), Qt::UTC));
        QVERIFY(!SellerPromotion::fromJson(promoJson(R"({"live":false,"seconds_left":60})"), readAt).countdownDeadline);
        // A live promotion without an end and with zero seconds left has no deadline either.
        QVERIFY(!SellerPromotion::fromJson(promoJson(R"({"live":true,"seconds_left":0})"), readAt).countdownDeadline);
    }

    void theInputsBodyFollowsItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        // Bodies are compared as text, so the order of the keys is part of the expectation. Only
        // the keys between priority and scope depend on the type; head and tail are shared by all
        // rows.
        const QByteArray head = R"({"name":"جشنوارهٔ تابستان","badge":"تابستان","color":"#e11d48","description":null,"priority":7,)";
        const QByteArray tail = R"("scope":"products","product_ids":[11,12],"starts_at":"2024-03-06T00:00:00+03:30","ends_at":null,)"
                                R"("is_flash_sale":true,"stackable_with_coupons":false,"is_active":true})";
        QTest::newRow("percent") << "percent"
                                 << head + R"("type":"percent","value":15,"max_discount_toman":40000,)" + tail;
        QTest::newRow("amount") << "amount"
                                << head + R"("type":"amount","value_toman":25000,"max_discount_toman":40000,)" + tail;
        QTest::newRow("fixed is sent as amount")
            << "fixed" << head + R"("type":"amount","value_toman":25000,"max_discount_toman":40000,)" + tail;
        // A free-shipping promotion keeps what the server holds: no type, value or cap.
        QTest::newRow("free shipping leaves the four keys out") << "free_shipping" << head + tail;
    }
    void theInputsBodyFollowsItsType()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        PromotionInput in = promoInput();
        in.type = type;
        in.description = QStringLiteral("  ");
        in.priority = 7;
        // The percentage and the toman amount are both set in every row, so the body has to choose
        // by type: "percent" sends 15 and leaves out 25000, "amount" does the reverse, and free
        // shipping sends neither.
        in.value = 15;
        in.valueToman = 25000;
        in.maxDiscountToman = 40000;
        in.scope = QStringLiteral("products");
        in.productIds = {11, 12};
        // 20:30 UTC on 5 March is midnight of 6 March at +03:30, the form expected in the body.
        // The end stays unset and is sent as null.
        in.startsAt = QDateTime(QDate(2024, 3, 5), QTime(20, 30), Qt::UTC);
        in.isFlashSale = true;
        in.stackableWithCoupons = false;
        QCOMPARE(QString::fromStdString(in.toJson().dump()), QString::fromUtf8(body));

        // The scope "all" sends no ids even when some are left from before.
        in.scope = QStringLiteral("all");
        // The ids 11 and 12 are still in the input at this point; the scope alone keeps them out.
        QVERIFY(in.toJson()["product_ids"].empty());
    }
};

// Each test builds its own fixture, since several change the shop: one deletes promotion 8010,
// which others read.
class TestPromotionRepository : public QObject {
    Q_OBJECT
private slots:
    void everyPromotionCallSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        auto row = [](const char *name, const char *method, const QString &target, const QByteArray &body) {
            // A failed check returns from this lambda only, so a name without a call is reported
            // and its row left out, while the rows after it are still added.
            QVERIFY2(promoCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << target << body;
        };
        // With the filter off the flash key is absent, not sent as 0.
        row("flash filter off", "GET", "/seller/promotions?page=1", "");
        row("flash filter on", "GET", "/seller/promotions?flash=1&page=1", "");
        row("a status and a search", "GET",
            "/seller/promotions?status=live&q=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("طلایی")))
                + "&page=2",
            "");
        // Fields the input never set still go out with their defaults: priority 0, scope "all", no
        // ids and null dates. Creating sends the whole form, whereas the change below carries just
        // the key it was given.
        row("create", "POST", "/seller/promotions",
            R"({"name":"جشنوارهٔ تابستان","badge":"تابستان","color":"#e11d48","description":null,"priority":0,)"
            R"("type":"percent","value":15,"max_discount_toman":null,"scope":"all","product_ids":[],"starts_at":null,)"
            R"("ends_at":null,"is_flash_sale":false,"stackable_with_coupons":true,"is_active":true})");
        row("switch off", "PATCH", "/seller/promotions/8010", R"({"is_active":false})");
        row("delete", "DELETE", "/seller/promotions/8006", "");
    }
    void everyPromotionCallSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        PromoRepoFixture f;
        awaitTask(promoCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        // Exactly one request also rules out a retry or a reload hidden behind the call.
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
    }

    // Every status is there and counted, flash sales alone with the filter, a search by
    // name narrows list and counts; the live one without an end counts down by the
    // server's seconds, the free-shipping and old "fixed" ones keep their types.
    void theSampleShopsPromotionsComeByStatus()
    {
        PromoRepoFixture f;
        const PagedList<SellerPromotion> all = awaitTask(f.repo().promotions(false, 1));
        QCOMPARE(all.meta["statuses"].size(), size_t(4));
        const JsonValue &counts = all.meta["counts"];
        // The total is compared with the length of page 1, so the sample shop's promotions must
        // fit on one page; the same holds for each status below.
        QCOMPARE(counts["all"].get<int>(), int(all.items.size()));
        for (const char *status : {"live", "scheduled", "ended", "inactive"}) {
            // An empty status would let the loop over its rows pass without checking anything.
            QVERIFY2(counts[status].get<int>() > 0, status);
            const PagedList<SellerPromotion> tab = awaitTask(f.repo().promotions(false, 1, QString(), QString::fromLatin1(status)));
            QCOMPARE(int(tab.items.size()), counts[status].get<int>());
            for (const SellerPromotion &p : tab.items)
                QCOMPARE(p.status, QString::fromLatin1(status));
        }
        // Each special case needs only one promotion somewhere in the list, so the flags gather
        // over the loop and are judged after it. The last one must stay false: it would mean a
        // countdown on a promotion that is not live.
        bool noEndCounting = false, freeShipping = false, storedFixed = false, noActions = false, notLiveCounting = false;
        for (const SellerPromotion &p : all.items) {
            noEndCounting = noEndCounting || (p.live && !p.endsAt && p.secondsLeft.value_or(0) > 0 && p.countdownDeadline);
            notLiveCounting = notLiveCounting || (!p.live && p.countdownDeadline);
            freeShipping = freeShipping || p.type == u"free_shipping";
            // A stored "fixed" promotion is recognised after reading by having the type "amount"
            // with a value but no toman value.
            storedFixed = storedFixed || (p.type == u"amount" && !p.valueToman && p.value);
            noActions = noActions || p.id == 8004;
            QVERIFY(!p.summary.isEmpty());
        }
        QVERIFY(noEndCounting && freeShipping && storedFixed && noActions && !notLiveCounting);

        const PagedList<SellerPromotion> flash = awaitTask(f.repo().promotions(true, 1));
        // The order counts too, and the total in the meta must shrink to 2 along with the list.
        QCOMPARE(promoIds(flash), (QList<qint64>{8010, 8009}));
        QCOMPARE(flash.meta["counts"]["all"].get<int>(), 2);
        for (const SellerPromotion &p : flash.items)
            QVERIFY(p.isFlashSale && p.itemsCount > 0);
        QCOMPARE(promoIds(awaitTask(f.repo().promotions(false, 1, QStringLiteral("طلایی")))), QList<qint64>{8009});
    }

    // The flash sale's items are real variants of the shop's stock (name and price as
    // the stock has them), two pages of them with the promotion in the meta; every kind
    // of item is there. Deleting the promotion takes its items with it.
    void theFlashSalesItemsAreVariantsOfTheStock()
    {
        PromoRepoFixture f;
        const ApiResponse first = awaitTask(f.api().get(QStringLiteral("/seller/promotions/8010/items"), promoJson(R"({"page":1})")));
        const ApiResponse second = awaitTask(f.api().get(QStringLiteral("/seller/promotions/8010/items"), promoJson(R"({"page":2})")));
        QCOMPARE(first.meta["promotion"]["id"].get<qint64>(), 8010);
        QCOMPARE(first.pagination().lastPage, 2);
        QList<JsonValue> items = first.dataList() + second.dataList();
        QCOMPARE(items.size(), 12);
        const SandboxJson &rows = SandboxInventory::of(f.server, kPromoSeller)["rows"];
        bool soldOut = false, noQuota = false, noSpecial = false, locked = false;
        for (const JsonValue &item : items) {
            bool found = false;
            // Values are compared as dumped text, so a number and a string with the same digits
            // would not match. All three must agree in one and the same stock row.
            for (const auto &r : rows)
                found = found || (r["variant_id"].dump() == item["variant_id"].dump() && r["product_name"].dump() == item["product_name"].dump()
                                  && r["price"].dump() == item["price"].dump());
            QVERIFY2(found, item.dump().c_str());
            // Sold out means the quota is used up. The number check keeps an item without a quota
            // from counting as sold out.
            soldOut = soldOut || (item["quota"].is_number() && item["quota"] == item["sold"]);
            noQuota = noQuota || item["quota"].is_null();
            noSpecial = noSpecial || item["special_price"].is_null();
            // A missing edit flag is read as true, so only an explicit false makes an item locked.
            locked = locked || !Json::boolean(item["actions"]["edit"], true);
            // Prices are kept in two units, ten to one: 50000 toman must appear as 500000 in
            // special_price.
            if (item["special_price_toman"].is_number())
                QCOMPARE(item["special_price"].get<qint64>(), item["special_price_toman"].get<qint64>() * 10);
        }
        QVERIFY(soldOut && noQuota && noSpecial && locked);

        // The deletion comes last because everything above reads this promotion's items.
        awaitTask(f.repo().deletePromotion(8010));
        try {
            awaitTaskOrThrow(f.api().get(QStringLiteral("/seller/promotions/8010/items")));
            QFAIL("the items outlived their promotion");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode, std::optional<int>(404));
        }
    }

    // The server's refusals come back under the fields the forms show them at.
    void refusalsComeBackPerField()
    {
        PromoRepoFixture f;
        PromotionInput shortName = promoInput();
        // Trimmed, this is a single character.
        shortName.name = QStringLiteral(" a ");
        QVERIFY(promoErrorsOf(f.repo().createPromotion(shortName))(QStringLiteral("name")));
        // 65536 is one more than an unsigned 16-bit number can hold.
        QVERIFY(promoErrorsOf(f.repo().updatePromotion(8010, promoJson(R"({"priority":65536})")))(QStringLiteral("priority")));
        PromotionInput amount = promoInput();
        // Only the percentage 15 is filled in, so an amount promotion lacks its toman value and
        // the error must sit under that field, not under "value".
        amount.type = QStringLiteral("amount");
        QVERIFY(promoErrorsOf(f.repo().createPromotion(amount))(QStringLiteral("value_toman")));

        // A free-shipping promotion renamed keeps its type.
        const SellerPromotion renamed = awaitTask(f.repo().updatePromotion(8007, promoJson(R"({"name":"ارسال رایگان بهاری"})")));
        QCOMPARE(renamed.type, QStringLiteral("free_shipping"));

        const ApiResponse page = awaitTask(f.api().get(QStringLiteral("/seller/promotions/8010/items")));
        // Stays null unless an item with seven sold turns up, which the check after the loop
        // catches before its id is used.
        JsonValue sevenSold;
        for (const JsonValue &item : page.dataList())
            if (item["sold"] == 7)
                sevenSold = item;
        QVERIFY(sevenSold.is_object());
        const QString itemPath = QStringLiteral("/seller/promotions/8010/items/") + QString::number(sevenSold["id"].get<qint64>());
        // A quota of 6 lies below the 7 already sold; the message must name that number in Persian
        // digits.
        const FieldErrors quota = promoErrorsOf(f.api().patch(itemPath, promoJson(R"({"quota":6,"special_price_toman":null})")));
        QVERIFY(quota(QStringLiteral("quota"))->contains(QStringLiteral("۷")));
        JsonValue tooDear = JsonValue::object();
        // This is the ordinary price in toman, so the special price would equal it: a price of
        // 500000 gives 50000. Being equal is already refused.
        tooDear["special_price_toman"] = sevenSold["price"].get<qint64>() / 10;
        QVERIFY(promoErrorsOf(f.api().patch(itemPath, tooDear))(QStringLiteral("special_price_toman")));
        JsonValue again = JsonValue::object();
        // The variant is already in this promotion, so adding it again must fail. Price and quota
        // are null, which other items of the sale also have, leaving the variant as the field at
        // fault.
        again["variant_id"] = sevenSold["variant_id"];
        again["special_price_toman"] = nullptr;
        again["quota"] = nullptr;
        QVERIFY(promoErrorsOf(f.api().post(QStringLiteral("/seller/promotions/8010/items"), again))(QStringLiteral("variant_id")));
    }
};

KELVARO_TEST(TestPromotionModel)
KELVARO_TEST(TestPromotionRepository)
#include "test_promotion_model.moc"
