// The ads page on screen, offscreen, over the substitute server's sample shop: the
// tabs with the server's statuses and counts, the wallet in the subtitle, the buy
// button or the amber note, the card's figures, and a cancellation: the refund in the
// question, only that card spinning, the server's refund in the toast and the new
// balance in the subtitle. Pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set). Then the new-ad page: the seed and the first quote,
// a change that makes the quote stale at once (paying waits for the quote of the new
// request), the refusal for lack of money with its sheet, and the switched-off
// feature without a pay button.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/ad_texts.h"
#include "features/seller/marketing/ads_view.h"
#include "features/seller/marketing/new_ad_view.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kAdsSeller[] = "09120000002";

struct AdsPage : SampleScreen {
    AdsPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kAdsSeller), true);
        server.clearRequests();
    }
    SandboxJson &hooks() { return server.state()["seller"]["ads"][kAdsSeller]; }
    qint64 wallet() { return server.state()["seller"]["figures"][kAdsSeller]["balance"]["available"].get<qint64>(); }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("AdsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("adCard"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    QQuickItem *card(qint64 id) const
    {
        for (QQuickItem *c : shown(QStringLiteral("adCard")))
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    QQuickItem *part(qint64 id, const char *name) const
    {
        QQuickItem *c = card(id);
        return c ? c->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    QString subtitle() const { return item(QStringLiteral("adsScreen"))->property("subtitle").toString(); }
};
} // namespace

class TestAdsScreen : public QObject {
    Q_OBJECT
private slots:
    void rulesOfTheCard_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *json, const char *field, const char *expected) {
            QTest::newRow(name) << QByteArray(json) << QString::fromLatin1(field) << QString::fromUtf8(expected);
        };
        row("ctr 2.35", R"({"ctr":2.35})", "ctr", "٪۲٫۴");
        row("ctr 0", R"({})", "ctr", "٪۰");
        row("no product", R"({})", "name", "کالا");
        row("placement key without label", R"({"placement":"home"})", "placement", "home");
        row("refundable 0", R"({"refundable":0})", "cancelLabel", "لغو تبلیغ");
        row("refundable 50000 rials", R"({"refundable":50000})", "cancelLabel", "لغو و بازگشت ۵٬۰۰۰ تومان");
        row("no dates", R"({"days":3})", "dates", "");
        row("server's Jalali dates", R"({"start_date_jalali":"1403/01/05","end_date_jalali":"1403/01/11"})", "dates",
            "۱۴۰۳/۰۱/۰۵ تا ۱۴۰۳/۰۱/۱۱");
    }
    void rulesOfTheCard()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(AdRules::row(SellerAd::fromJson(*Json::parse(json))).value(field).toString(), expected);
    }

    void theQuestionsAndToastsOfACancel()
    {
        QCOMPARE(AdRules::cancelQuestion(SellerAd::fromJson(*Json::parse(R"({"refundable":0})"))), AdTexts::cancelNoRefund());
        QCOMPARE(AdRules::cancelQuestion(SellerAd::fromJson(*Json::parse(R"({"refundable":50000})"))),
                 QStringLiteral("با لغو، ۵٬۰۰۰ تومان بابت روزهای شروع‌نشده به کیف پول غرفه برمی‌گردد (روز جاری مصرف‌شده حساب می‌شود)."));
        QCOMPARE(AdRules::cancelledToast(SellerAd::fromJson(*Json::parse(R"({"refunded_now":0})"))), AdTexts::cancelled());
        QCOMPARE(AdRules::subtitle(*Json::parse(R"({"wallet":{"available_toman":12000}})")),
                 QStringLiteral("موجودی کیف پول: ۱۲٬۰۰۰ تومان"));
        QCOMPARE(AdRules::subtitle(JsonValue::object()), AdTexts::tagline());
        QVERIFY(AdRules::buyingOn(JsonValue::object()));
        QVERIFY(AdRules::buyingOn(*Json::parse(R"({"counts":{}})")));
        QVERIFY(!AdRules::buyingOn(*Json::parse(R"({"enabled":false})")));
    }

    void theListShowsTabsWalletAndCards()
    {
        AdsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/ads")).constFirst().sortedQuery(), QStringLiteral("page=1"));
        const QStringList tabs = f.texts(QStringLiteral("adTabLabel"));
        QVERIFY2(tabs.value(0).startsWith(QStringLiteral("همه")), qPrintable(tabs.join(u',')));
        QCOMPARE(tabs.size(), 7);
        QCOMPARE(f.subtitle(), AdTexts::walletSubtitle(Rial(f.wallet()).formatToman()));
        QVERIFY(f.visible(QStringLiteral("adBuy")));
        QVERIFY(!f.visible(QStringLiteral("adBuyingOff")));
        // The rejected ad: its reason and refund, no cancel button.
        QTRY_VERIFY(f.card(9007) || (QMetaObject::invokeMethod(f.item(QStringLiteral("pagedListItems")), "positionViewAtEnd"), false));
        QVERIFY(f.partShown(9007, "adReason"));
        QVERIFY(f.partShown(9007, "adRefunded"));
        QVERIFY(!f.partShown(9007, "adCancel"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void buyingOffHidesTheButtonAndShowsTheNote()
    {
        AdsPage f;
        f.hooks()["enabled"] = false;
        QVERIFY(f.open());
        QTRY_VERIFY(f.visible(QStringLiteral("adBuyingOff")));
        QVERIFY(!f.visible(QStringLiteral("adBuy")));
        QVERIFY(f.partShown(9012, "adCancel"));
    }

    void aCancelShowsTheRefundAndTheNewBalance()
    {
        AdsPage f;
        QVERIFY(f.open());
        QVERIFY(f.card(9012) && f.card(9011));
        const QVariantMap row = f.card(9012)->property("modelData").toMap();
        QVERIFY(row.value(QStringLiteral("cancelLabel")).toString().startsWith(QStringLiteral("لغو و بازگشت ")));
        f.server.script("POST", QStringLiteral("/seller/ads/9012/cancel"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(9012, "adCancel")));
        QVERIFY(f.waitShown(QStringLiteral("confirmTitle")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), AdTexts::cancelTitle());
        // The ad is the sample's active one: 7 days at 50,000 toman from two days ago,
        // today used: 4 days back.
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), AdTexts::cancelRefund(Rial(4 * 500000).formatToman()));
        const qint64 before = f.wallet();
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.partShown(9012, "adBusy"));
        QVERIFY(!f.partShown(9011, "adBusy"));
        QVERIFY(f.partShown(9011, "adCancel"));
        QVERIFY(f.server.requestsTo("POST", QStringLiteral("/seller/ads/9012/cancel")).constFirst().body.isEmpty());
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.toast(), AdTexts::cancelledRefund(Rial(4 * 500000).formatToman()));
        QTRY_COMPARE(f.subtitle(), AdTexts::walletSubtitle(Rial(before + 4 * 500000).formatToman()));
        QTRY_VERIFY(!f.partShown(9012, "adBusy"));
        QVERIFY(!f.partShown(9012, "adCancel"));
        QCOMPARE(f.part(9012, "adStatus")->property("label").toString(), AdTexts::tabCancelled());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        AdsPage f;
        QVERIFY(f.open(QSize(1280, 900)));
        f.pictures(QStringLiteral("ads"));
    }
};

KELVARO_TEST(TestAdsScreen)

namespace {
const char kNewAdSeller[] = "09120000002";

struct NewAdPage : SampleScreen {
    NewAdPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kNewAdSeller), true);
        server.state()["seller"]["ads"][kNewAdSeller]["today"] = "2024-03-20";
        server.clearRequests();
    }
    SandboxJson &hooks() { return server.state()["seller"]["ads"][kNewAdSeller]; }
    NewAdView *state() const { return qobject_cast<NewAdView *>(customer->find(QStringLiteral("newAdState"))); }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("NewAdScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("newAdScreen"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    int quotes() const { return int(server.requestsTo("POST", QStringLiteral("/seller/ads/quote")).size()); }
    // The quote debounce's time passes.
    void pass() { customer->clock().advance(std::chrono::milliseconds(350)); }
};
} // namespace

class TestNewAdScreen : public QObject {
    Q_OBJECT
private slots:
    void seedQuoteAndAStaleQuoteAfterAChange()
    {
        NewAdPage f;
        QVERIFY(f.open());
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("form"));
        // The first available placement; several products: none chosen, no quote.
        QCOMPARE(f.state()->request(), std::nullopt);
        QCOMPARE(f.state()->property("placements").toList().value(0).toMap().value(QStringLiteral("selected")).toBool(), true);
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        QCOMPARE(f.quotes(), 1);
        QCOMPARE(QString::fromUtf8(f.server.requestsTo("POST", QStringLiteral("/seller/ads/quote")).constLast().body),
                 QStringLiteral(R"({"placement":"category_top","product_id":42,"start_date":"2024-03-20","days":7})"));
        // A 7-day quote held back, the days set to 30 meanwhile: the old answer is not
        // the quote and paying waits for the 30-day one.
        f.server.script("POST", QStringLiteral("/seller/ads/quote"), SandboxResponse::fromRoutes().held());
        f.state()->setDays(8);
        f.pass();
        QVERIFY(!f.state()->payEnabled());
        QVERIFY(f.server.waitForHeld(1));
        f.state()->setDays(30);
        f.state()->setDays(29);
        f.state()->setDays(30);
        QVERIFY(!f.state()->payEnabled());
        QVERIFY(f.server.releaseOne());
        CustomerTestScope::settle(200);
        QVERIFY(!f.state()->payEnabled()); // the 8-day answer is not the quote
        f.pass();
        QTRY_COMPARE(f.quotes(), 3);
        QTRY_VERIFY(f.state()->payEnabled());
        QCOMPARE(f.state()->property("quote").toMap().value(QStringLiteral("cost")).toString(), Rial(30 * 500000).formatToman());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void aRefusalForLackOfMoneyShowsTheSheetAndQuotesAgain()
    {
        NewAdPage f;
        QVERIFY(f.open());
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("form"));
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        f.server.state()["seller"]["figures"][kNewAdSeller]["balance"]["available"] = 1000;
        f.state()->pay();
        QVERIFY(f.waitShown(QStringLiteral("confirmTitle")));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), QStringLiteral("موجودی کافی نیست"));
        QVERIFY(f.text(QStringLiteral("confirmMessage")).contains(Rial(7 * 500000).formatToman()));
        if (Screenshots::wanted())
            f.pictures(QStringLiteral("new-ad-short"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(f.state()->quoting());
        f.pass();
        QTRY_COMPARE(f.quotes(), 2);
        QTRY_VERIFY(!f.state()->quoting());
        QVERIFY(!f.state()->payEnabled());
        QVERIFY(f.visible(QStringLiteral("adShortNote")));
    }

    void aSwitchedOffFeatureHasNoPayButton()
    {
        NewAdPage f;
        f.hooks()["forbidden"] = true;
        QVERIFY(f.open());
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("disabled"));
        QTRY_VERIFY(f.visible(QStringLiteral("featureDisabledView")));
        QVERIFY(!f.visible(QStringLiteral("adPay")));
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        NewAdPage f;
        QVERIFY(f.open());
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("form"));
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        f.pictures(QStringLiteral("new-ad"));
    }
};

KELVARO_TEST(TestNewAdScreen)
#include "test_ads_screen.moc"
