// The readers and rules of the seller's money pages, from the values alone: money in
// rials or toman, the server's options, Jalali day ranges, a payout's steps and
// actions, the counts of a list's meta, signed amounts, the chips, the request's
// validation and the receipt's file name.
#include "kelvaro_test.h"

#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/fin_payout.h"
#include "features/seller/finance/finance_texts.h"
#include "core/utils/persian.h"
#include "features/seller/finance/payouts_view.h"

#include <QSet>

#include "test_metatypes.h"

// Feeds literal JSON and plain values to the finance readers and compares what comes back, with no
// window or server involved. Each slot ending in _data fills a table, and QtTest then runs the
// slot of the same name once per row. The column names and types in addColumn must match those in
// QFETCH, or the row cannot be read. The slots share no state, so their order does not matter.
class TestFinReaders : public QObject {
    Q_OBJECT
private slots:
    void money_data()
    {
        QTest::addColumn<JsonValue>("map");
        QTest::addColumn<qint64>("rials");
        // The separator is dropped and toman become rials by a factor of ten, so "1,250" gives
        // 1250 toman and then 12500 rials.
        QTest::newRow("toman text with separators") << JsonValue{{"amount_toman", "1,250"}} << qint64(12500);
        QTest::newRow("rials in Persian digits") << JsonValue{{"amount", "۱۲۵۰۰"}} << qint64(12500);
        // The plain key is already in rials and is not scaled. If the toman key were preferred,
        // this row would give 50 instead of 700.
        QTest::newRow("the plain key wins") << JsonValue{{"amount", 700}, {"amount_toman", 5}} << qint64(700);
        QTest::newRow("toman number") << JsonValue{{"amount_toman", 150000}} << qint64(1500000);
        QTest::newRow("neither key") << JsonValue{{"other", 5}} << qint64(0);
        // A null counts as absent, not as zero, so the reader goes on to the 3 toman and returns
        // 30 rials.
        QTest::newRow("null plain key falls to toman") << JsonValue{{"amount", nullptr}, {"amount_toman", 3}} << qint64(30);
    }
    void money()
    {
        QFETCH(JsonValue, map);
        QFETCH(qint64, rials);
        // Only "amount" is passed, so the reader itself must find the "_toman" form of the key.
        QCOMPARE(finMoney(map, "amount").amount, rials);
    }

    void options_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        // With no key, value or label present, the month serves as both the key and the label.
        QTest::newRow("month only") << JsonValue{{"month", "1403-01"}} << "1403-01" << "1403-01";
        // A null key does not stop the search: the number 5 is taken from "value", turned into
        // text, and used as the label too.
        QTest::newRow("null key, value 5") << JsonValue{{"key", nullptr}, {"value", 5}} << "5" << "5";
        QTest::newRow("key and label") << JsonValue{{"key", "paid"}, {"label", "واریز شده"}} << "paid" << "واریز شده";
        // An object with no known entry gives an option with empty texts, not an error.
        QTest::newRow("nothing") << JsonValue::object() << "" << "";
    }
    void options()
    {
        QFETCH(JsonValue, json);
        QFETCH(QString, key);
        QFETCH(QString, label);
        const FinOption o = FinOption::fromJson(json);
        QCOMPARE(o.key, key);
        QCOMPARE(o.label, label);
    }

    void optionLists()
    {
        // A single object is not accepted as a list of one; the result is empty.
        QVERIFY(FinOption::listOf(JsonValue{{"key", "a"}}).isEmpty());
        // Entries that are not objects are skipped, so 3 and "x" vanish and the four entries leave
        // two, in their original order.
        const QList<FinOption> list = FinOption::listOf(JsonValue::array({JsonValue{{"key", "a"}}, 3, "x", JsonValue{{"month", "b"}}}));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1).key, QStringLiteral("b"));
        // Equality covers the key and the label: the repeated pair collapses, while the same key
        // with label "B" stays, which leaves two.
        QSet<FinOption> set{FinOption{"a", "A"}, FinOption{"a", "A"}, FinOption{"a", "B"}};
        QCOMPARE(set.size(), 2);
    }

    void dateRanges()
    {
        // The range includes today, so seven days back from 5 Farvardin are five days of Farvardin
        // and the last two of Esfand.
        const JalaliDate today{1403, 1, 5};
        const FinDateRange week = FinDateRange::lastDays(7, today);
        // Esfand 1402 has 29 days.
        QCOMPARE(week.fromKey().value_or(QString()), QStringLiteral("1402-12-28"));
        QCOMPARE(week.toKey().value_or(QString()), QStringLiteral("1403-01-05"));
        QCOMPARE(week.label(), QStringLiteral("۱۴۰۲/۱۲/۲۸ تا ۱۴۰۳/۰۱/۰۵"));
        // One day means today alone, so both ends have the same key.
        QCOMPARE(FinDateRange::lastDays(1, today).fromKey(), week.toKey());

        // A missing end shows as "…" in the label and gives no key at all, rather than an empty
        // one.
        const FinDateRange startOnly{JalaliDate{1403, 2, 1}, std::nullopt};
        QCOMPARE(startOnly.label(), QStringLiteral("۱۴۰۳/۰۲/۰۱ تا …"));
        QVERIFY(!startOnly.toKey());
        const FinDateRange open;
        QCOMPARE(open.label(), FinanceTexts::allDates());
        QVERIFY(!open.fromKey() && !open.toKey());

        // Two ranges of the same days are one key, however they were made.
        QVERIFY(week == (FinDateRange{JalaliDate{1402, 12, 28}, JalaliDate{1403, 1, 5}}));
        // Equal ranges must hash alike, or a hashed container would treat them as two different
        // keys.
        QCOMPARE(qHash(week), qHash(FinDateRange{JalaliDate{1402, 12, 28}, JalaliDate{1403, 1, 5}}));
        // Both ranges span seven days but are one day apart, so the length alone must not make
        // them equal.
        QVERIFY(!(week == FinDateRange::lastDays(7, JalaliDate{1403, 1, 6})));
        QVERIFY(!(week == startOnly));
    }

    void today()
    {
        // 19 March 2024 20:31 UTC is 1403/01/01 00:01 in Tehran.
        QCOMPARE(finToday(QDateTime(QDate(2024, 3, 19), QTime(20, 31), Qt::UTC)), (JalaliDate{1403, 1, 1}));
        // Tehran is 3:30 ahead, so this is 23:59 there and still the last day of 1402. The Tehran
        // clock decides the day, not the UTC date, which is the same in both checks.
        QCOMPARE(finToday(QDateTime(QDate(2024, 3, 19), QTime(20, 29), Qt::UTC)), (JalaliDate{1402, 12, 29}));
        // The stamp uses the Gregorian date with padded parts: 9:05 becomes 0905, so stamps sort
        // by time as plain text.
        QCOMPARE(csvStamp(QDateTime(QDate(2025, 3, 21), QTime(9, 5))), QStringLiteral("20250321-0905"));
    }

    void fileNames()
    {
        // Nine Persian letters and spaces, each one "_".
        QCOMPARE(finCleanFileName(QStringLiteral("گزارش ماه.csv")), QStringLiteral("_________.csv"));
        QCOMPARE(finCleanFileName(QStringLiteral("report-sales-1403.csv")), QStringLiteral("report-sales-1403.csv"));
        // Slashes become "_" while dots stay, so a path collapses into one file name without any
        // separator.
        QCOMPARE(finCleanFileName(QStringLiteral("../x/y.csv")), QStringLiteral(".._x_y.csv"));
    }

    void steps_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("rejected");
        // A payout without a status stands at the first step, index 0, and not outside the steps.
        QTest::newRow("no status") << JsonValue{{"id", 1}} << 0 << false;
        QTest::newRow("approved") << JsonValue{{"status", "approved"}} << 1 << false;
        QTest::newRow("exported") << JsonValue{{"status", "exported"}} << 2 << false;
        QTest::newRow("paid") << JsonValue{{"status", "paid"}} << 3 << false;
        // Rejected and cancelled both have step -1, so the index cannot tell them apart; only
        // isRejected does.
        QTest::newRow("rejected") << JsonValue{{"status", "rejected"}} << -1 << true;
        QTest::newRow("cancelled") << JsonValue{{"status", "cancelled"}} << -1 << false;
    }
    void steps()
    {
        QFETCH(JsonValue, json);
        QFETCH(int, step);
        QFETCH(bool, rejected);
        const FinPayout p = FinPayout::fromJson(json);
        QCOMPARE(p.stepIndex(), step);
        QCOMPARE(p.isRejected(), rejected);
    }

    void actions_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("receipt");
        QTest::newRow("none") << JsonValue{{"id", 1}} << false << false;
        // Only an object with flags grants an action. A list that names "cancel" grants nothing.
        QTest::newRow("not an object") << JsonValue{{"actions", JsonValue::array({"cancel"})}} << false << false;
        QTest::newRow("cancel only") << JsonValue{{"actions", {{"cancel", true}}}} << true << false;
        QTest::newRow("receipt only") << JsonValue{{"actions", {{"receipt", true}, {"cancel", false}}}} << false << true;
    }
    void actions()
    {
        QFETCH(JsonValue, json);
        QFETCH(bool, cancel);
        QFETCH(bool, receipt);
        const FinPayout p = FinPayout::fromJson(json);
        QCOMPARE(p.canCancel, cancel);
        QCOMPARE(p.canReceipt, receipt);
    }

    void preview()
    {
        // The withdrawable amount comes only in toman and the debt only in rials, so one map
        // covers both ways of reading money: 150000 toman become 1500000 rials while 25000 stays
        // as it is.
        const FinPayoutPreview p = FinPayoutPreview::fromJson(
            JsonValue{{"withdrawable_toman", 150000}, {"iban", "IR06"}, {"in_debt", true}, {"debt", 25000}, {"permission", true}});
        QCOMPARE(p.withdrawable.amount, qint64(1500000));
        // "iban" that is not an object counts as an empty one.
        QVERIFY(!p.ibanMasked && !p.accountHolder && !p.ibanVerified);
        // Nothing in the map says that a request is allowed, so canRequest stays false even though
        // the permission is true.
        QVERIFY(p.inDebt && p.permission && !p.canRequest);
        QCOMPARE(p.debt.amount, qint64(25000));
        // The sheet carries the preview as the card's map and reads it back whole.
        const FinPayoutPreview back = PayoutRules::previewOf(PayoutRules::preview(p));
        QCOMPARE(back.withdrawable.amount, p.withdrawable.amount);
        QCOMPARE(back.debt.amount, p.debt.amount);
        QCOMPARE(back.permission, true);
    }

    void counts()
    {
        // The counts mix text, a number, Persian digits and an object, since the reader must cope
        // with each of them.
        const JsonValue counts{{"paid", "12"}, {"rejected", {{"n", 3}}}, {"requested", 4}, {"exported", "۷"}};
        QCOMPARE(finCount(counts, QStringLiteral("paid")), qint64(12));
        // An object cannot be read as a number and gives 0, the same as a missing key; the chips
        // below still treat the two differently.
        QCOMPARE(finCount(counts, QStringLiteral("rejected")), qint64(0));
        QCOMPARE(finCount(counts, QStringLiteral("requested")), qint64(4));
        QCOMPARE(finCount(counts, QStringLiteral("exported")), qint64(7));
        QCOMPARE(finCount(counts, QStringLiteral("missing")), qint64(0));
        // The chips: "همه" first, a count only where "counts" has an entry.
        const JsonValue meta{{"statuses", JsonValue::array({JsonValue{{"key", "paid"}, {"label", "واریز شده"}},
                                                            JsonValue{{"key", "approved"}, {"label", "تأیید شده"}},
                                                            JsonValue{{"key", "rejected"}, {"label", "رد شده"}}})},
                             {"counts", counts}};
        const QVariantList chips = PayoutRules::chips(meta, QStringLiteral("paid"));
        QStringList labels;
        for (const QVariant &c : chips)
            labels << c.toMap().value(QStringLiteral("label")).toString();
        // The presence of an entry decides whether a count is shown, and finCount decides its
        // value. "approved" has no entry and stays bare, while the unreadable entry of "rejected"
        // shows as zero.
        QCOMPARE(labels, (QStringList{FinanceTexts::all(), QStringLiteral("واریز شده (۱۲)"), QStringLiteral("تأیید شده"),
                                      QStringLiteral("رد شده (۰)")}));
        // The chip for all comes first, so the status "paid" is at index 1, and choosing it leaves
        // the first chip unselected.
        QVERIFY(chips.at(1).toMap().value(QStringLiteral("selected")).toBool());
        QVERIFY(!chips.at(0).toMap().value(QStringLiteral("selected")).toBool());
    }

    void amounts_data()
    {
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<int>("negative"); // -1 not given, 0 false, 1 true
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tone");
        // Zero has a tone of its own and carries no sign.
        QTest::newRow("zero") << qint64(0) << -1 << Rial().formatToman() << "zero";
        // Without a flag the amount's own sign decides. The text shows the absolute value after
        // the minus sign: 5000 rials are 500 toman.
        QTest::newRow("minus 5,000 rials") << qint64(-5000) << -1 << QStringLiteral("\u2212 ۵۰۰ تومان") << "negative";
        // A given flag outranks the sign of the amount, so a positive 5000 is still shown as
        // negative.
        QTest::newRow("a debit sent positive") << qint64(5000) << 1 << QStringLiteral("\u2212 ۵۰۰ تومان") << "negative";
        QTest::newRow("a credit") << qint64(12500) << -1 << QStringLiteral("+ ۱٬۲۵۰ تومان") << "positive";
    }
    void amounts()
    {
        QFETCH(qint64, rials);
        QFETCH(int, negative);
        QFETCH(QString, text);
        QFETCH(QString, tone);
        // The table holds a plain int, so -1 is turned into an empty optional here, which leaves
        // the decision to the amount's sign.
        const FinAmountText a = FinAmountText::of(Rial(rials), negative < 0 ? std::nullopt : std::optional<bool>(negative == 1));
        QCOMPARE(a.text, text);
        QCOMPARE(a.tone, tone);
    }
};

// Checks the rules behind the payout request and the payout cards: typed toman against limits in
// rials, the form that fills in the maximum, the receipt's file name and the steps drawn on a
// card.
class TestPayoutRules : public QObject {
    Q_OBJECT
private slots:
    void validation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("withdrawable");
        QTest::addColumn<QString>("message");
        const qint64 plenty = 100000000;
        // 49999 toman are 499990 rials, just 10 short of the minimum.
        QTest::newRow("below the minimum, Persian digits")
            << QStringLiteral("۴۹۹۹۹") << qint64(500000) << plenty << FinanceTexts::belowMinimum(Rial(500000).formatToman());
        // The minimum is inclusive: 50000 toman are exactly 500000 rials.
        QTest::newRow("the minimum itself") << QStringLiteral("50000") << qint64(500000) << plenty << QString();
        // 123456 toman are 1234560 rials, which fits; the remaining 7 rials are less than a toman
        // and cannot be typed.
        QTest::newRow("the whole withdrawable amount") << QStringLiteral("123456") << qint64(0) << qint64(1234567) << QString();
        // 123457 toman are 1234570 rials, 3 above what can be withdrawn.
        QTest::newRow("one toman more")
            << QStringLiteral("123457") << qint64(0) << qint64(1234567) << FinanceTexts::aboveWithdrawable(Rial(1234567).formatToman());
        QTest::newRow("empty") << QString() << qint64(0) << plenty << FinanceTexts::enterAmount();
        QTest::newRow("separators only") << QStringLiteral("٬ ,") << qint64(0) << plenty << FinanceTexts::enterAmount();
        // Zero is treated like no amount, so the prompt to enter one comes before the minimum is
        // checked.
        QTest::newRow("zero") << QStringLiteral("0") << qint64(500000) << plenty << FinanceTexts::enterAmount();
        QTest::newRow("Arabic-Indic digits with grouping") << QStringLiteral("٦٠٬٠٠٠") << qint64(500000) << plenty << QString();
    }
    void validation()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, minimum);
        QFETCH(qint64, withdrawable);
        QFETCH(QString, message);
        // The typed text is in toman and both limits are in rials. An empty message means that the
        // amount is accepted.
        QCOMPARE(PayoutRules::validate(PayoutRules::tomanOf(typed), Rial(minimum), Rial(withdrawable)), message);
        QVERIFY(FinanceTexts::aboveWithdrawable(QString()).startsWith(QStringLiteral("بیشتر از موجودی قابل برداشت (")));
    }

    void maximumFillsWholeToman()
    {
        PayoutRequestForm form;
        FinPayoutPreview p;
        p.withdrawable = Rial(1234567);
        form.setPreview(PayoutRules::preview(p));
        // The maximum is rounded down to whole toman; rounding up would fill in 1234570 rials,
        // which validation refuses. The amount line therefore shows 1234560, not the full 1234567.
        form.fillMaximum();
        QCOMPARE(form.text(), QStringLiteral("123456"));
        QCOMPARE(form.amountLine(), Rial(1234560).formatToman());
        // Text without digits gives an empty amount line, not a zero.
        form.setText(QStringLiteral("abc"));
        QCOMPARE(form.amountLine(), QString());
    }

    void receiptFileNames_data()
    {
        QTest::addColumn<JsonValue>("document");
        QTest::addColumn<QString>("name");
        // Without a usable receipt number the name falls back to the id passed in, here 42.
        QTest::newRow("no receipt number") << JsonValue{{"amount", 5}} << "payout-receipt-42";
        QTest::newRow("null receipt number") << JsonValue{{"receipt_number", nullptr}} << "payout-receipt-42";
        // Persian digits become ASCII ones, while the letters and hyphens of the number are kept.
        QTest::newRow("Persian digits") << JsonValue{{"receipt_number", "PR-۱۴۰۳-۵۵۱۲"}} << "payout-receipt-PR-1403-5512";
        QTest::newRow("a number") << JsonValue{{"receipt_number", 7781}} << "payout-receipt-7781";
    }
    void receiptFileNames()
    {
        QFETCH(JsonValue, document);
        QFETCH(QString, name);
        QCOMPARE(PayoutRules::receiptFileName(document, 42), name);
    }

    void cards_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("done");
        QTest::addColumn<bool>("rejected");
        // A rejected payout has step index -1, yet its first step is still drawn as done, unlike a
        // status outside the steps, which marks none.
        QTest::newRow("rejected") << "rejected" << QList<bool>{true, false, false, false} << true;
        QTest::newRow("outside the steps") << "on_hold" << QList<bool>{false, false, false, false} << false;
        // The step index is 2 and the steps up to and including it are done, so only the last one
        // is open.
        QTest::newRow("exported") << "exported" << QList<bool>{true, true, true, false} << false;
    }
    void cards()
    {
        QFETCH(QString, status);
        QFETCH(QList<bool>, done);
        QFETCH(bool, rejected);
        const QVariantMap row = PayoutRules::row(FinPayout::fromJson(
            JsonValue{{"id", 9}, {"status", status.toStdString()}, {"receipt_number", "PR-12"}, {"is_auto", true},
                      {"created_at_jalali", "1403/09/04"}, {"amount", 250000}}));
        QList<bool> shown;
        for (const QVariant &s : row.value(QStringLiteral("steps")).toList())
            shown << s.toMap().value(QStringLiteral("done")).toBool();
        QCOMPARE(shown, done);
        QCOMPARE(row.value(QStringLiteral("rejected")).toBool(), rejected);
        // The line joins the receipt number and the date, both in Persian digits, and ends with
        // the automatic payout text because "is_auto" is true.
        QCOMPARE(row.value(QStringLiteral("meta")).toString(),
                 Persian::ltr(QStringLiteral("PR-۱۲")) + QStringLiteral(" • ۱۴۰۳/۰۹/۰۴") + FinanceTexts::autoPayout());
        // Without a label the status word itself is shown.
        QCOMPARE(row.value(QStringLiteral("status")).toString(), status);
    }
};

KELVARO_TEST(TestFinReaders)
KELVARO_TEST(TestPayoutRules)
#include "test_fin_readers.moc"
