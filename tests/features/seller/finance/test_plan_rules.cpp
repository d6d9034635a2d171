// What the plans page, the purchase sheet and the plan payments show, from the values
// alone: the current plan's warning, the offer card of a free plan with a price, the
// methods offered and the one chosen first, and a history card's reference, method,
// title and the line of a payment without a reference.
#include "kelvaro_test.h"

#include "features/seller/finance/fin_plan.h"
#include "features/seller/finance/plans_view.h"
#include "core/utils/persian.h"

// Feeds hand-written JSON through the finance models' fromJson and compares what PlanRules makes
// of it, with no window, server or network involved. Rules with many input combinations are
// table-driven: Qt Test calls the slot whose name ends in _data first, then runs the matching slot
// once per row. The remaining slots build one or two values inline and check several outputs of
// the same card or sheet. Slots share no state, so they can run in any order, but a failed check
// ends its slot or row and leaves the later checks there unrun.
class TestPlanRules : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of the threshold: 7 days left still warns, 8 does not. A missing
    // days_left gives no warning while the plan is active, and a plan that is not active gets the
    // expired text whatever its days_left says.
    void currentPlanWarning_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("warning");
        QTest::newRow("active, 3 days") << R"({"name":"حرفه‌ای","active":true,"days_left":3})"
                                        << QStringLiteral("فقط ۳ روز از اعتبار پلن باقی مانده است.");
        QTest::newRow("active, 7 days") << R"({"name":"حرفه‌ای","active":true,"days_left":7})"
                                        << QStringLiteral("فقط ۷ روز از اعتبار پلن باقی مانده است.");
        QTest::newRow("active, 8 days") << R"({"name":"حرفه‌ای","active":true,"days_left":8})" << QString();
        QTest::newRow("active, no days") << R"({"name":"حرفه‌ای","active":true})" << QString();
        // The 3 days left are ignored here: being inactive outranks the countdown that the first
        // row shows for the same number.
        QTest::newRow("inactive, 3 days") << R"({"name":"حرفه‌ای","active":false,"days_left":3})"
                                          << QStringLiteral("پلن شما منقضی شده است؛ برای ادامهٔ فعالیت آن را تمدید کنید.");
        // A missing active flag counts as inactive, so the plan reads as expired.
        QTest::newRow("no active flag") << R"({"name":"پایه"})"
                                        << QStringLiteral("پلن شما منقضی شده است؛ برای ادامهٔ فعالیت آن را تمدید کنید.");
    }
    void currentPlanWarning()
    {
        QFETCH(QString, json);
        QFETCH(QString, warning);
        // Each row's text has to be parseable JSON, because the parse result is dereferenced on
        // the spot. FinCurrentPlan::fromJson gives an optional, and current() accepts it as it is,
        // empty or not.
        const QVariantMap card = PlanRules::current(FinCurrentPlan::fromJson(*Json::parse(json.toUtf8())));
        QCOMPARE(card.value(QStringLiteral("warning")).toString(), warning);
    }

    void currentPlanLines()
    {
        const QVariantMap card = PlanRules::current(FinCurrentPlan::fromJson(
            JsonValue{{"name", "حرفه‌ای"}, {"active", true}, {"expires_at_jalali", "1403/09/12"}, {"product_limit", 1200}}));
        // Only the digits change to Persian ones; the slashes and the order year, month, day stay
        // as sent.
        QCOMPARE(card.value(QStringLiteral("expiry")).toString(), QStringLiteral("اعتبار تا ۱۴۰۳/۰۹/۱۲"));
        // The thousands mark is the Arabic separator U+066C, not a comma, so 1200 has to come out
        // as ۱٬۲۰۰ to match.
        QCOMPARE(card.value(QStringLiteral("limit")).toString(), QStringLiteral("سقف محصولات: ۱٬۲۰۰"));
        // Not an object: no plan.
        QVERIFY(!FinCurrentPlan::fromJson(JsonValue("حرفه‌ای")).has_value());
        // Without a plan the card still carries a name to show, so the page needs no separate case
        // for an empty optional.
        QCOMPARE(PlanRules::current(std::nullopt).value(QStringLiteral("name")).toString(), QStringLiteral("بدون پلن"));
    }

    // A plan marked free but priced: the card says "رایگان" and activates; the sheet goes
    // by the price alone.
    void freePlanWithAPrice()
    {
        // is_free and price contradict each other on purpose: the checks below show which of the
        // two each text follows. product_limit is left out to get the unlimited text.
        const FinPlan plan = FinPlan::fromJson(JsonValue{{"id", 4}, {"name", "آزمایشی"}, {"is_free", true}, {"price", 50000},
                                                         {"period_days", 14}, {"commission_rate", 7.5}});
        const QVariantMap card = PlanRules::card(plan);
        QCOMPARE(card.value(QStringLiteral("price")).toString(), QStringLiteral("رایگان"));
        QCOMPARE(card.value(QStringLiteral("action")).toString(), QStringLiteral("فعال‌سازی"));
        QCOMPARE(card.value(QStringLiteral("period")).toString(), QStringLiteral("برای ۱۴ روز"));
        QCOMPARE(card.value(QStringLiteral("limit")).toString(), QStringLiteral("نامحدود"));
        // The percent sign comes first and the decimal mark is U+066B, so 7.5 becomes ٪۷٫۵.
        QCOMPARE(card.value(QStringLiteral("rate")).toString(), QStringLiteral("٪۷٫۵"));
        // The same plan whose card says free shows its 50000 rials in the sheet, and its button
        // asks for payment from the balance.
        QCOMPARE(PlanRules::sheetPrice(plan), Rial(50000).formatToman());
        QCOMPARE(PlanRules::buttonLabel(plan, QStringLiteral("wallet")), QStringLiteral("پرداخت از موجودی"));
        // The price read in toman.
        QCOMPARE(FinPlan::fromJson(JsonValue{{"price_toman", 5000}}).price.amount, 50000);
        // The copy changes nothing but the price, so the two different texts below come from the
        // zero and not from is_free, which is true in both plans.
        FinPlan zero = plan;
        zero.price = Rial(0);
        QCOMPARE(PlanRules::sheetPrice(zero), QStringLiteral("رایگان"));
        // With nothing to pay the method passed in has no effect on the label.
        QCOMPARE(PlanRules::buttonLabel(zero, QStringLiteral("gateway")), QStringLiteral("فعال‌سازی"));
        FinPlan current = plan;
        // Being the current plan turns both the card's action and the sheet's title into a
        // renewal, even though this plan is also marked free.
        current.isCurrent = true;
        QCOMPARE(PlanRules::card(current).value(QStringLiteral("action")).toString(), QStringLiteral("تمدید"));
        QCOMPARE(PlanRules::sheetTitle(current), QStringLiteral("تمدید آزمایشی"));
        QCOMPARE(PlanRules::sheetTitle(plan), QStringLiteral("خرید آزمایشی"));
    }

    // Each row gives the server's answer and whether the wallet covers the plan, then the methods
    // left, whether the wallet can be used and the method preselected. A usable wallet that is
    // offered comes first; otherwise the choice falls on the gateway if it is offered.
    void methodsAndTheFirstChoice_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("affordable");
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<bool>("walletUsable");
        QTest::addColumn<QString>("chosen");
        const QString both = QStringLiteral(R"("methods":[{"key":"gateway","label":"آنلاین"},{"key":"wallet","label":"کیف پول"}])");
        const QString gateways = QStringLiteral(R"("gateways":[{"id":1,"name":"زرین‌پال"}])");
        // Debt wins over affordability: the wallet stays in the list but cannot be used, so the
        // gateway is chosen.
        QTest::newRow("in debt") << "{" + both + "," + gateways + R"(,"wallet":{"in_debt":true}})" << true
                                 << QStringList{"gateway", "wallet"} << false << "gateway";
        QTest::newRow("affordable") << "{" + both + "," + gateways + "}" << true << QStringList{"gateway", "wallet"} << true
                                    << "wallet";
        QTest::newRow("not affordable") << "{" + both + "," + gateways + "}" << false << QStringList{"gateway", "wallet"}
                                        << false << "gateway";
        // The gateway method is dropped when no gateways are listed, and the wallet is then
        // preselected although it cannot be used, being the only method left.
        QTest::newRow("no gateways") << "{" + both + "}" << false << QStringList{"wallet"} << false << "wallet";
        // The gateway method survives an empty gateway list when it is the only one sent, so the
        // sheet is not left without methods. walletUsable is true all the same: it does not look
        // at whether the wallet is offered.
        QTest::newRow("only gateway, no gateways") << R"({"methods":[{"key":"gateway","label":"آنلاین"}]})" << true
                                                   << QStringList{"gateway"} << true << "gateway";
        // With no methods key both are assumed; the next row shows that the gateway is then still
        // dropped for want of gateways.
        QTest::newRow("none sent") << "{" + gateways + "}" << true << QStringList{"gateway", "wallet"} << true << "wallet";
        QTest::newRow("none sent, no gateways") << "{}" << true << QStringList{"wallet"} << true << "wallet";
    }
    void methodsAndTheFirstChoice()
    {
        QFETCH(QString, info);
        QFETCH(bool, affordable);
        QFETCH(QStringList, methods);
        QFETCH(bool, walletUsable);
        QFETCH(QString, chosen);
        const FinPlansInfo parsed = FinPlansInfo::fromJson(*Json::parse(info.toUtf8()));
        FinPlan plan;
        plan.walletAffordable = affordable;
        // The price is the same for all rows, so differences between them come only from the
        // parsed answer and walletAffordable.
        plan.price = Rial(4900000);
        // The keys are compared as a list, so their order counts as well: gateway before wallet.
        QStringList keys;
        for (const FinOption &o : PlanRules::methods(parsed))
            keys << o.key;
        QCOMPARE(keys, methods);
        QCOMPARE(PlanRules::walletUsable(parsed, plan), walletUsable);
        QCOMPARE(PlanRules::defaultMethod(parsed, plan), chosen);
    }

    void walletLine()
    {
        // The balance arrives in toman and is held in rials, ten to the toman: 4825000 becomes the
        // 48250000 expected below.
        FinPlansInfo info = FinPlansInfo::fromJson(JsonValue{{"wallet", {{"available_toman", 4825000}}}});
        FinPlan plan;
        plan.walletAffordable = true;
        QCOMPARE(PlanRules::walletLine(info, plan), QStringLiteral("موجودی قابل برداشت: ") + Rial(48250000).formatToman());
        plan.walletAffordable = false;
        QCOMPARE(PlanRules::walletLine(info, plan),
                 QStringLiteral("موجودی قابل برداشت: ") + Rial(48250000).formatToman() + QStringLiteral(" (کافی نیست)"));
        // walletAffordable is still false here, so this also shows that the debt text replaces the
        // whole line, balance and shortfall note included.
        info.inDebt = true;
        QCOMPARE(PlanRules::walletLine(info, plan), QStringLiteral("فروشگاه بدهکار است و خرید از موجودی ممکن نیست."));
    }

    void purchaseResult()
    {
        const FinPurchaseResult paid = FinPurchaseResult::fromJson(
            JsonValue{{"activated", false}, {"uuid", "0f5e7c1a-1111-4222-8333-444455556666"}, {"pay_url", "https://pay.example/x"}});
        QVERIFY(!paid.activated);
        QVERIFY(paid.payLink.has_value());
        QCOMPARE(paid.payLink->uuid, QStringLiteral("0f5e7c1a-1111-4222-8333-444455556666"));
        // A pay_url without a uuid gives no payLink at all, so callers get either a link with its
        // uuid or nothing.
        QVERIFY(!FinPurchaseResult::fromJson(JsonValue{{"activated", false}, {"pay_url", "https://pay.example/x"}}).payLink);
        // Activated without a current plan: the toast names the plan bought.
        FinPlan plan;
        plan.name = QStringLiteral("حرفه‌ای");
        const FinPurchaseResult bare = FinPurchaseResult::fromJson(JsonValue{{"activated", true}});
        QCOMPARE(PlanRules::activatedToast(bare, plan), QStringLiteral("پلن «حرفه‌ای» فعال شد."));
        // When the answer names a current plan, that name wins over the plan passed in.
        const FinPurchaseResult named = FinPurchaseResult::fromJson(JsonValue{{"activated", true}, {"current", {{"name", "سازمانی"}}}});
        QCOMPARE(PlanRules::activatedToast(named, plan), QStringLiteral("پلن «سازمانی» فعال شد."));
    }

    // A reference is trimmed before use, and blank counts as missing. The caption depends only on
    // whether the source is the wallet. noRef is true in just one row, the failed gateway payment;
    // a paid one or a wallet payment lacking a reference leaves it false.
    void historyCard_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("wallet");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("refCaption");
        QTest::addColumn<bool>("noRef");
        QTest::newRow("spaced reference")
            << R"({"source":"gateway","source_label":"پرداخت آنلاین","gateway":"زرین‌پال","plan_name":"حرفه‌ای","status":"success","ref_id":" 123456 "})"
            << "اشتراک «حرفه‌ای»" << false << "پرداخت آنلاین · زرین‌پال" << "123456" << "کد رهگیری" << false;
        // With no source the payment is treated as not from the wallet, and its method text is
        // empty.
        QTest::newRow("without source") << R"({"plan_name":"پایه","status":"success","ref_id":"77"})" << "اشتراک «پایه»" << false
                                        << "" << "77" << "کد رهگیری" << false;
        // A missing plan_name is filled with the word for subscription, which is why it appears
        // twice in the title.
        QTest::newRow("wallet") << R"({"source":"wallet","source_label":"کیف پول","status":"success","ref_id":"WTX-1"})"
                                << "اشتراک «اشتراک»" << true << "کیف پول" << "WTX-1" << "شناسهٔ تراکنش" << false;
        QTest::newRow("failed gateway without reference") << R"({"source":"gateway","status":"failed","ref_id":"  "})"
                                                          << "اشتراک «اشتراک»" << false << "" << "" << "کد رهگیری" << true;
        QTest::newRow("paid gateway without reference") << R"({"source":"gateway","status":"success"})" << "اشتراک «اشتراک»"
                                                        << false << "" << "" << "کد رهگیری" << false;
        QTest::newRow("wallet without reference") << R"({"source":"wallet","status":"failed"})" << "اشتراک «اشتراک»" << true
                                                  << "" << "" << "شناسهٔ تراکنش" << false;
    }
    void historyCard()
    {
        QFETCH(QString, json);
        QFETCH(QString, title);
        QFETCH(bool, wallet);
        QFETCH(QString, method);
        QFETCH(QString, ref);
        QFETCH(QString, refCaption);
        QFETCH(bool, noRef);
        const QVariantMap card = PlanRules::payment(FinPlanPayment::fromJson(*Json::parse(json.toUtf8())));
        QCOMPARE(card.value(QStringLiteral("title")).toString(), title);
        QCOMPARE(card.value(QStringLiteral("wallet")).toBool(), wallet);
        QCOMPARE(card.value(QStringLiteral("method")).toString(), method);
        QCOMPARE(card.value(QStringLiteral("ref")).toString(), ref);
        QCOMPARE(card.value(QStringLiteral("refCaption")).toString(), refCaption);
        QCOMPARE(card.value(QStringLiteral("noRef")).toBool(), noRef);
    }

    // Covers the display texts that the table above leaves out; the padded reference is trimmed
    // here too.
    void historyCardTexts()
    {
        const QVariantMap card = PlanRules::payment(FinPlanPayment::fromJson(
            JsonValue{{"amount", 4900000}, {"status", "success"}, {"status_label", ""}, {"ref_id", " 123456 "},
                      {"card_number", "6037-99**-****-4321"}, {"created_at_jalali", "1403/08/12 - 14:30"}}));
        // refShown has Persian digits, while ref in the table keeps the Latin ones. The expected
        // text goes through the same Persian::ltr, so this checks the digits and that the wrapping
        // is applied, not how ltr does it.
        QCOMPARE(card.value(QStringLiteral("refShown")).toString(), Persian::ltr(QStringLiteral("۱۲۳۴۵۶")));
        // Masking stars and hyphens pass through untouched; only the digits are converted.
        QCOMPARE(card.value(QStringLiteral("card")).toString(), Persian::ltr(QStringLiteral("۶۰۳۷-۹۹**-****-۴۳۲۱")));
        QCOMPARE(card.value(QStringLiteral("date")).toString(), QStringLiteral("۱۴۰۳/۰۸/۱۲ - ۱۴:۳۰"));
        // amount is taken as rials, unlike the toman keys used earlier, so 4900000 is not
        // multiplied.
        QCOMPARE(card.value(QStringLiteral("amount")).toString(), Rial(4900000).formatToman());
        // The chip falls back on the status key.
        QCOMPARE(card.value(QStringLiteral("chip")).toString(), QStringLiteral("success"));
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output is included after it, under this source
// file's own name; renaming the file means changing that include too.
KELVARO_TEST(TestPlanRules)
#include "test_plan_rules.moc"
