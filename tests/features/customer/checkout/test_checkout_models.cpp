// The checkout's readers: the defaults that the server may leave out, the two forms
// of time slots, pay links and payment status, transfer details and the order of
// the place body.
#include "kelvaro_test.h"

#include "features/customer/checkout/checkout_models.h"
#include "features/customer/checkout/checkout_repository.h"
#include "features/customer/checkout/checkout_texts.h"

namespace {
// Short form for literals. The tests use raw strings with the delimiter j, so quotes and brackets
// in the JSON need no escaping.
JsonValue parse(const char *text)
{
    return JsonValue::parse(text);
}
} // namespace

// These tests call the readers directly on small pieces of JSON, with no server or scope. Most
// pieces leave fields out on purpose, so adding a field to one can change which default it tests.
class TestCheckoutModels : public QObject {
    Q_OBJECT
private slots:
    void gatewaysFillTheirDefaultsFromTheOffer()
    {
        // With only a driver given, the gateway counts as online and available and not as an
        // instalment one. An absent flag must not make it unusable.
        const Gateway plain = Gateway::fromJson(parse(R"j({"id": 1, "name": "درگاه", "driver": "zarinpal"})j"));
        QVERIFY(plain.isOnline);
        QVERIFY(plain.available);
        QVERIFY(!plain.isInstallment);
        QVERIFY(!plain.unavailableReason);

        // The installment object does two jobs: its presence marks the gateway as an instalment
        // one, and its own fields supply the availability and the reason, which is trimmed.
        const Gateway offer = Gateway::fromJson(parse(
            R"j({"id": 2, "driver": "snapppay", "installment": {"available": false, "message": "  کمتر از حد مجاز  "}})j"));
        QVERIFY(offer.isInstallment);
        QVERIFY(!offer.available);
        QCOMPARE(offer.unavailableReason, std::optional<QString>(QStringLiteral("کمتر از حد مجاز")));

        // The logo may be an object with a url or the plain address. The escaped slashes are
        // ordinary JSON and read as single slashes, so both forms must give the same value.
        const Gateway a = Gateway::fromJson(parse(R"j({"logo": {"url": "https:\/\/x.ir/l.png"}})j"));
        const Gateway b = Gateway::fromJson(parse(R"j({"logo": "https:\/\/x.ir/l.png"})j"));
        QCOMPARE(a.logo, b.logo);
        QVERIFY(Gateway::fromJson(parse(R"j({"driver": "offline"})j")).isBankTransfer());
    }

    void pickupPoints_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("display"); // empty: no point
        // Text is trimmed, and blank text counts as no point. For an object the label wins;
        // otherwise name and city are joined. A phone alone gives nothing to display, so no point
        // is made, and neither is one from a number.
        QTest::newRow("text") << R"j({"pickup": "  انبار مرکزی  "})j" << "انبار مرکزی";
        QTest::newRow("empty text") << R"j({"pickup": "   "})j" << "";
        QTest::newRow("object") << R"j({"pickup": {"name": "انبار", "city": "تهران", "phone": "021"}})j" << "انبار، تهران";
        QTest::newRow("label wins") << R"j({"pickup": {"name": "انبار", "label": "غرفهٔ ۲"}})j" << "غرفهٔ ۲";
        QTest::newRow("phone only") << R"j({"pickup": {"phone": "021"}})j" << "";
        QTest::newRow("number") << R"j({"pickup": 5})j" << "";
    }
    void pickupPoints()
    {
        QFETCH(QString, json);
        QFETCH(QString, display);
        const ShippingMethod m = ShippingMethod::fromJson(JsonValue::parse(json.toStdString()));
        // A point exists exactly when there is something to show, so a page can test for the point
        // without checking its text as well.
        QCOMPARE(m.pickup.has_value(), !display.isEmpty());
        if (m.pickup)
            QCOMPARE(m.pickup->display(), display);
    }

    void timeSlotsComeGroupedOrAsOneList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        // One valid day with one slot, put in place of %1 in the rows below.
        const QString day = R"j([{"label": "فردا", "slots": [{"value": "a", "label": "۹ تا ۱۲"}]}])j";
        // The presence of time_slot_groups decides, not its content: an empty list there means no
        // slots, even though time_slots holds a day.
        QTest::newRow("grouped, empty, wins over single")
            << QString(R"j({"time_slot_groups": [], "time_slots": %1})j").arg(day) << 0 << false << "" << "";
        QTest::newRow("grouped, groups without days dropped")
            << QString(R"j({"time_slot_groups": [{"key": "s1", "days": %1}, {"key": "s2", "days": []}]})j").arg(day) << 1 << false
            << "s1" << "";
        // time_slot_group names the owner of the flat list, and the label is looked up in the
        // group with the same key.
        QTest::newRow("single with its key")
            << QString(R"j({"groups": [{"key": "s1", "label": "آوا"}], "time_slot_group": "s1", "time_slots": %1})j").arg(day) << 1
            << true << "s1" << "آوا";
        // No owner is named, so it is found through the selected methods. Method 1 of s1 asks for
        // no slot and method 2 of s2 does, so the list belongs to s2, whose label comes from the
        // seller's shop name.
        QTest::newRow("single, the group whose method needs a slot")
            << QString(R"j({"groups": [{"key": "s1", "methods": [{"id": 1}], "selected_method_id": 1},
                                       {"key": "s2", "seller": {"shop_name": "نور"}, "methods": [{"id": 2, "needs_time_slot": true}],
                                        "selected_method_id": 2}], "time_slots": %1})j").arg(day)
            << 1 << true << "s2" << "نور";
        // When no method asks for a slot, the key falls back to "store". Here a group without a
        // key also reads as "store", so its default label is found.
        QTest::newRow("single, no group needs one")
            << QString(R"j({"groups": [{"label": ""}], "time_slots": %1})j").arg(day) << 1 << true << "store" << "کلوارو";
        // The same fallback key, but the one group is s1, so there is no label to take.
        QTest::newRow("single, no store group")
            << QString(R"j({"groups": [{"key": "s1"}], "time_slots": %1})j").arg(day) << 1 << true << "store" << "";
        // Numbers are not days. With no day left there is no slot group, and singleSlot stays
        // false as well.
        QTest::newRow("single without days") << R"j({"time_slots": [1, 2]})j" << 0 << false << "" << "";
    }
    void timeSlotsComeGroupedOrAsOneList()
    {
        QFETCH(QString, json);
        QFETCH(int, groups);
        QFETCH(bool, single);
        QFETCH(QString, key);
        QFETCH(QString, label);
        const Quote q = Quote::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(q.timeSlotGroups.size(), groups);
        QCOMPARE(q.singleSlot, single);
        // Rows without groups leave key and label empty, and first() must not be called on an
        // empty list.
        if (groups > 0) {
            QCOMPARE(q.timeSlotGroups.first().key, key);
            QCOMPARE(q.timeSlotGroups.first().label, label);
        }
    }

    void quoteDefaults()
    {
        const Quote q = Quote::fromJson(parse(R"j({"groups": [{}], "gateways": {}})j"));
        QCOMPARE(q.totals, QuoteTotals());
        QCOMPARE(q.groups.first().key, QStringLiteral("store"));
        QCOMPARE(q.groups.first().displayLabel(), QStringLiteral("کلوارو"));
        QVERIFY(q.groups.first().physical);
        // An object where a list is expected reads as no gateways given, which leaves the optional
        // empty.
        QVERIFY(!q.gateways);
        // Full outweighs available, so a slot with both flags set can't be chosen.
        const TimeSlot slot = TimeSlot::fromJson(parse(R"j({"value": "v", "available": true, "full": true})j"));
        QVERIFY(!slot.selectable);
    }

    void payLinksAndStatus()
    {
        // An empty payment_uuid does not fall back to uuid; that happens only when the field is
        // absent, as in the next line. A link also needs its pay_url, and anything but an object
        // gives none.
        QVERIFY(!PayLink::fromJson(parse(R"j({"payment_uuid": "", "uuid": "u", "pay_url": "https:\/\/p.ir"})j")));
        QCOMPARE(PayLink::fromJson(parse(R"j({"uuid": "u", "pay_url": "https:\/\/p.ir"})j"))->uuid, QStringLiteral("u"));
        QVERIFY(!PayLink::fromJson(parse(R"j({"payment_uuid": "u"})j")));
        QVERIFY(!PayLink::fromJson(parse(R"j(["u"])j")));

        // The amount arrives as text with Persian digits and an Arabic thousands separator and
        // must read as 12500. The instalment flag is taken from the driver here, while an explicit
        // false below overrides it.
        const PaymentStatus bare = PaymentStatus::fromJson(parse(R"j({"driver": "snapppay", "amount": "۱۲٬۵۰۰"})j"));
        QCOMPARE(bare.status, QStringLiteral("pending"));
        QVERIFY(bare.installment);
        QCOMPARE(bare.amount.amount, 12500);
        QVERIFY(!bare.isFinal());
        QVERIFY(!PaymentStatus::fromJson(parse(R"j({"driver": "snapppay", "is_installment": false})j")).installment);
        QVERIFY(!PaymentStatus::fromJson(parse(R"j({"status": "processing"})j")).isFinal());
    }

    void transferDetailsAreTrimmedAndOptional()
    {
        QVERIFY(!BankTransferInfo::fromJson(parse(R"j("card")j")));
        // Loose forms are accepted: 1 for true, and an amount as text with commas. A blank card
        // number becomes an empty optional, while the display form keeps its inner space and loses
        // the outer ones.
        const auto info = BankTransferInfo::fromJson(parse(
            R"j({"awaiting": 1, "card_number": "  ", "card_number_display": " 6037 9912 ", "amount": "1,250,000",
                "deadline": "2026-12-16T10:00:00Z", "window_hours": 24})j"));
        QVERIFY(info);
        QVERIFY(info->awaiting);
        QVERIFY(!info->cardNumber);
        QCOMPARE(info->cardNumberDisplay, std::optional<QString>(QStringLiteral("6037 9912")));
        QCOMPARE(info->amount.amount, 1250000);
        QVERIFY(info->deadline);
        const PlaceResult r = PlaceResult::fromJson(parse(R"j({"order_number": "KV-1", "payment_required": "1"})j"));
        QVERIFY(r.paymentRequired);
        // Payment can be required with no pay link present, so the flag alone does not allow a
        // caller to use the link.
        QVERIFY(!r.pay);
    }

    void thePlaceBodyKeepsTheServersOrder()
    {
        PlaceRequest r;
        r.addressId = 11;
        r.gatewayId = 1;
        r.methods = {{QStringLiteral("s1"), 2}};
        r.timeSlots = {{QStringLiteral("s1"), QStringLiteral("v")}};
        r.isGift = true;
        r.giftMessage = QStringLiteral("تولدت مبارک");
        r.needsInvoice = true;
        r.invoice.name = QStringLiteral("سارا");
        r.note = QStringLiteral(" زنگ نزنید ");
        QStringList keys;
        const JsonValue body = r.toJson();
        // The object is walked in insertion order, so the comparison below covers both the set of
        // keys and their sequence.
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"address_id", "shipping_methods", "time_slots", "gateway_id", "use_wallet", "is_gift",
                                    "gift_message", "needs_invoice", "invoice", "note", "terms"}));
        QCOMPARE(body["note"], " زنگ نزنید ");
        // An invoice field that was not filled in is left out, not sent empty.
        QVERIFY(!body["invoice"].contains("economic_code"));
        // In single slot form the value is sent bare as time_slot, without its group key. The gift
        // message is still set on the request, yet it is dropped once isGift is false.
        r.singleSlot = true;
        r.isGift = false;
        const JsonValue single = r.toJson();
        QCOMPARE(single["time_slot"], "v");
        QVERIFY(!single.contains("time_slots"));
        QVERIFY(!single.contains("gift_message"));
    }

    void addressTexts()
    {
        const Address a = Address::fromJson(parse(
            R"j({"province": {"id": 8, "name": "تهران"}, "province_id": 9, "city": {"name": "تهران"}, "address": "خیابان کارگر",
                "plaque": "", "unit": "3"})j"));
        // The id inside the province object wins over the separate province_id of 9.
        QCOMPARE(a.provinceId, std::optional<qint64>(8));
        // Province and city share a name and it appears once. The empty plaque is skipped, and
        // without a title of its own the address is shown by that place name.
        QCOMPARE(a.fullText(), QStringLiteral("تهران، خیابان کارگر، واحد 3"));
        QCOMPARE(a.displayTitle(), QStringLiteral("تهران"));
        const JsonValue body = Address::fromJson(parse(R"j({"province": 8})j")).toBody();
        // A province given as a bare number has no id to read, so the field is null. Unknown
        // values stay in the body as null, which keeps it at twelve keys.
        QVERIFY(body["province_id"].is_null());
        QVERIFY(body["lat"].is_null());
        QCOMPARE(body.size(), 12u);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // With the minimum or the maximum missing, the other stands alone; two equal values shrink
        // to one number.
        QTest::newRow("eta max only") << CheckoutTexts::eta(QVariant(), 3) << "۳ روز کاری";
        QTest::newRow("eta range") << CheckoutTexts::eta(2, 4) << "۲ تا ۴ روز کاری";
        QTest::newRow("eta same") << CheckoutTexts::eta(2, 2) << "۲ روز کاری";
        QTest::newRow("eta none") << CheckoutTexts::eta(QVariant(), QVariant()) << "";
        // 27 hours is 97200 seconds, which splits into one day and 03:00:00. Below a day the day
        // part is left out: 7140 seconds give 01:59:00.
        QTest::newRow("a day and three hours") << CheckoutTexts::remaining(27 * 3600) << "زمان باقی‌مانده: ۱ روز و ۰۳:۰۰:۰۰";
        QTest::newRow("under two hours") << CheckoutTexts::remaining(3600 + 59 * 60) << "زمان باقی‌مانده: ۰۱:۵۹:۰۰";
        // Amounts are held in rial and shown in toman, a tenth of that, so 1250000 reads as
        // 125,000. A zero second amount adds nothing to the text.
        QTest::newRow("wallet alone") << CheckoutTexts::walletSubtitle(Rial(1250000), Rial(0)) << "موجودی: ۱۲۵٬۰۰۰ تومان";
    }
    void texts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }
};

// Here too the class with Q_OBJECT lives in a .cpp file, so its moc output is included right
// after.
KELVARO_TEST(TestCheckoutModels)
#include "test_checkout_models.moc"
