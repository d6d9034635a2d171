// The point of sale's values and requests: the tolerant readers of every answer at
// their edge cases, the address draft as it is sent, the exact request of each
// repository method against the substitute server, and the sample shop's point of
// sale (options, customers, the variants' codes and stock, quotes, refusals, links).
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/models/pos_models.h"
#include "sandbox_server.h"
#include "core/api/api_client.h"
#include "seller/sandbox_inventory.h"
#include "seller/sandbox_pos.h"

#include <functional>

namespace {
// Checks the point of sale's values and repository through tables that name their work by text.
// posProbes maps a name to a reader and flattens what it made into one line, and posCalls maps a
// name to a repository call whose request is then compared. The row helpers check that a name
// exists before adding its row. The later tests run whole exchanges through PosRepoFixture and
// work out the expected amounts and stock from the sample's own variants.
const char kPosModelsSeller[] = "09120000002";

struct PosRepoFixture : SignedInSample {
    PosRepoFixture() : SignedInSample(QString::fromLatin1(kPosModelsSeller)) {}
    // Looks the repository up in the scope on each call, so the reference should not be kept
    // beyond the fixture that owns the scope.
    SellerOperationsRepository &repo() { return *sellerOperationsRepositoryProvider(customer->scope()); }
};

// Text that doesn't parse becomes an empty JsonValue, so a typing error in a row shows up as a
// reader's defaults and not as a parse error.
JsonValue posModelsJson(const QByteArray &text)
{
    return Json::parse(text).value_or(JsonValue());
}

QString posOpt(const std::optional<QString> &v)
{
    return v ? QStringLiteral("<") + *v + QStringLiteral(">") : QStringLiteral("none");
}

QString posFlag(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// What a reader makes of a JSON value, as one text.
using PosProbe = std::function<QString(const JsonValue &)>;

// Built on the first call and shared afterwards. The order of the fields a probe joins with | is
// what the expected column is written against, so adding or moving a field means changing every
// row of that probe.
const QHash<QString, PosProbe> &posProbes()
{
    static const QHash<QString, PosProbe> probes{
        {"payment", [](const JsonValue &j) {
             const PosPaymentKind k = PosPaymentKind::fromJson(j);
             return k.key + QLatin1Char('|') + k.label + QLatin1Char('|') + k.shortLabel() + QLatin1Char('|')
                 + posFlag(k.sellerCollected);
         }},
        {"method", [](const JsonValue &j) {
             const PosShippingMethod m = PosShippingMethod::fromJson(j);
             return QString::number(m.id) + QLatin1Char('|') + posFlag(m.needsAddress) + QLatin1Char('|')
                 + posFlag(m.codAllowed) + QLatin1Char('|') + posOpt(m.deliveryEstimate) + QLatin1Char('|')
                 + QString::number(m.baseCost.amount);
         }},
        {"options.method(7)", [](const JsonValue &j) {
             const std::optional<PosShippingMethod> m = PosOptions::fromJson(j).method(7);
             return m ? m->name : QStringLiteral("none");
         }},
        {"options", [](const JsonValue &j) {
             // Prints the sizes of the lists after reading, so entries or whole lists the reader
             // rejected show up as smaller counts.
             const PosOptions o = PosOptions::fromJson(j);
             return QString::number(o.payments.size()) + QLatin1Char('|') + QString::number(o.shippingMethods.size())
                 + QLatin1Char('|') + posFlag(o.usesStoreMethods) + QLatin1Char('|') + posOpt(o.sellerCollectedNote)
                 + QLatin1Char('|') + posOpt(o.customersNote);
         }},
        {"result", [](const JsonValue &j) {
             const PosOrderResult r = PosOrderResult::fromJson(j);
             return r.number + QLatin1Char('|') + r.status + QLatin1Char('|') + QString::number(r.grandTotal.amount)
                 + QLatin1Char('|') + posFlag(r.awaitsOnlinePayment()) + QLatin1Char('|')
                 + (r.paymentLink ? r.paymentLink->payUrl : QStringLiteral("no link")) + QLatin1Char('|')
                 + posOpt(r.customerName) + QLatin1Char('|') + posOpt(r.vendorOrderNumber);
         }},
        {"link expiry", [](const JsonValue &j) {
             const std::optional<PosPaymentLink> l = PosPaymentLink::maybe(j);
             if (!l)
                 return QStringLiteral("no link");
             // Separates a link that could not be read from a link whose expiry could not, which
             // are different outcomes for the reader.
             return l->expiresAt ? l->expiresAt->toString(Qt::ISODate) : QStringLiteral("no expiry");
         }},
        {"quote", [](const JsonValue &j) {
             const PosQuote q = PosQuote::fromJson(j);
             QStringList lines;
             for (const PosQuoteLine &l : q.lines)
                 lines << l.name + QLatin1Char('/') + posOpt(l.variantLabel) + QLatin1Char('/') + QString::number(l.qty)
                         + QLatin1Char('/') + QString::number(l.total.amount);
             return lines.join(QLatin1Char(',')) + QLatin1Char('|') + posFlag(q.customerIsNew) + QLatin1Char('|')
                 + posOpt(q.shippingMethodName) + QLatin1Char('|') + QString::number(q.grandTotal.amount);
         }},
        {"customer", [](const JsonValue &j) {
             const PosCustomer c = PosCustomer::fromJson(j);
             QStringList addresses;
             for (const PosAddress &a : c.addresses)
                 addresses << QString::number(a.id) + QLatin1Char('/') + posOpt(a.title) + QLatin1Char('/')
                         + a.oneLine() + QLatin1Char('/') + posFlag(a.isDefault);
             return c.name + QLatin1Char('|') + posOpt(c.mobile) + QLatin1Char('|') + QString::number(c.ordersWithShop)
                 + QLatin1Char('|') + addresses.join(QLatin1Char(','));
         }},
        {"variant", [](const JsonValue &j) {
             // Stock is printed as none when it is unknown and as 0 when it is known to be empty,
             // a difference the reader has to keep.
             const PosVariant v = PosVariant::fromJson(j);
             return QString::number(v.id) + QLatin1Char('|') + v.title() + QLatin1Char('|')
                 + QString::number(v.price.amount) + QLatin1Char('|') + posOpt(v.promotionName) + QLatin1Char('|')
                 + posFlag(v.tracksStock) + QLatin1Char('|')
                 + (v.stock ? QString::number(*v.stock) : QStringLiteral("none")) + QLatin1Char('|')
                 + posFlag(v.allowsBackorder) + QLatin1Char('|') + posFlag(v.purchasable) + QLatin1Char('|')
                 + (v.image ? v.image->url() : QStringLiteral("no image"));
         }},
    };
    return probes;
}

// Turns tasks of different result types into Task<void>, so that one table can hold them. The task
// is taken by value and lives in this coroutine until it ends. An ApiException is dropped because
// a refused request has still been sent; other exceptions go on to the caller.
template <class T>
QCoro::Task<void> posDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
        // The request is what the table checks.
    }
}

using PosCall = std::function<QCoro::Task<void>(PosRepoFixture &)>;

// The names serve as row tags too: the test looks its call up by the current tag, so a renamed
// entry needs its row renamed with it.
const QHash<QString, PosCall> &posCalls()
{
    static const QHash<QString, PosCall> calls{
        {"options", [](PosRepoFixture &f) { return posDrop(f.repo().posOptions()); }},
        {"customers, text", [](PosRepoFixture &f) { return posDrop(f.repo().posCustomers(QStringLiteral(" مریم "))); }},
        {"customers, blank", [](PosRepoFixture &f) { return posDrop(f.repo().posCustomers(QStringLiteral("  "))); }},
        {"variants, text only", [](PosRepoFixture &f) { return posDrop(f.repo().posVariants(QStringLiteral("قاب"))); }},
        {"variants, barcode only",
         [](PosRepoFixture &f) { return posDrop(f.repo().posVariants(QString(), QStringLiteral("6260099900017"))); }},
        {"quote", [](PosRepoFixture &f) {
             JsonValue body = posModelsJson(R"({"customer":{"id":3101},"items":[],"delivery":"pickup"})");
             return posDrop(f.repo().posQuote(std::move(body)));
         }},
        {"order", [](PosRepoFixture &f) {
             JsonValue body = posModelsJson(R"({"customer":{"id":3101},"items":[],"delivery":"pickup","notify_customer":true})");
             return posDrop(f.repo().posOrder(std::move(body), QByteArray("key-of-the-caller")));
         }},
        {"pay link, a slash in the number",
         [](PosRepoFixture &f) { return posDrop(f.repo().posPayLink(QStringLiteral("KLV 7/1?"))); }},
    };
    return calls;
}

// Returns a pointer into the list, or null when nothing matches. The list therefore has to stay
// alive and unchanged while the pointer is used, and callers check for null before following it.
const SandboxJson *posSampleVariant(const SandboxJson &list, const std::function<bool(const SandboxJson &)> &match)
{
    for (const auto &v : list)
        if (match(v))
            return &v;
    return nullptr;
}
} // namespace

class TestPosModels : public QObject {
    Q_OBJECT
private slots:
    void readersTakeTheirDefaults_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *tag, const char *probe, const char *json, const QString &expected) {
            // An unknown probe fails here and leaves the lambda before the row is added.
            QVERIFY2(posProbes().contains(QString::fromLatin1(probe)), probe);
            QTest::newRow(tag) << QString::fromLatin1(probe) << QByteArray(json) << expected;
        };
        // The missing label falls back to the key, the short label comes from the known key, and a
        // missing seller_collected counts as true.
        row("payment kind without a label shows its key", "payment", R"({"key":"cash"})",
            QStringLiteral("cash|cash|نقد|true"));
        // An empty label is present, so the key does not replace it. The short label of an unknown
        // key follows the label and is empty as well, which leaves two empty fields.
        row("payment kind with an empty label keeps it", "payment", R"({"key":"voucher","label":""})",
            QStringLiteral("voucher|||true"));
        row("payment kind of another key", "payment", R"({"key":"voucher","label":"بن خرید","seller_collected":0})",
            QStringLiteral("voucher|بن خرید|بن خرید|false"));
        // The id is accepted as text. A missing needs_address counts as true and a missing
        // cod_allowed as false, so the reader assumes the stricter case for both.
        row("method without needs_address needs one", "method", R"({"id":"4"})", QStringLiteral("4|true|false|none|0"));
        // Numbers stand for booleans, "true" is taken as a boolean, and Persian digits with their
        // thousands sign are read as 450000. The empty estimate becomes absent.
        row("method with needs_address 0", "method",
            R"({"id":5,"needs_address":0,"cod_allowed":"true","delivery_estimate":"","base_cost":"۴۵۰٬۰۰۰"})",
            QStringLiteral("5|false|true|none|450000"));
        // The list also holds a bare 3, which is skipped without spoiling the method beside it.
        row("method of an id not held", "options.method(7)", R"({"shipping_methods":[{"id":6,"name":"پیک"},3]})",
            QStringLiteral("none"));
        row("method of an id held", "options.method(7)", R"({"shipping_methods":[{"id":7,"name":"پیک"}]})",
            QStringLiteral("پیک"));
        // An object or a text where a list belongs is read as an empty list, not as a failure.
        row("options with every list mistyped", "options", R"({"payments":{"key":"cash"},"shipping_methods":"x","customers_note":""})",
            QStringLiteral("0|0|false|none|none"));
        // A link with an empty pay_url is no link at all, since there would be nothing to open.
        row("order without its order object", "result", R"({"payment_link":{"pay_url":""}})",
            QStringLiteral("||0|false|no link|none|none"));
        row("order awaiting an online payment", "result",
            R"({"order":{"number":"KLV-1","status":"pending_payment","seller_collected":false,"grand_total":125000,"customer":{"name":"مریم"}},"vendor_order":{"number":"KLV-1-1"},"payment_link":{"pay_url":"https://pay.example/x"}})",
            QStringLiteral("KLV-1|pending_payment|125000|true|https://pay.example/x|<مریم>|<KLV-1-1>"));
        // The same status as the row above, but the seller has collected the money, so no online
        // payment is awaited. The empty list in place of the vendor order gives no number.
        row("pending payment that the seller collected", "result",
            R"({"order":{"number":"KLV-2","status":"pending_payment","seller_collected":true},"vendor_order":[]})",
            QStringLiteral("KLV-2|pending_payment|0|false|no link|none|none"));
        row("order with a text for its order", "result", R"({"order":"KLV-3"})", QStringLiteral("||0|false|no link|none|none"));
        // A date without a time means midnight in Tehran, at UTC+03:30. So 2024-03-01 00:00 there
        // is 20:30 UTC on the day before, the 29th in a leap year.
        row("link expiry at Tehran's midnight", "link expiry", R"({"pay_url":"u","expires_at":"2024-03-01"})",
            QStringLiteral("2024-02-29T20:30:00Z"));
        // An expiry that can't be read costs the expiry alone; the link itself is kept.
        row("link without an expiry", "link expiry", R"({"pay_url":"u","expires_at":"later"})", QStringLiteral("no expiry"));
        row("link of a number", "link expiry", R"(12)", QStringLiteral("no link"));
        // The first line has no qty and counts as 1, the second has no total and counts as 0, and
        // the stray "x" is skipped. The total sent as text is read as 2000.
        row("quote of lines and a new customer", "quote",
            R"({"lines":[{"name":"قاب","variant_label":"","total":1000},{"name":"کابل","variant_label":"سفید","qty":3},"x"],"customer":{"is_new":1},"shipping_method":{"name":"پیک"},"grand_total":"2000"})",
            QStringLiteral("قاب/none/1/1000,کابل/<سفید>/3/0|true|<پیک>|2000"));
        row("quote without customer or method objects", "quote", R"({"customer":true,"shipping_method":"پیک"})",
            QStringLiteral("|false|none|0"));
        // The city has a name but a null id, so it is dropped and the address line goes from the
        // province straight to the street.
        row("customer without mobile, skipped addresses", "customer",
            R"({"name":"سارا","mobile":"","addresses":[7,{"id":2,"title":"","province":{"id":8,"name":"تهران"},"city":{"id":null,"name":"ری"},"address":"خیابان ۱","is_default":"1"}]})",
            QStringLiteral("سارا|none|0|2/none/تهران، خیابان ۱/true"));
        // The province has an id but an empty name. Leaving it out along with the empty street
        // keeps stray separators off the line.
        row("address parts that are empty are left out", "customer",
            R"({"addresses":[{"id":3,"province":{"id":8,"name":""},"city":{"id":301,"name":"تهران"},"address":""}]})",
            QStringLiteral("|none|0|3/none/تهران/false"));
        // Without a product_name the name is used. A promotion given as plain text is ignored, and
        // missing track_stock and purchasable both count as true.
        row("variant named by name, unknown stock", "variant",
            R"({"id":9,"name":"کابل","variant_label":"","price":"120000","promotion":"حراج","image":"https://img/x.jpg"})",
            QStringLiteral("9|کابل|120000|none|true|none|false|true|https://img/x.jpg"));
        // product_name wins over name, and the label is joined to it for the title. Stock 0 stays
        // 0 and not unknown, and the text "false" is read as false.
        row("variant with a label and a promotion", "variant",
            R"({"id":10,"product_name":"قاب","name":"دیگر","variant_label":"آبی","promotion":{"name":"جشنواره"},"track_stock":false,"stock":0,"allow_backorder":1,"purchasable":"false"})",
            QStringLiteral("10|قاب — آبی|0|<جشنواره>|false|0|true|false|no image"));
    }
    void readersTakeTheirDefaults()
    {
        QFETCH(QString, probe);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(posProbes().value(probe)(posModelsJson(json)), expected);
    }

    void addressDraftIsSentAsTheServerReadsIt_data()
    {
        QTest::addColumn<QString>("draftName");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QByteArray>("json");
        // A latitude without a longitude is left out of the JSON, because the coordinates are sent
        // as a pair or not at all.
        QTest::newRow("one coordinate, Persian postal code with a dash, blank receiver")
            << "one coordinate" << true
            << QByteArray(R"({"province_id":8,"city_id":301,"address":"خیابان آزادی، پلاک ۳","receiver_name":null,"receiver_mobile":"09121234567","postal_code":"1416834511","save":true})");
        // The postal code is a lone dash, which leaves no digits and so becomes null. The missing
        // city is sent as null and makes the draft incomplete.
        QTest::newRow("both coordinates, nothing but the place")
            << "both coordinates" << false
            << QByteArray(R"({"province_id":8,"city_id":null,"address":"","receiver_name":"رضا","receiver_mobile":null,"postal_code":null,"save":false,"lat":35.7,"lng":51.4})");
        // A blank address is sent as an empty text, while blank receiver fields are sent as null;
        // the two are not treated alike.
        QTest::newRow("a blank address is not complete")
            << "blank address" << false
            << QByteArray(R"({"province_id":8,"city_id":301,"address":"","receiver_name":null,"receiver_mobile":null,"postal_code":null,"save":false})");
    }
    void addressDraftIsSentAsTheServerReadsIt()
    {
        QFETCH(QString, draftName);
        QFETCH(bool, complete);
        QFETCH(QByteArray, json);
        PosAddressDraft d;
        if (draftName == u"one coordinate") {
            d.provinceId = 8;
            d.cityId = 301;
            d.addressText = QStringLiteral("  خیابان آزادی، پلاک ۳ ");
            d.receiverName = QStringLiteral("   ");
            d.receiverMobile = QStringLiteral("+98 912 123 4567");
            d.postalCode = QStringLiteral("۱۴۱۶۸-۳۴۵۱۱");
            d.save = true;
            d.lat = 35.7;
        } else if (draftName == u"both coordinates") {
            d.provinceId = 8;
            d.receiverName = QStringLiteral(" رضا ");
            d.postalCode = QStringLiteral("-");
            d.lat = 35.7;
            d.lng = 51.4;
        } else {
            d.provinceId = 8;
            d.cityId = 301;
            d.addressText = QStringLiteral(" \t ");
        }
        // Completeness needs a province, a city and an address with visible text. toJson is
        // checked for incomplete drafts too, so it does not depend on this answer.
        QCOMPARE(d.isComplete(), complete);
        QCOMPARE(QString::fromUtf8(Json::dump(d.toJson())), QString::fromUtf8(json));
    }

    // Method, path with its query as sent, body ("" for none) and the key it carries
    // ("" for none, "*" for any new one).
    void everyPointOfSaleMethodSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("key");
        auto row = [](const char *name, const char *method, const QString &target, const QByteArray &body,
                      const QByteArray &key) {
            // The name must exist in posCalls, since the test later runs whatever that table holds
            // under the row's tag.
            QVERIFY2(posCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << target << body << key;
        };
        row("options", "GET", "/seller/pos/options", "", "");
        // The call passes the text with spaces around it, so this target also checks that it is
        // trimmed before being percent-encoded as UTF-8.
        row("customers, text", "GET",
            "/seller/pos/customers?q=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("مریم"))), "", "");
        // A search of spaces sends no q parameter, not an empty one.
        row("customers, blank", "GET", "/seller/pos/customers", "", "");
        row("variants, text only", "GET",
            "/seller/pos/variants?q=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("قاب"))), "", "");
        row("variants, barcode only", "GET", "/seller/pos/variants?barcode=6260099900017", "", "");
        row("quote", "POST", "/seller/pos/quote", R"({"customer":{"id":3101},"items":[],"delivery":"pickup"})", "");
        row("order", "POST", "/seller/pos/orders",
            R"({"customer":{"id":3101},"items":[],"delivery":"pickup","notify_customer":true})", "key-of-the-caller");
        // The number has to stay one path segment. Unencoded, its slash would split the path and
        // its question mark would begin a query, so the space, slash and mark become %20, %2F and
        // %3F.
        row("pay link, a slash in the number", "POST", "/seller/pos/orders/KLV%207%2F1%3F/pay-link", "", "*");
    }
    void everyPointOfSaleMethodSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, key);
        PosRepoFixture f;
        awaitTask(posCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        // Exactly one request: signing in leaves none of its own in the list, and a refused call
        // is not sent again.
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        // The target is compared as sent, before decoding, which is what makes the encoding in the
        // rows count.
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        // A generated key can't be predicted, so its presence is enough. In the other rows the
        // header must equal the caller's key, or be empty where none belongs.
        if (key == "*")
            QVERIFY(!sent.header("idempotency-key").isEmpty());
        else
            QCOMPARE(sent.header("idempotency-key"), key);
    }

    void unreadableAnswersFailOrGiveEmptyLists()
    {
        PosRepoFixture f;
        // Options must be an object, and a list in its place is a parse failure. The two searches
        // below are more tolerant and return what they can read.
        f.server.script("GET", QStringLiteral("/seller/pos/options"), SandboxResponse::envelope(SandboxJson::array()));
        QCOMPARE(failureCodeOf(f.repo().posOptions()), QStringLiteral("parse"));
        f.server.script("GET", QStringLiteral("/seller/pos/customers"), SandboxResponse::envelope("نه"));
        QVERIFY(awaitTask(f.repo().posCustomers(QString())).isEmpty());
        // The items are an object with id 4 and a bare 5; the number is skipped and the object
        // kept.
        f.server.script("GET", QStringLiteral("/seller/pos/variants"),
                        SandboxResponse::envelope({{"items", {{{"id", 4}}, 5}}}));
        const QList<PosVariant> items = awaitTask(f.repo().posVariants(QStringLiteral("x")));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, 4);
    }

    void theSampleShopOffersEveryKindOfPaymentAndMethod()
    {
        PosRepoFixture f;
        const PosOptions o = awaitTask(f.repo().posOptions());
        QStringList keys;
        for (const PosPaymentKind &k : o.payments)
            keys << k.key;
        QCOMPARE(keys, QStringList({"cash", "card", "transfer", "cod", "link"}));
        // Each flag is raised by at least one method of its kind, so the sample may grow without
        // breaking this test as long as no kind disappears.
        bool pickup = false, withoutAddress = false, withoutCod = false, store = false, own = false;
        for (const PosShippingMethod &m : o.shippingMethods) {
            pickup = pickup || m.isPickup;
            withoutAddress = withoutAddress || (!m.isPickup && !m.needsAddress);
            // Pickup is excluded, so this asks for a method that really delivers to an address and
            // still refuses cash on delivery.
            withoutCod = withoutCod || (!m.codAllowed && m.needsAddress && !m.isPickup);
            store = store || m.storeMethod;
            own = own || !m.storeMethod;
        }
        QVERIFY(pickup && withoutAddress && withoutCod && store && own);
        QVERIFY(o.sellerCollectedNote && o.customersNote);
    }

    void customersAreFoundByNameOrMobileWithTheirAddresses()
    {
        PosRepoFixture f;
        const QList<PosCustomer> all = awaitTask(f.repo().posCustomers(QString()));
        QVERIFY(all.size() >= 4);
        // Arabic letters and Persian digits find the same people.
        const QList<PosCustomer> byName = awaitTask(f.repo().posCustomers(QStringLiteral("مريم")));
        QCOMPARE(byName.size(), 1);
        const PosCustomer &maryam = byName.first();
        QCOMPARE(maryam.mobile, std::optional<QString>(QStringLiteral("09121234567")));
        QVERIFY(maryam.ordersWithShop >= 2); // her parcels in the shop's history
        QCOMPARE(maryam.addresses.size(), 2);
        // Her default address is the last one, so a caller has to go by the flag and not by the
        // position.
        QVERIFY(!maryam.addresses.first().isDefault && maryam.addresses.last().isDefault);
        QCOMPARE(maryam.addresses.last().city->name, QStringLiteral("تهران"));
        // The seven digits are just the beginning of a mobile, so part of a number is enough to
        // find its owner.
        const QList<PosCustomer> byMobile = awaitTask(f.repo().posCustomers(QStringLiteral("۰۹۱۲۷۶۵")));
        QCOMPARE(byMobile.size(), 1);
        QCOMPARE(byMobile.first().name, QStringLiteral("سارا محمدی"));
        // The sample needs a customer without a name and a named one without addresses, the two
        // gaps a customer list has to cope with.
        bool nameless = false, withoutAddresses = false;
        for (const PosCustomer &c : all) {
            nameless = nameless || c.name.isEmpty();
            withoutAddresses = withoutAddresses || (c.addresses.isEmpty() && !c.name.isEmpty());
        }
        QVERIFY(nameless && withoutAddresses);
    }

    void variantsCoverTheCodesAndTheStockCases()
    {
        PosRepoFixture f;
        // One barcode may belong to two variants, so a scan can give more than one answer and the
        // caller can't take the first as certain.
        const QList<PosVariant> shared = awaitTask(f.repo().posVariants(QString(), QString::fromLatin1(SandboxPos::sharedBarcode)));
        QCOMPARE(shared.size(), 2);
        QVERIFY(shared[0].id != shared[1].id);
        // An unknown barcode is answered with an empty list and not with an error.
        QVERIFY(awaitTask(f.repo().posVariants(QString(), QStringLiteral("6260000000000"))).isEmpty());
        // Every variant's own barcode finds it alone.
        const SandboxJson all = SandboxPos::variants(f.server, kPosModelsSeller);
        // The type is checked first, since a barcode may be something other than text. The shared
        // barcode is passed over because it would find two variants.
        const SandboxJson *tracked = posSampleVariant(all, [](const SandboxJson &v) { return v["barcode"].is_string() && v["barcode"] != SandboxPos::sharedBarcode; });
        QVERIFY(tracked);
        const QList<PosVariant> one = awaitTask(f.repo().posVariants(QString(), QString::fromStdString((*tracked)["barcode"].get<std::string>())));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().id, (*tracked)["id"].get<qint64>());

        // Reads each sample entry through PosVariant::fromJson, so a case counts only if it
        // survives the reader.
        auto has = [&](const std::function<bool(const PosVariant &)> &match) {
            for (const auto &json : all)
                if (match(PosVariant::fromJson(json)))
                    return true;
            return false;
        };
        QVERIFY(has([](const PosVariant &v) { return !v.purchasable; }));
        // Comparing the optional with 0 is false when the stock is unknown, so such a variant
        // can't stand in for one that is sold out.
        QVERIFY(has([](const PosVariant &v) { return v.tracksStock && v.stock == 0 && v.allowsBackorder; }));
        QVERIFY(has([](const PosVariant &v) { return v.tracksStock && v.stock == 0 && !v.allowsBackorder; }));
        QVERIFY(has([](const PosVariant &v) { return v.tracksStock && v.stock && *v.stock >= 1 && *v.stock <= 3; }));
        QVERIFY(has([](const PosVariant &v) { return v.tracksStock && v.stock && *v.stock > 3; }));
        QVERIFY(has([](const PosVariant &v) { return !v.tracksStock; }));
        QVERIFY(has([](const PosVariant &v) { return v.promotionName.has_value(); }));
        QVERIFY(has([](const PosVariant &v) { return v.variantLabel.has_value(); }));
    }

    void quotesAddDiscountsShippingAndTax()
    {
        PosRepoFixture f;
        const SandboxJson all = SandboxPos::variants(f.server, kPosModelsSeller);
        const SandboxJson &promoted = all[0];
        // The second line must be a digital product that can be bought, because the tax check
        // below depends on a line that bears none.
        const SandboxJson *digital = posSampleVariant(all, [](const SandboxJson &v) { return v["is_digital"].get<bool>() && v["purchasable"].get<bool>(); });
        QVERIFY(promoted["promotion"].is_object() && digital);
        // The list price and the price after the promotion are both kept: the subtotal is built
        // from the first, the product discount from the difference.
        const qint64 list = promoted["compare_price"].get<qint64>();
        const qint64 price = promoted["price"].get<qint64>();
        const qint64 licence = (*digital)["price"].get<qint64>();
        JsonValue body = {{"customer", {{"mobile", "09301112233"}, {"name", "بهاره"}}},
                          {"items", {{{"variant_id", promoted["id"]}, {"qty", 2}}, {{"variant_id", (*digital)["id"]}, {"qty", 1}}}},
                          {"delivery", "ship"},
                          {"shipping_method_id", 42},
                          {"manual_discount_toman", 5000}};
        const PosQuote q = awaitTask(f.repo().posQuote(std::move(body)));
        QCOMPARE(q.lines.size(), 2);
        QVERIFY(q.customerIsNew);
        QCOMPARE(q.shippingMethodName, std::optional<QString>(QStringLiteral("پیک موتوری تهران")));
        QCOMPARE(q.subtotal.amount, list * 2 + licence);
        QCOMPARE(q.productDiscount.amount, (list - price) * 2);
        // The body gave 5000 toman; the quote answers in rial, hence 50000.
        QCOMPARE(q.manualDiscount.amount, 50000);
        QCOMPARE(q.shippingTotal.amount, 900000);
        // Ten percent of the goods after both discounts, rounded down to a whole 10 rial by
        // integer division; shipping is not taxed. With a price of 125020: 250040 - 50000 =
        // 200040, a tenth is 20004, and the result is 20000.
        QCOMPARE(q.taxTotal.amount, (price * 2 - 50000) / 10 / 10 * 10); // the licence bears no tax
        // The subtotal is at list prices, so both discounts have to be taken off before shipping
        // and tax are added.
        QCOMPARE(q.grandTotal.amount, q.subtotal.amount - q.productDiscount.amount - 50000 + 900000 + q.taxTotal.amount);

        // A picked customer's pickup order: no shipping, the customer known.
        JsonValue pickup = {{"customer", {{"id", 3101}}}, {"items", {{{"variant_id", promoted["id"]}, {"qty", 1}}}}, {"delivery", "pickup"}};
        const PosQuote p = awaitTask(f.repo().posQuote(std::move(pickup)));
        QVERIFY(!p.customerIsNew);
        QVERIFY(!p.shippingMethodName);
        QCOMPARE(p.shippingTotal.amount, 0);
    }

    void ordersRefuseAMissingAddressOrARefusedCod_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("field");
        QTest::newRow("no address for the courier") << QByteArray(R"({"shipping_method_id":42,"payment":"cash"})") << "address";
        QTest::newRow("an incomplete typed address")
            << QByteArray(R"({"shipping_method_id":42,"payment":"cash","address":{"province_id":8,"city_id":null,"address":"x"}})")
            << "address";
        // The saved address is valid for this customer, so the payment is the one thing left for
        // the server to refuse.
        QTest::newRow("cod with a method that refuses it")
            << QByteArray(R"({"shipping_method_id":43,"payment":"cod","address_id":8102})") << "payment";
        QTest::newRow("no method") << QByteArray(R"({"payment":"cash"})") << "shipping_method_id";
    }
    void ordersRefuseAMissingAddressOrARefusedCod()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, field);
        PosRepoFixture f;
        const SandboxJson all = SandboxPos::variants(f.server, kPosModelsSeller);
        JsonValue body = {{"customer", {{"id", 3101}}}, {"items", {{{"variant_id", all[0]["id"]}, {"qty", 1}}}}, {"delivery", "ship"}};
        // Merges the row's keys into a base that has none of them, so each row decides alone what
        // is missing from the order.
        body.update(posModelsJson(extra));
        try {
            // This variant passes the exception on, which the catch needs in order to read the
            // status and the field. Reaching the next line means the order was accepted.
            awaitTaskOrThrow(f.repo().posOrder(std::move(body), QByteArray("k-1")));
            QFAIL("the order was taken");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode, std::optional<int>(422));
            QVERIFY2(e.field(field).has_value(), qPrintable(e.toString()));
        }
        QCOMPARE(SandboxPos::ordersMade(f.server, kPosModelsSeller), 0);
    }

    void aLinkOrderAwaitsPaymentAndEachRenewalMakesANewLink()
    {
        PosRepoFixture f;
        const SandboxJson all = SandboxPos::variants(f.server, kPosModelsSeller);
        JsonValue body = {{"customer", {{"id", 3102}}}, {"items", {{{"variant_id", all[0]["id"]}, {"qty", 1}}}},
                          {"delivery", "pickup"}, {"payment", "link"}, {"notify_customer", true}};
        // Taken before the request, so the time the exchange itself needs falls within the
        // tolerance below.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const PosOrderResult placed = awaitTask(f.repo().posOrder(std::move(body), QByteArray("k-link")));
        QVERIFY(placed.awaitsOnlinePayment());
        QVERIFY(placed.paymentLink && placed.paymentLink->expiresAt);
        // A link lasts 600 seconds, give or take 5. An expiry 603 seconds after the start gives a
        // difference of 3 and passes.
        QVERIFY(qAbs(before.secsTo(*placed.paymentLink->expiresAt) - 600) <= 5);
        QCOMPARE(placed.vendorOrderNumber, std::optional<QString>(placed.number + QStringLiteral("-1")));
        QCOMPARE(placed.customerName, std::optional<QString>(QStringLiteral("سارا محمدی")));

        // posPayLink takes no key from its caller, so the differing keys checked below are made by
        // the repository, one for each renewal.
        const PosOrderResult first = awaitTask(f.repo().posPayLink(placed.number));
        const PosOrderResult second = awaitTask(f.repo().posPayLink(placed.number));
        QVERIFY(first.paymentLink && second.paymentLink);
        QVERIFY(first.paymentLink->payUrl != placed.paymentLink->payUrl);
        QVERIFY(second.paymentLink->payUrl != first.paymentLink->payUrl);
        const QList<SandboxRequest> renewals = f.server.requestsTo("POST", QStringLiteral("/seller/pos/orders/%1/pay-link").arg(placed.number));
        QCOMPARE(renewals.size(), 2);
        QVERIFY(renewals[0].header("idempotency-key") != renewals[1].header("idempotency-key"));

        // A paid order waits for no link.
        JsonValue cash = {{"customer", {{"id", 3102}}}, {"items", {{{"variant_id", all[0]["id"]}, {"qty", 1}}}},
                          {"delivery", "pickup"}, {"payment", "cash"}, {"notify_customer", false}};
        const PosOrderResult paid = awaitTask(f.repo().posOrder(std::move(cash), QByteArray("k-cash")));
        QVERIFY(!paid.awaitsOnlinePayment() && !paid.paymentLink);
        QCOMPARE(failureCodeOf(f.repo().posPayLink(paid.number)), QStringLiteral("not_awaiting_payment"));
        // The link order and the cash order make two; neither the renewals nor the refused one
        // added an order.
        QCOMPARE(SandboxPos::ordersMade(f.server, kPosModelsSeller), 2);
    }

    // A placed order shows up where the shop looks next: its parcel, the stock it
    // took, and the new customer with the address kept for next time.
    void aPlacedOrderLinksUpWithTheShop()
    {
        PosRepoFixture f;
        const SandboxJson all = SandboxPos::variants(f.server, kPosModelsSeller);
        // The order takes two pieces, so the stock must hold at least that many. The integer test
        // comes before the comparison so that an unknown stock is passed over and not read as a
        // number.
        const SandboxJson *tracked = posSampleVariant(all, [](const SandboxJson &v) {
            return v["purchasable"].get<bool>() && v["track_stock"].get<bool>() && v["stock"].is_number_integer()
                && v["stock"].get<qint64>() >= 2;
        });
        QVERIFY(tracked);
        const qint64 stockBefore = (*tracked)["stock"].get<qint64>();
        JsonValue body = {{"customer", {{"name", "بهاره نوری"}, {"mobile", "09301112233"}}},
                          {"items", {{{"variant_id", (*tracked)["id"]}, {"qty", 2}}}},
                          {"delivery", "ship"},
                          {"shipping_method_id", 41},
                          {"address", {{"province_id", 1}, {"city_id", 101}, {"address", "خیابان شریعتی، پلاک ۹"},
                                       {"receiver_name", nullptr}, {"receiver_mobile", nullptr}, {"postal_code", nullptr},
                                       {"save", true}}},
                          {"payment", "cod"},
                          {"notify_customer", true}};
        const PosOrderResult placed = awaitTask(f.repo().posOrder(std::move(body), QByteArray("k-new")));
        // Cash on delivery is collected by hand, so the order does not wait for an online payment
        // although nothing has been paid yet.
        QVERIFY(!placed.awaitsOnlinePayment());
        QVERIFY(placed.vendorOrderNumber);

        // The parcel is fetched by the vendor's number and must lead back to the order's own
        // number.
        const ApiResponse parcel = awaitTask(f.customer->api().get(QStringLiteral("/seller/vendor-orders/") + *placed.vendorOrderNumber));
        QCOMPARE(Json::string(Json::at(parcel.dataMap(), "order_number")), placed.number);
        QCOMPARE(Json::string(Json::at(parcel.dataMap(), "status")), QStringLiteral("processing"));

        // Read again after the order. The earlier list is a copy from before it, so tracked still
        // gives the old id and stock to compare with.
        const SandboxJson after = SandboxPos::variants(f.server, kPosModelsSeller);
        for (const auto &v : after)
            if (v["id"] == (*tracked)["id"])
                QCOMPARE(v["stock"].get<qint64>(), stockBefore - 2);

        const QList<PosCustomer> found = awaitTask(f.repo().posCustomers(QStringLiteral("09301112233")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().name, QStringLiteral("بهاره نوری"));
        QCOMPARE(found.first().addresses.size(), 1);
        // The city and the province share a name, so it rightly appears twice at the start of the
        // line.
        QCOMPARE(found.first().addresses.first().oneLine(), QStringLiteral("تهران، تهران، خیابان شریعتی، پلاک ۹"));
        // The order did not mark the address as default; being the new customer's first one, it
        // became so when it was saved.
        QVERIFY(found.first().addresses.first().isDefault);
    }
};

KELVARO_TEST(TestPosModels)
#include "test_pos_models.moc"
