// How the shop reads a parcel from the server and the rules its screens apply: the
// tolerant fields, the actions' defaults, the carriers in both shapes, the running
// deadline and its chip text, and the ship and reject sheets' checks.
#include "kelvaro_test.h"

#include "features/seller/models/vendor_order.h"
#include "features/seller/orders/vendor_order_rules.h"
#include "features/seller/orders/vendor_order_texts.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {
// The text must be valid JSON, since the parse result is dereferenced unchecked. Any JSON value
// will do, not just an object: the carrier checks pass a list and a bare string.
JsonValue parsed(const QString &json)
{
    return *Json::parse(json.toUtf8());
}
} // namespace

// Needs neither server nor window: each slot builds its models from JSON literals, or passes plain
// values to the rules, and compares the results. QTest runs a slot once for each row of the
// function with the same name plus "_data".
class TestVendorOrderModel : public QObject {
    Q_OBJECT
private slots:
    // One parcel with many fields missing, null or of the wrong type: each must fall back on its
    // own without spoiling the others.
    void tolerantFields()
    {
        // The string among the items is dropped and the quantity sent as text is read as a number,
        // so without an "items_count" the count is 1 + 2 + 4 = 7. The null "note" gives way to
        // "seller_note", and a customer that is no object leaves both the customer and the name
        // empty.
        const VendorOrder o = VendorOrder::fromJson(parsed(QStringLiteral(R"({
            "number": "A-7", "status": "processing", "status_color": "",
            "items": [{"name": "الف", "quantity": 1}, "not an item", {"name": "ب", "quantity": "2"}, {"name": "پ", "quantity": 4}],
            "customer": "not an object", "seller_note": "بسته‌بندی کادویی", "note": null,
            "cod_due": "۱۲٬۰۰۰", "is_cod": "1", "accept_by": "2024-03-13"})")));
        QCOMPARE(o.statusLabel, QStringLiteral("processing")); // no label: the key itself
        QCOMPARE(o.statusColor, QStringLiteral("info"));       // empty colour: from the status table
        QCOMPARE(o.items.size(), 3);
        QCOMPARE(o.itemsCount, 7);
        QVERIFY(!o.customer);
        QVERIFY(!o.customerName);
        QCOMPARE(o.note, std::optional<QString>(QStringLiteral("بسته‌بندی کادویی")));
        // Persian digits and the Arabic thousands separator are both read: "۱۲٬۰۰۰" is 12000.
        QCOMPARE(o.codDue, Rial(12000));
        QVERIFY(o.collectsCash());
        // A bare day is Tehran's midnight: 20:30 UTC of the day before.
        QCOMPARE(*o.acceptBy, QDateTime(QDate(2024, 3, 12), QTime(20, 30), Qt::UTC));
        // There is no month 13: a date that can't be read leaves the field empty instead of
        // failing the whole parcel.
        QVERIFY(!VendorOrder::fromJson(parsed(QStringLiteral(R"({"accept_by": "2024-13-01"})"))).acceptBy);

        // A sent "items_count" wins over the sum of the items: "1,204" gives 1204, although the
        // single item, having no quantity, counts as 1.
        const VendorOrder counted = VendorOrder::fromJson(parsed(QStringLiteral(
            R"({"items_count": "1,204", "items": [{"name": "x"}], "customer": {"receiver_name": "سارا", "province": "تهران", "city": "تهران", "address": "خیابان آزادی", "plaque": "۱۲", "unit": "3", "postal_code": "123"}})")));
        QCOMPARE(counted.itemsCount, 1204);
        QCOMPARE(counted.items.first().quantity, 1);
        QCOMPARE(counted.customerName, std::optional<QString>(QStringLiteral("سارا")));
        // Province and city are both "تهران" and appear once. The digits stay as they were sent,
        // Persian in the plaque and Latin in the unit, and the postal code is left out.
        QCOMPARE(counted.customer->fullAddress(), QStringLiteral("تهران، خیابان آزادی، پلاک ۱۲، واحد 3"));
    }

    void archivedFlagFollowsTheTime_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("archived");
        // The time alone marks the parcel as archived; an explicit false in the next row outranks
        // the time.
        QTest::newRow("time only") << R"({"seller_archived_at": "2024-03-01T10:00:00Z"})" << true;
        QTest::newRow("false with a time") << R"({"seller_archived": false, "seller_archived_at": "2024-03-01T10:00:00Z"})" << false;
        QTest::newRow("neither") << R"({})" << false;
    }
    void archivedFlagFollowsTheTime()
    {
        QFETCH(QString, json);
        QFETCH(bool, archived);
        QCOMPARE(VendorOrder::fromJson(parsed(json)).sellerArchived, archived);
    }

    void actionDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("allowed"); // the flags that hold, in field order
        // Without a usable "actions" object only the two documents are allowed; every other action
        // has to be granted by the server. A list in its place counts as missing.
        QTest::newRow("missing") << R"({})" << "packingSlip,invoice";
        QTest::newRow("not an object") << R"({"actions": ["accept"]})" << "packingSlip,invoice";
        QTest::newRow("accept as text") << R"({"actions": {"accept": "1"}})" << "accept,packingSlip,invoice";
        // The documents' default gives way to an explicit refusal, whether it is sent as false or
        // as 0.
        QTest::newRow("documents refused") << R"({"actions": {"ship": true, "invoice": false, "packing_slip": 0}})" << "ship";
        // "TRUE" is accepted in capitals, but "yes" is no known flag, so "deliver" keeps its
        // default of false.
        QTest::newRow("yes is not a flag") << R"({"actions": {"deliver": "yes", "archive": "TRUE"}})" << "packingSlip,invoice,archive";
    }
    void actionDefaults()
    {
        QFETCH(QString, json);
        QFETCH(QString, allowed);
        const VendorOrderActions a = VendorOrder::fromJson(parsed(json)).actions;
        QStringList on;
        // The order of this list decides the joined text, so the expected strings must name the
        // flags in the same order: "archive" comes after "invoice".
        const QList<QPair<const char *, bool>> flags = {{"accept", a.accept},   {"reject", a.reject},
                                                        {"ship", a.ship},       {"deliver", a.deliver},
                                                        {"packingSlip", a.packingSlip}, {"invoice", a.invoice},
                                                        {"archive", a.archive}, {"unarchive", a.unarchive}};
        for (const auto &flag : flags)
            if (flag.second)
                on << QLatin1String(flag.first);
        QCOMPARE(on.join(QLatin1Char(',')), allowed);
    }

    void carriersInBothShapes()
    {
        // In the object shape each key is the code and its value the name, and the order sent is
        // kept: "post" stays ahead of "courier". With no flag in this shape, whether a tracking
        // code is needed follows from the code: yes for "post", no for "courier".
        const QList<ShipCarrier> fromObject =
            ShipCarrier::listFromJson(parsed(QStringLiteral(R"({"post": "پست", "courier": "پیک فروشگاه"})")));
        QCOMPARE(fromObject.size(), 2);
        QCOMPARE(fromObject.at(0).code, QStringLiteral("post"));
        QVERIFY(fromObject.at(0).trackingRequired);
        QCOMPARE(fromObject.at(1).name, QStringLiteral("پیک فروشگاه"));
        QVERIFY(!fromObject.at(1).trackingRequired);

        // In the list shape "key" and "label" work as well as "code" and "name", a missing name is
        // filled with the code, and the number 5 is skipped, leaving 3 of 4 entries. A sent
        // "tracking_required" overrides the code's own default, so here "courier" needs a tracking
        // code.
        const QList<ShipCarrier> fromList = ShipCarrier::listFromJson(parsed(QStringLiteral(
            R"([{"key": "other", "label": "سایر"}, 5, {"code": "chapar"}, {"code": "courier", "tracking_required": true}])")));
        QCOMPARE(fromList.size(), 3);
        QCOMPARE(fromList.at(0).code, QStringLiteral("other"));
        QVERIFY(!fromList.at(0).trackingRequired);
        QCOMPARE(fromList.at(1).name, QStringLiteral("chapar"));
        QVERIFY(fromList.at(1).trackingRequired);
        QVERIFY(fromList.at(2).trackingRequired);
        // A value that is neither an object nor a list gives no carriers at all.
        QVERIFY(ShipCarrier::listFromJson(parsed(QStringLiteral("\"post\""))).isEmpty());
    }

    void activeDeadlineAndItsLabel_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("deadline"); // "accept", "ship" or ""
        QTest::addColumn<QString>("label");
        const QString accept = VendorOrderTexts::acceptDeadline();
        const QString ship = VendorOrderTexts::shipDeadline();
        QTest::newRow("awaiting with both") << R"({"status": "awaiting_acceptance", "accept_by": "2024-03-02T10:00:00Z", "ship_by": "2024-03-04T10:00:00Z"})" << "accept" << accept;
        // With no accept-by to run against, the ship-by takes over, and the label changes with it.
        QTest::newRow("awaiting without accept-by") << R"({"status": "awaiting_acceptance", "ship_by": "2024-03-04T10:00:00Z"})" << "ship" << ship;
        QTest::newRow("processing") << R"({"status": "processing", "accept_by": "2024-03-02T10:00:00Z", "ship_by": "2024-03-04T10:00:00Z"})" << "ship" << ship;
        // Once shipped, a parcel has no running deadline even though its ship-by is still sent;
        // the label falls back to the shipping one regardless.
        QTest::newRow("shipped") << R"({"status": "shipped", "ship_by": "2024-03-04T10:00:00Z"})" << "" << ship;
        QTest::newRow("cancelled") << R"({"status": "cancelled", "accept_by": "2024-03-02T10:00:00Z"})" << "" << ship;
    }
    void activeDeadlineAndItsLabel()
    {
        QFETCH(QString, json);
        QFETCH(QString, deadline);
        QFETCH(QString, label);
        const VendorOrder o = VendorOrder::fromJson(parsed(json));
        // The expected value is the parcel's own parsed field, so these rows test which deadline
        // is chosen and not how dates are read. An empty name stands for no deadline.
        const std::optional<QDateTime> expected = deadline == u"accept" ? o.acceptBy : deadline == u"ship" ? o.shipBy : std::nullopt;
        QCOMPARE(o.activeDeadline(), expected);
        QCOMPARE(o.deadlineLabel(), label);
        QCOMPARE(VendorOrderRules::row(o).value(QStringLiteral("hasDeadline")).toBool(), !deadline.isEmpty());
    }

    void deadlineChipText_data()
    {
        QTest::addColumn<qint64>("remainingMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urgent");
        // The column is qint64 and QTest demands the exact type, hence the casts; a plain int
        // would abort the run. 59 minutes is urgent and a full hour is not.
        QTest::newRow("59 minutes") << qint64(59 * 60000) << QStringLiteral("۰۰:۵۹:۰۰") << true;
        QTest::newRow("an hour") << qint64(3600000) << QStringLiteral("۰۱:۰۰:۰۰") << false;
        QTest::newRow("3 hours 5 seconds") << qint64(3 * 3600000 + 5000) << QStringLiteral("۰۳:۰۰:۰۵") << false;
        // 53 hours 59 minutes is 2 days (48 hours) and 5 hours 59 minutes; from days on, the text
        // drops the minutes instead of rounding up to 6 hours.
        QTest::newRow("2 days 5 hours") << qint64((53 * 60 + 59) * 60000) << QStringLiteral("۲ روز و ۵ ساعت") << false;
        // Exactly zero already counts as passed, and a passed deadline is still urgent.
        QTest::newRow("passed") << qint64(0) << QStringLiteral("مهلت گذشته") << true;
    }
    void deadlineChipText()
    {
        QFETCH(qint64, remainingMs);
        QFETCH(QString, text);
        QFETCH(bool, urgent);
        const std::chrono::milliseconds left(remainingMs);
        QCOMPARE(VendorOrderRules::deadlineText(left), text);
        QCOMPARE(VendorOrderRules::deadlineUrgent(left), urgent);
    }

    void tileLines()
    {
        // Marked as cash on delivery but with 0 due, to show that the flag alone is not enough for
        // a chip.
        const VendorOrder o = VendorOrder::fromJson(parsed(QStringLiteral(R"({
            "number": "KLV-12-1", "is_cod": true, "cod_due": 0, "seller_amount_total": 1234560,
            "items": [{"name": "ماگ", "quantity": 1}, {"name": "دفتر", "quantity": 3}]})")));
        // A quantity of 1 is not written out; only larger ones get the multiplication sign and
        // Persian digits.
        QCOMPARE(VendorOrderRules::itemsLine(o.items), QStringLiteral("ماگ، دفتر ×۳"));
        const QVariantMap row = VendorOrderRules::row(o);
        QCOMPARE(row.value(QStringLiteral("codText")).toString(), QString()); // nothing to collect: no chip
        // Both sides use the same formatter, so this checks that the share comes from
        // "seller_amount_total", not how an amount is written.
        QCOMPARE(row.value(QStringLiteral("share")).toString(), Rial(1234560).formatToman());
        // Spaces and dashes are removed and Persian digits become Latin ones, leaving plain digits
        // to dial.
        QCOMPARE(VendorOrderRules::dialNumber(QStringLiteral("۰۹۱۲ ۱۲۳-۴۵۶۷")), QStringLiteral("09121234567"));
    }

    void theItemsCardSummary()
    {
        // Joins the keys of the summary rows, so that one comparison covers both which rows are
        // present and their order.
        const auto keys = [](const QString &json) {
            QStringList out;
            for (const QVariant &row : VendorOrderRules::detail(VendorOrder::fromJson(parsed(json))).value(QStringLiteral("summary")).toList())
                out << row.toMap().value(QStringLiteral("key")).toString();
            return out.join(QLatin1Char(','));
        };
        // Items total, commission and the seller's share have rows even when the server sends no
        // amount for them; discount, shipping and refund appear here only when sent, each at its
        // fixed place.
        QCOMPARE(keys(QStringLiteral(R"({"items_total": 100})")), QStringLiteral("itemsTotal,commission,sellerShare"));
        QCOMPARE(keys(QStringLiteral(R"({"discount_total": 5, "shipping_total": 7, "refunded_total": 9})")),
                 QStringLiteral("itemsTotal,discount,shipping,commission,refunded,sellerShare"));
        const QVariantList rows = VendorOrderRules::detail(VendorOrder::fromJson(parsed(QStringLiteral(R"({"discount_total": 50})")))).value(QStringLiteral("summary")).toList();
        // Row 1 is the discount, right after the items total. Its text starts with a right-to-left
        // mark (U+200F) and a true minus sign (U+2212), not a hyphen, while the amount itself is
        // formatted as positive.
        QCOMPARE(rows.at(1).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("\u200F\u2212 ") + Rial(50).formatToman());
    }

    void shipSheetChecks_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("outcome"); // "ok:<code>|<link>", "codeError" or "warning"
        // Blanks are trimmed before the check, so three spaces count as no code.
        QTest::newRow("required and missing") << true << "   " << "" << "codeError";
        QTest::newRow("optional and missing") << false << "" << "" << "ok:|";
        QTest::newRow("persian digits made latin") << true << " ۱۲۳۴۵۶ " << "" << "ok:123456|";
        QTest::newRow("link without scheme") << false << "" << "tracking.post.ir/1" << "warning";
        QTest::newRow("scheme in capitals") << false << "" << "HTTPS://tracking.post.ir/1" << "warning";
        QTest::newRow("link kept") << true << "ab-9" << " https://tracking.post.ir/?id=9 " << "ok:ab-9|https://tracking.post.ir/?id=9";
    }
    void shipSheetChecks()
    {
        QFETCH(bool, required);
        QFETCH(QString, code);
        QFETCH(QString, link);
        QFETCH(QString, outcome);
        // The note goes in with a blank on each side; the accepted result must hold it trimmed.
        const QVariantMap r = VendorOrderRules::checkShipment(required, code, link, QStringLiteral(" یادداشت "));
        if (outcome == u"codeError") {
            QCOMPARE(r.value(QStringLiteral("codeError")).toString(), VendorOrderTexts::trackingRequired());
        } else if (outcome == u"warning") {
            QCOMPARE(r.value(QStringLiteral("warning")).toString(), VendorOrderTexts::linkScheme());
        } else {
            QVERIFY(r.value(QStringLiteral("ok")).toBool());
            // Code and link are joined in the form the rows use: "ok:123456|" is a code without a
            // link, "ok:|" neither.
            QCOMPARE(QStringLiteral("ok:") + r.value(QStringLiteral("trackingCode")).toString() + QLatin1Char('|')
                         + r.value(QStringLiteral("trackingUrl")).toString(),
                     outcome);
            QCOMPARE(r.value(QStringLiteral("note")).toString(), QStringLiteral("یادداشت"));
        }
    }

    void rejectNeedsANoteOnlyForOther()
    {
        // A note of blanks alone counts as none, so the reason "other" is held back with a
        // warning.
        QCOMPARE(VendorOrderRules::checkRejection(QStringLiteral("other"), QStringLiteral("   ")).value(QStringLiteral("warning")).toString(),
                 VendorOrderTexts::otherNeedsNote());
        // Any other reason passes without a note, here even a null string, and comes back
        // unchanged.
        const QVariantMap sent = VendorOrderRules::checkRejection(QStringLiteral("damaged"), QString());
        QVERIFY(sent.value(QStringLiteral("ok")).toBool());
        QCOMPARE(sent.value(QStringLiteral("reason")).toString(), QStringLiteral("damaged"));
    }

    void shipSheetStartsWithTheOrdersCarrier()
    {
        const QList<ShipCarrier> defaults = ShipCarrier::defaults();
        // The count is pinned, so adding or removing a default carrier means updating this line.
        QCOMPARE(defaults.size(), 4);
        QCOMPARE(VendorOrderRules::initialCarrier(defaults, QStringLiteral("courier")), QStringLiteral("courier"));
        // "chapar" is not among the defaults, so the sheet falls back to "post", the same as for
        // an order with no carrier.
        QCOMPARE(VendorOrderRules::initialCarrier(defaults, QStringLiteral("chapar")), QStringLiteral("post"));
        QCOMPARE(VendorOrderRules::initialCarrier(defaults, std::nullopt), QStringLiteral("post"));
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it; without
// that the Q_OBJECT members would be missing at link time.
KELVARO_TEST(TestVendorOrderModel)
#include "test_vendor_order_model.moc"
