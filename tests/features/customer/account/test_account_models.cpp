// The account's records read from the server's JSON: the fallbacks and alternative
// keys that the screens depend on, and the rules derived from them.
#include "kelvaro_test.h"

#include "features/customer/account/address_models.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/models/account_texts.h"
#include "features/customer/account/models/order_models.h"
#include "shared/geo/geo_models.h"
#include "shared/geo/geo_provinces.h"
#include "shared/thread/support_models.h"

namespace {
// Takes a plain C string, which suits the inline literals below; the data-driven slots hold their
// JSON in a QString and call JsonValue::parse on its toStdString() instead.
JsonValue parse(const char *text)
{
    return JsonValue::parse(text);
}
} // namespace

// Qt Test runs the private slots of this class in order, and a slot named with the suffix _data
// supplies the rows for the slot of the same name. No slot leaves state for another, so cases can
// be added or moved freely.
class TestAccountModels : public QObject {
    Q_OBJECT
private slots:
    // The column names and types must match the QFETCH calls in addressReading(). That is why the
    // ids are written as long long literals: a plain int would not fit the qlonglong column. An id
    // of -1 stands for "no province id".
    void addressReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("fullText");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qlonglong>("provinceId");
        // There is no title here, so the city name serves as the title. It is the city and not the
        // province: the row with only a province name falls back to the general word instead.
        QTest::newRow("city equal to province once") << R"({"province":{"id":1,"name":"تهران"},"city":{"id":101,"name":"تهران"},"address":"خیابان آزادی","plaque":"۱۲","unit":"۳"})"
                                                     << "تهران، خیابان آزادی، پلاک ۱۲، واحد ۳" << "تهران" << 1LL;
        // An empty string and a null both drop the whole part, label included, so no bare "پلاک"
        // is left behind. The given title beats the city name.
        QTest::newRow("empty plaque and unit left out") << R"({"province":{"id":2,"name":"اصفهان"},"city":{"name":"کاشان"},"address":"کوچه بهار","plaque":"","unit":null,"title":"خانه"})"
                                                        << "اصفهان، کاشان، کوچه بهار" << "خانه" << 2LL;
        // The trailing separator is part of the expected text, so a change in how the parts are
        // joined shows up here. The id comes from province_id, because the object has none, and is
        // read from a string.
        QTest::newRow("only a province ends with the separator") << R"({"province":{"name":"فارس"},"province_id":"7"})" << "فارس، " << "آدرس" << 7LL;
        // With no names at all the full text is empty, without even a separator.
        QTest::newRow("the object's id wins") << R"({"province":{"id":8},"province_id":9})" << "" << "آدرس" << 8LL;
        // A number in place of the object gives neither an id nor a name.
        QTest::newRow("a bare province is ignored") << R"({"province":8})" << "" << "آدرس" << -1LL;
    }
    void addressReading()
    {
        QFETCH(QString, json);
        QFETCH(QString, fullText);
        QFETCH(QString, title);
        QFETCH(qlonglong, provinceId);
        const Address a = Address::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(a.fullText(), fullText);
        QCOMPARE(a.displayTitle(), title);
        // value_or turns a missing id into -1 so that one column can cover both cases.
        QCOMPARE(a.provinceId.value_or(-1), provinceId);
        if (provinceId == -1)
            QVERIFY(a.provinceName.isEmpty());
    }

    void addressBodyHasTwelveKeysWithNulls()
    {
        // The ids, the latitude and the default flag arrive as strings on purpose, to show that
        // they leave again as numbers and a boolean, while the postal code stays a string.
        const Address a = Address::fromJson(parse(R"({"id":5,"title":"کار","receiver_name":"مریم","receiver_mobile":"09120000001","city_id":"101","postal_code":"1434863111","address":"ونک","is_default":"true","lat":"35.7"})"));
        QVERIFY(a.isDefault);
        // The dumped text is compared as a whole, so the order of the keys matters as much as
        // their values. Missing fields are sent as null rather than left out, and the address's
        // own id is not part of the body.
        QCOMPARE(QString::fromStdString(a.toBody().dump()),
                 QStringLiteral(R"({"title":"کار","receiver_name":"مریم","receiver_mobile":"09120000001","province_id":null,"city_id":101,"postal_code":"1434863111","address":"ونک","plaque":null,"unit":null,"lat":35.7,"lng":null,"is_default":true})"));
    }

    void provincesKeepOnlyObjects()
    {
        // Of the four city entries "x" and 3 are dropped, leaving two, and the string id "102"
        // becomes a number. A province whose cities value is not a list is kept with no cities.
        const QList<GeoProvince> list = GeoProvincesController::read(parse(R"([{"id":1,"name":"تهران","cities":[{"id":101,"name":"تهران"},"x",3,{"id":"102","name":"ری"}]},"bad",{"id":2,"name":"قم","cities":"none"}])"), JsonValue::object());
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).cities.size(), 2);
        QCOMPARE(list.at(0).cities.at(1).id, 102);
        QVERIFY(list.at(1).cities.isEmpty());
        // An object at the top level yields an empty list; its items key is not searched.
        QVERIFY(GeoProvincesController::read(parse(R"({"items":[]})"), JsonValue::object()).isEmpty());
    }

    void orderLinesAndParcels()
    {
        // One order mixes good and malformed entries, so each check below depends on the counts
        // and values in this literal.
        const OrderDetail d = OrderDetail::fromJson(parse(R"({
            "number":"ZD-1","status":"delivered","status_label":"تحویل‌شده","items_preview":[{"url":"x/a.png"},"",5,"x/b.png"],
            "items":[{"id":1,"name":"کتاب","total":"۱۲۰٬۰۰۰"},{"id":2,"qty":"3","total":30000},{"id":3,"qty":0},"bad"],
            "parcels":[{"number":"P1","carrier":"پست","time_slot":{"label":"  "}},{"number":"P2","carrier":{"name":"پست"},"time_slot":" صبح "}],
            "time_slot":{"label":"  "},
            "actions":{"cancel":1,"return":"true","dispute":"yes"},
            "returns":[{"number":"R1"},"R2"],"disputes":[],"shipping_address":"تهران"})"));
        // A preview may be an object with a url or a bare link; the empty string and the number 5
        // are skipped.
        QCOMPARE(d.summary.previewImages.size(), 2);
        QCOMPARE(d.items.size(), 3);
        // A missing quantity means 1, but an explicit 0, as in the third line, stays 0.
        QCOMPARE(d.items.at(0).quantity, 1);
        QCOMPARE(d.items.at(1).quantity, 3);
        QCOMPARE(d.items.at(2).quantity, 0);
        // 120000, read from Persian digits with a separator, plus 30000, plus nothing for the line
        // without a total. The second line's total already covers its quantity of 3 and is not
        // multiplied.
        QCOMPARE(d.itemsTotal(), Rial(150000));
        QCOMPARE(d.parcels.at(0).carrier, d.parcels.at(1).carrier);
        // A parcel's blank slot label counts as no slot, and a parcel's slot text is trimmed. The
        // order's own time_slot is kept as sent, two spaces included.
        QVERIFY(!d.parcels.at(0).timeSlot);
        QCOMPARE(d.parcels.at(1).timeSlot, QStringLiteral("صبح"));
        QCOMPARE(d.timeSlot, QStringLiteral("  "));
        // The number 1 and the string "true" both allow an action; "yes" does not, and neither
        // does a missing key such as pay.
        QVERIFY(d.summary.actions.can(QStringLiteral("cancel")));
        QVERIFY(d.summary.actions.can(QStringLiteral("return")));
        QVERIFY(!d.summary.actions.can(QStringLiteral("dispute")));
        QVERIFY(!d.summary.actions.pay());
        // Only the object is counted; the bare string "R2" is not.
        QCOMPARE(d.returnsCount, 1);
        QCOMPARE(d.disputesCount, 0);
        // The address must be an object, so a plain string leaves it unset.
        QVERIFY(!d.shippingAddress);
        QVERIFY(!d.couponCode);
        QCOMPARE(d.couponDiscount, Rial(0));
    }

    void refundRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("note");
        // A failed payment does not count as paid, so there is no note, yet refundDestination()
        // still answers with the wallet.
        QTest::newRow("nothing paid") << R"({"payment_status":"unpaid","wallet_paid":0,"payments":[{"status":"failed"}]})" << AccountTexts::refundToWallet() << false;
        // Money taken from the wallet is enough for the note, even while the order is unpaid.
        QTest::newRow("part paid from the wallet") << R"({"payment_status":"unpaid","wallet_paid":50000})" << AccountTexts::refundToWallet() << true;
        QTest::newRow("paid by card") << R"({"payment_status":"paid","payment_method":"online"})" << AccountTexts::refundToWallet() << true;
        QTest::newRow("refund to SnappPay by type") << R"({"payment_method":"online","refund_to":{"type":"snapppay"},"payments":[{"status":"success"}]})"
                                                    << AccountTexts::refundToSnappPay() << true;
        // Without refund_to the driver of the successful payment decides the destination, and that
        // payment alone counts as money paid.
        QTest::newRow("successful SnappPay payment") << R"({"payments":[{"driver":"snapppay","status":"success"}]})" << AccountTexts::refundToSnappPay() << true;
        // The label is used word for word, ahead of the type.
        QTest::newRow("the server's label wins") << R"({"payment_status":"paid","refund_to":{"type":"card","label":"به کارت بانکی شما"}})" << "به کارت بانکی شما" << true;
    }
    void refundRules()
    {
        QFETCH(QString, json);
        QFETCH(QString, destination);
        QFETCH(bool, note);
        const OrderDetail d = OrderDetail::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(d.refundDestination(), destination);
        QCOMPARE(d.refundNote().has_value(), note);
        // The optional is read only after has_value() was compared, since a failed QCOMPARE
        // returns from the slot. The destination is placed mid-sentence, so its texts must read
        // well there.
        if (note)
            QCOMPARE(*d.refundNote(), QStringLiteral("مبلغ پرداختی ") + destination + QStringLiteral(" بازمی‌گردد."));
    }

    void ticketFlags_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reply");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("reopen");
        QTest::newRow("open") << R"({"status":"open"})" << true << true << false;
        // Without actions the status decides: an open ticket may be answered and closed, a
        // resolved or closed one only reopened.
        QTest::newRow("resolved without actions") << R"({"status":"resolved"})" << false << false << true;
        // Each key in actions overrides just its own flag; reopening still follows from the
        // status.
        QTest::newRow("resolved but may reply") << R"({"status":"resolved","actions":{"reply":true}})" << true << false << true;
        // A key that is present but null means false, while the absent reply key falls back to the
        // status.
        QTest::newRow("a null close forbids closing") << R"({"status":"open","actions":{"close":null}})" << true << false << false;
        QTest::newRow("actions not an object") << R"({"status":"closed","actions":[1]})" << false << false << true;
    }
    void ticketFlags()
    {
        QFETCH(QString, json);
        const Ticket t = Ticket::fromJson(JsonValue::parse(json.toStdString()));
        QTEST(t.mayReply, "reply");
        QTEST(t.mayClose, "close");
        QTEST(t.mayReopen, "reopen");
    }

    void ticketReading()
    {
        // The number falls back to the id written as text, and the order may be a bare string.
        const Ticket byValue = Ticket::fromJson(parse(R"({"id":42,"order":"ZD-9","seller":{"shop_name":"نیک‌نام"}})"));
        QCOMPARE(byValue.number, QStringLiteral("42"));
        QCOMPARE(byValue.orderNumber, QStringLiteral("ZD-9"));
        QCOMPARE(byValue.counterpartName, QStringLiteral("نیک‌نام"));
        QCOMPARE(byValue.priority, QStringLiteral("normal"));
        QCOMPARE(Ticket::fromJson(parse(R"({"number":"T1","id":5,"order":{"number":"ZD-8"}})")).orderNumber, QStringLiteral("ZD-8"));
        // Unlike the ticket's own number, the order number does not fall back to the order's id.
        QVERIFY(!Ticket::fromJson(parse(R"({"order":{"id":1}})")).orderNumber);
        QCOMPARE(Ticket::fromJson(parse(R"({"status":"open"})")).statusLabel, QStringLiteral("open"));

        // A null is_staff does not settle the question, so from_staff is consulted and its 1
        // counts as true.
        const TicketMessage m = TicketMessage::fromJson(parse(R"({"message":"سلام","is_staff":null,"from_staff":1,"user_name":"پشتیبان",
            "attachments":["x/doc.pdf","",{"url":"x/f","mime":"image/png"},{"url":"x/A.PNG"},{"url":"x/a.png?v=1"},7]})"));
        QCOMPARE(m.body, QStringLiteral("سلام"));
        QVERIFY(m.fromOtherParty);
        QCOMPARE(m.authorName, QStringLiteral("پشتیبان"));
        // Six entries are sent; the empty string and the number 7 are dropped.
        QCOMPARE(m.attachments.size(), 4);
        QVERIFY(m.attachments.at(0).isImage); // a bare link is taken as a picture
        QVERIFY(m.attachments.at(0).name.isEmpty());
        // This url has no extension, so the mime type alone makes it a picture.
        QVERIFY(m.attachments.at(1).isImage);
        // Without a mime type the extension at the end of the url decides, in either case.
        QVERIFY(m.attachments.at(2).isImage);
        QVERIFY(!m.attachments.at(3).isImage);

        // The seller area copies a parsed ticket with a few fields replaced.
        const Ticket copy(byValue.number, byValue.subject, byValue.department, byValue.departmentLabel, byValue.priority, byValue.status,
                          byValue.statusLabel, byValue.statusColor, byValue.orderNumber, QStringLiteral("مشتری"), {}, byValue.createdAt,
                          byValue.updatedAt, byValue.mayReply, byValue.mayClose, byValue.mayReopen);
        // The constructor takes its fields by position, and the order number stands right beside
        // the counterpart's name, so checking both catches a swapped pair.
        QCOMPARE(copy.counterpartName, QStringLiteral("مشتری"));
        QCOMPARE(copy.orderNumber, byValue.orderNumber);
    }

    void returnsAndDisputes()
    {
        // The item object's name beats item_name, and a missing quantity means 1.
        const ReturnRequest r = ReturnRequest::fromJson(parse(R"({"id":9,"order":{"number":"ZD-1"},"item":{"name":"کتاب"},"item_name":"دیگر","actions":{"escalate":1}})"));
        QCOMPARE(r.number, QStringLiteral("9"));
        QCOMPARE(r.orderNumber, QStringLiteral("ZD-1"));
        QCOMPARE(r.itemName, QStringLiteral("کتاب"));
        QVERIFY(!r.itemImage);
        QCOMPARE(r.quantity, 1);
        QVERIFY(r.mayEscalate);
        // A dispute takes its subject from title when no subject is sent, and accepts the seller
        // as a bare string.
        const Dispute d = Dispute::fromJson(parse(R"({"number":"D1","title":"کالای اشتباه","status":"resolved","parcel_number":"P1","seller":"فروشگاه"})"));
        QCOMPARE(d.subject, QStringLiteral("کالای اشتباه"));
        QCOMPARE(d.parcelNumber, QStringLiteral("P1"));
        QCOMPARE(d.sellerName, QStringLiteral("فروشگاه"));
        QVERIFY(!d.mayReply);
        QVERIFY(!d.mayClose);
    }

    void accountRecords()
    {
        const ProductAlert text = ProductAlert::fromJson(parse(R"({"type":"price_drop","target_price":0,"product":{"name":"گوشی","image":"x/p.png"}})"));
        QCOMPARE(text.imageUrl, QStringLiteral("x/p.png"));
        // A target price of 0 is a real value, distinct from the missing one checked further down.
        QCOMPARE(text.targetPrice, Rial(0));
        QCOMPARE(text.typeLabel(), AccountTexts::alertPriceDrop());
        const ProductAlert object = ProductAlert::fromJson(parse(R"({"type":"","product":{"image":{"url":"x/q.png"}}})"));
        QCOMPARE(object.imageUrl, QStringLiteral("x/q.png"));
        QVERIFY(!object.targetPrice);
        // An empty type gets the back-in-stock label.
        QCOMPARE(object.typeLabel(), AccountTexts::alertBackInStock());

        const AppNotification n = AppNotification::fromJson(parse(R"({"id":12,"target":{"type":"order"}})"));
        QCOMPARE(n.id, QStringLiteral("12"));
        QVERIFY(!n.targetId);
        QVERIFY(!n.isRead());
        // markRead() returns a new notification and leaves the constant n unread.
        QVERIFY(n.markRead().isRead());
        const AppNotification read = AppNotification::fromJson(parse(R"({"id":"a","read_at":"2024-05-01T10:00:00Z"})"));
        // Marking a read notification again keeps the first reading time.
        QCOMPARE(read.markRead().readAt, read.readAt);

        // The settings may come wrapped or bare with the same result, and switches that are not
        // sent default to on.
        const NotificationPrefs wrapped = NotificationPrefs::fromJson(parse(R"({"settings":{"orders":false}})"));
        QCOMPARE(wrapped, NotificationPrefs::fromJson(parse(R"({"orders":false})")));
        QVERIFY(!wrapped.orders && wrapped.promotions && wrapped.stockAlerts && wrapped.support);
        // In copyWith() nullopt keeps the current value, so only promotions changes and orders
        // stays false.
        QCOMPARE(QString::fromStdString(wrapped.copyWith(std::nullopt, false, std::nullopt, std::nullopt).toJson().dump()),
                 QStringLiteral(R"({"orders":false,"promotions":false,"stock_alerts":true,"support":true})"));

        // Numbers may arrive as strings. With no enabled or redeem key, points count as enabled
        // but cannot be redeemed.
        const PointsInfo points = PointsInfo::fromJson(parse(R"({"balance":"120","rules":{"expiry_days":"365"},"transactions":[{"amount":-50},{"points":0}]})"));
        QVERIFY(points.enabled);
        QVERIFY(!points.redeem.available);
        QCOMPARE(points.expiryDays(), 365);
        // The sign picks the title: -50 is spent, while 0 counts as earned. The value may be under
        // amount or points.
        QCOMPARE(points.transactions.at(0).title(), AccountTexts::pointsSpent());
        QCOMPARE(points.transactions.at(1).title(), AccountTexts::pointsEarned());
        const PointsRedeem redeem = PointsRedeem::fromJson(parse(R"({"available":true,"point_value":100})"));
        QCOMPARE(redeem.valueOf(0), Rial(0));
        // 120 points at 100 each give 12000.
        QCOMPARE(redeem.valueOf(120), Rial(12000));

        // Zero counts as a credit; only a negative amount, here in Persian digits, is a debit.
        QVERIFY(WalletTransaction::fromJson(parse(R"({"amount":0})")).isCredit());
        QVERIFY(!WalletTransaction::fromJson(parse(R"({"amount":"-۵۰٬۰۰۰"})")).isCredit());
        QCOMPARE(ReferralInvite::fromJson(parse(R"({"name":null})")).name, QStringLiteral("کاربر"));
        // Under needs, 1 enables the password way, and the absent code key leaves that way off
        // even though a code channel is given.
        const ReauthStatus reauth = ReauthStatus::fromJson(parse(R"({"reauthed":false,"needs":{"password":1},"code_channel":"email"})"));
        QVERIFY(reauth.passwordWay && !reauth.codeWay);
        QCOMPARE(reauth.codeChannel, QStringLiteral("email"));
    }
};
// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
KELVARO_TEST(TestAccountModels)
#include "test_account_models.moc"
