// The ads page on screen, offscreen, over the substitute server's sample shop: the
// tabs with the server's statuses and counts, the wallet in the subtitle, the buy
// button or the amber note, the card's figures, and a cancellation: the refund in the
// question, only that card spinning, the server's refund in the toast and the new
// balance in the subtitle. Pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/ad_texts.h"
#include "features/seller/marketing/ads_view.h"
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
#include "test_ads_screen.moc"
