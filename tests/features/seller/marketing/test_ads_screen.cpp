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
#include "core/router/router.h"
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

// The app's services are supplied before the sign-in, and the requests are cleared last, so that
// the first request a test finds was sent by the page and not by the setup.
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
    // Waits for a first card and then for the window to come to rest, because a click aimed at an
    // item that is still moving could miss it. The steps are joined with &&, so the first failure
    // ends the wait and gives false.
    bool open(QSize size = QSize(1280, 900))
    {
        return show("AdsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("adCard"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // Finds a card by the id in its model data, among the cards shown now, and gives null when
    // there is none. Tests look it up again at each step instead of keeping the pointer, since a
    // list may replace its items when its rows change.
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
    // False has three causes: no such card, no such part in it, or a part that is hidden. A check
    // that something is not shown therefore proves little unless the card itself is known to be
    // there.
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    // The item is not checked for null, so this may only be called once open() has succeeded.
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
        // The rate is shown with at most one decimal, so 2.35 becomes 2.4, in Persian digits with
        // the Persian decimal sign. A missing rate counts as 0 and is written without decimals.
        row("ctr 2.35", R"({"ctr":2.35})", "ctr", "٪۲٫۴");
        row("ctr 0", R"({})", "ctr", "٪۰");
        row("no product", R"({})", "name", "کالا");
        row("placement key without label", R"({"placement":"home"})", "placement", "home");
        row("refundable 0", R"({"refundable":0})", "cancelLabel", "لغو تبلیغ");
        // The label is in toman: 50,000 rials are 5,000 toman. With nothing to refund, as in the
        // row before, the label promises no money.
        row("refundable 50000 rials", R"({"refundable":50000})", "cancelLabel", "لغو و بازگشت ۵٬۰۰۰ تومان");
        // A number of days alone gives no date text. The next row shows that the server's Jalali
        // dates are taken as they are, with only their digits changed to Persian ones.
        row("no dates", R"({"days":3})", "dates", "");
        row("server's Jalali dates", R"({"start_date_jalali":"1403/01/05","end_date_jalali":"1403/01/11"})", "dates",
            "۱۴۰۳/۰۱/۰۵ تا ۱۴۰۳/۰۱/۱۱");
    }
    // `field` is a key in the map that is built for the card. A key that is missing there also
    // reads as an empty text, so a row expecting "" cannot tell the two apart.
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
        // Here the wallet comes in toman and is shown as the same 12,000, after its way through
        // rials. Without a wallet the subtitle falls back to the tagline and does not claim a
        // balance of 0.
        QCOMPARE(AdRules::subtitle(*Json::parse(R"({"wallet":{"available_toman":12000}})")),
                 QStringLiteral("موجودی کیف پول: ۱۲٬۰۰۰ تومان"));
        QCOMPARE(AdRules::subtitle(JsonValue::object()), AdTexts::tagline());
        // Buying counts as on until the server says otherwise: an empty meta, as before the first
        // answer, and a meta without the field both leave the button. Only an explicit false takes
        // it away.
        QVERIFY(AdRules::buyingOn(JsonValue::object()));
        QVERIFY(AdRules::buyingOn(*Json::parse(R"({"counts":{}})")));
        QVERIFY(!AdRules::buyingOn(*Json::parse(R"({"enabled":false})")));
    }

    void theListShowsTabsWalletAndCards()
    {
        AdsPage f;
        QVERIFY(f.open());
        // The first tab lists every ad, so its request has a page but no status.
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/ads")).constFirst().sortedQuery(), QStringLiteral("page=1"));
        const QStringList tabs = f.texts(QStringLiteral("adTabLabel"));
        QVERIFY2(tabs.value(0).startsWith(QStringLiteral("همه")), qPrintable(tabs.join(u',')));
        QCOMPARE(tabs.size(), 7);
        QCOMPARE(f.subtitle(), AdTexts::walletSubtitle(Rial(f.wallet()).formatToman()));
        QVERIFY(f.visible(QStringLiteral("adBuy")));
        QVERIFY(!f.visible(QStringLiteral("adBuyingOff")));
        // The rejected ad: its reason and refund, no cancel button.
        QTRY_VERIFY(f.card(9007) || (QMetaObject::invokeMethod(f.item(QStringLiteral("pagedListItems")), "positionViewAtEnd"), false));
        // The wait above scrolls the list to its end after each failed try, because a card far
        // down may not have been created yet. Only with the card present does the check for no
        // cancel button mean anything.
        QVERIFY(f.partShown(9007, "adReason"));
        QVERIFY(f.partShown(9007, "adRefunded"));
        QVERIFY(!f.partShown(9007, "adCancel"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void buyingOffHidesTheButtonAndShowsTheNote()
    {
        AdsPage f;
        // Set before the page opens, so that the first list answer already says that buying is
        // off.
        f.hooks()["enabled"] = false;
        QVERIFY(f.open());
        QTRY_VERIFY(f.visible(QStringLiteral("adBuyingOff")));
        QVERIFY(!f.visible(QStringLiteral("adBuy")));
        // Switching buying off leaves the ads that are already bought alone: they can still be
        // cancelled.
        QVERIFY(f.partShown(9012, "adCancel"));
    }

    void aCancelShowsTheRefundAndTheNewBalance()
    {
        AdsPage f;
        QVERIFY(f.open());
        // Both cards have to exist here. The later checks that 9011 is not busy would otherwise
        // also pass for a card that is missing.
        QVERIFY(f.card(9012) && f.card(9011));
        const QVariantMap row = f.card(9012)->property("modelData").toMap();
        QVERIFY(row.value(QStringLiteral("cancelLabel")).toString().startsWith(QStringLiteral("لغو و بازگشت ")));
        // The normal route still makes the answer, but it is held until releaseOne(). That keeps
        // the request open for as long as the busy state is being checked; without it the answer
        // could arrive first. It must be set before the cancellation is confirmed.
        f.server.script("POST", QStringLiteral("/seller/ads/9012/cancel"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(9012, "adCancel")));
        QVERIFY(f.waitShown(QStringLiteral("confirmTitle")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), AdTexts::cancelTitle());
        QCOMPARE(f.item(QStringLiteral("cancelButton"))->property("label").toString(), AdTexts::cancelBack());
        // The ad is the sample's active one: 7 days at 50,000 toman from two days ago,
        // today used: 4 days back.
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), AdTexts::cancelRefund(Rial(4 * 500000).formatToman()));
        // Read before the confirmation, since the server's state changes with the cancellation and
        // the new subtitle is compared with the old balance plus the refund.
        const qint64 before = f.wallet();
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.partShown(9012, "adBusy"));
        QVERIFY(!f.partShown(9011, "adBusy"));
        QVERIFY(f.partShown(9011, "adCancel"));
        QVERIFY(f.server.requestsTo("POST", QStringLiteral("/seller/ads/9012/cancel")).constFirst().body.isEmpty());
        QVERIFY(f.server.releaseOne());
        // The toast, the subtitle and the spinner change at their own moments after the release,
        // so each is polled for. The checks on the card's button and status come after the spinner
        // has gone.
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
// Unnamed namespaces in one source file are the same namespace, so this needs another name than
// the constant of the ads page above, although the value is equal.
const char kNewAdSeller[] = "09120000002";

// The server's today is pinned before the page opens, because the page takes its first start date
// from the options. The request bodies in these tests contain that date as fixed text.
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
    // Null when the page has not created its state object yet, or when the object found has
    // another type. formShown() checks for that, while sheetNames() and the tests use the pointer
    // directly, so the page must be open first.
    NewAdView *state() const { return qobject_cast<NewAdView *>(customer->find(QStringLiteral("newAdState"))); }
    // Waits for the screen and not for its form, so that it also works when the feature is
    // switched off and no form ever comes. A test that needs the form has to wait for it
    // separately.
    bool open(QSize size = QSize(1280, 900))
    {
        return show("NewAdScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("newAdScreen"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // Counts the quotes sent, whether or not they have been answered, so a held one is included.
    int quotes() const { return int(server.requestsTo("POST", QStringLiteral("/seller/ads/quote")).size()); }
    // The quote debounce's time passes.
    void pass() { customer->clock().advance(std::chrono::milliseconds(350)); }
    // The form is on show (a seeded quote's spinner may still turn).
    bool formShown()
    {
        return CustomerTestScope::waitUntil([&] { return state() && state()->phase() == u"form"; })
            && waitShown(QStringLiteral("adPay"));
    }
    // Counts the payouts pages in the router's stack, so it shows a page that was opened twice as
    // well as one that was not opened.
    int payoutsPages() const
    {
        return int(appRouterProvider(customer->scope())->rootLocations().count(QStringLiteral("/s/payouts")));
    }
    // An empty search text means no filter, so these are all the product names in the state's
    // order, to compare with the names on screen.
    QStringList sheetNames() const
    {
        QStringList out;
        for (const QVariant &row : state()->productRows(QString()))
            out << row.toMap().value(QStringLiteral("name")).toString();
        return out;
    }
    QStringList optionNames() const { return texts(QStringLiteral("adProductOptionName")); }
};

// The sample shop's products on offer, as the options give them.
QList<MarketingProductRef> newAdSampleProducts()
{
    return MarketingProductRef::listFromJson(*Json::parse(R"([
        {"id":42,"name":"هدفون بی‌سیم نوا مدل ۲۰۰","category":{"id":12,"name":"هدفون"}},
        {"id":43,"name":"گوشی موبایل سامسونگ گلکسی A55","is_offer":true},
        {"id":44,"name":"دفترچه یادداشت دست‌ساز"},
        {"id":45,"name":"کتری برقی استیل","in_stock":false}])"));
}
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
        // The seeded values fill in what the test did not choose: the first available placement,
        // the server's today and 7 days.
        QCOMPARE(QString::fromUtf8(f.server.requestsTo("POST", QStringLiteral("/seller/ads/quote")).constLast().body),
                 QStringLiteral(R"({"placement":"category_top","product_id":42,"start_date":"2024-03-20","days":7})"));
        // A 7-day quote held back, the days set to 30 meanwhile: the old answer is not
        // the quote and paying waits for the 30-day one.
        f.server.script("POST", QStringLiteral("/seller/ads/quote"), SandboxResponse::fromRoutes().held());
        // This change is followed by pass(), so the 8-day quote is really sent and is then held by
        // the script above.
        f.state()->setDays(8);
        f.pass();
        QVERIFY(!f.state()->payEnabled());
        QVERIFY(f.server.waitForHeld(1));
        // None of these changes is followed by pass(), so no quote goes out yet. They end at 30
        // after a step to 29, and only the last value may be asked for.
        f.state()->setDays(30);
        f.state()->setDays(29);
        f.state()->setDays(30);
        QVERIFY(!f.state()->payEnabled());
        QVERIFY(f.server.releaseOne());
        // That something does not happen cannot be polled for, so the late answer gets real time
        // to arrive. The test's clock stands still meanwhile, which keeps the 30-day quote from
        // being sent and hiding a wrongly accepted 8-day one.
        CustomerTestScope::settle(200);
        QVERIFY(!f.state()->payEnabled()); // the 8-day answer is not the quote
        f.pass();
        // The three quotes are those for 7, 8 and 30 days; the 29 in between was never sent.
        QTRY_COMPARE(f.quotes(), 3);
        QTRY_VERIFY(f.state()->payEnabled());
        // 30 days at 500,000 rials make 15,000,000 rials, shown as 1,500,000 toman.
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
        // The balance is lowered only after the quote has arrived. The page still believes that
        // the money is enough and lets the user pay, so the refusal comes from the purchase
        // itself.
        f.server.state()["seller"]["figures"][kNewAdSeller]["balance"]["available"] = 1000;
        f.state()->pay();
        // The server names the amount needed in toman only: 7 days at 50,000 toman.
        QVERIFY(f.waitShown(QStringLiteral("adShortSheet")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("موجودی کافی نیست"));
        QCOMPARE(f.text(QStringLiteral("adShortMessage")), QStringLiteral("موجودی کیف پول غرفه برای این تبلیغ کافی نیست."));
        // The required amount is 3,500,000 rials, or 350,000 toman. The 1,000 rials left in the
        // wallet appear as 100 toman in the line below.
        QCOMPARE(f.item(QStringLiteral("adShortRequired"))->property("value").toString(), Rial(7 * 500000).formatToman());
        QCOMPARE(f.item(QStringLiteral("adShortAvailable"))->property("value").toString(), Rial(1000).formatToman());
        if (Screenshots::wanted()) {
            CustomerTestScope::waitForRest(f.window());
            f.pictures(QStringLiteral("new-ad-short"));
        }
        // Esc: no payouts page, and a fresh quote that now shows the short wallet.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("adShortSheet")));
        QCOMPARE(f.payoutsPages(), 0);
        // Nothing on the form has changed, yet the page must be asking for a quote again after the
        // refusal. The request itself still waits for the clock, hence the pass() that follows.
        QTRY_VERIFY(f.state()->quoting());
        f.pass();
        QTRY_COMPARE(f.quotes(), 2);
        QTRY_VERIFY(!f.state()->quoting());
        // A fresh quote alone does not allow paying: this one says that the wallet is too small.
        QVERIFY(!f.state()->payEnabled());
        QTRY_VERIFY(f.visible(QStringLiteral("adShortNote")));
        // The note's link opens the payouts over the page.
        QVERIFY(f.click(QStringLiteral("adShortLink")));
        QTRY_COMPARE(f.payoutsPages(), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void theShortWalletSheetLeadsToThePayouts()
    {
        NewAdPage f;
        QVERIFY(f.open());
        QVERIFY(f.formShown());
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        f.server.state()["seller"]["figures"][kNewAdSeller]["balance"]["available"] = 1000;
        f.state()->pay();
        // Waits for the sheet to come to rest before the key is sent, since Enter only works once
        // the button holds the keyboard focus.
        QVERIFY(f.waitShown(QStringLiteral("adShortGo")) && CustomerTestScope::waitForRest(f.window()));
        // The button has the keyboard: Enter goes.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.payoutsPages(), 1);
        QTRY_VERIFY(!f.visible(QStringLiteral("adShortSheet")));
    }

    // Each row gives the options answer and then what the untouched form must show. `serverToday`
    // says whether the answer has a date, and `quoted` whether the seed alone is complete enough
    // to ask for a price.
    void theSeedFollowsTheOptions_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("serverToday");
        QTest::addColumn<bool>("quoted");
        // A single product is chosen at once. With the two in the next list the choice is left to
        // the user, and the product id reads as 0.
        const QByteArray one = R"("products":[{"id":42,"name":"هدفون","category":{"id":12,"name":"هدفون"}}])";
        const QByteArray two = R"("products":[{"id":42,"name":"هدفون"},{"id":43,"name":"گوشی"}])";
        const QByteArray both = R"("placements":[{"key":"category_top","daily_price":500000},{"key":"search","daily_price":300000}])";
        auto row = [](const char *name, const QByteArray &body, const char *placement, qint64 product, int days, int maximum,
                      bool serverToday, bool quoted) {
            QTest::newRow(name) << QByteArray("{" + body + "}") << QString::fromLatin1(placement) << product << days << maximum
                                << serverToday << quoted;
        };
        row("the first placement unavailable",
            R"("today":"2024-03-20","placements":[{"key":"home","daily_price":1,"available":false},{"key":"search","daily_price":300000}],)"
                + one,
            "search", 42, 7, 60, true, true);
        // The single product is chosen here, but without a placement the request is incomplete, so
        // no quote may be sent.
        row("no placement available", R"("today":"2024-03-20","placements":[{"key":"home","available":false}],)" + one, "", 42, 7, 60,
            true, false);
        row("several products", R"("today":"2024-03-20",)" + both + "," + two, "category_top", 0, 7, 60, true, false);
        row("no products", R"("today":"2024-03-20","products":[],)" + both, "category_top", 0, 7, 60, true, false);
        // A missing date does not stop the quote: the start falls back to the current day in
        // Tehran.
        row("without today", both + "," + one, "category_top", 42, 7, 60, false, true);
        // The usual 7 days are cut to the limit: 5 gives 5, and 1 in the next row gives 1. The
        // stepper's maximum is the limit itself.
        row("maximum days 5", R"("today":"2024-03-20","max_days":5,)" + both + "," + one, "category_top", 42, 5, 5, true, true);
        row("maximum days 1", R"("today":"2024-03-20","max_days":1,)" + both + "," + one, "category_top", 42, 1, 1, true, true);
    }
    void theSeedFollowsTheOptions()
    {
        QFETCH(QByteArray, options);
        QFETCH(QString, placement);
        QFETCH(qint64, product);
        QFETCH(int, days);
        QFETCH(int, maximum);
        QFETCH(bool, serverToday);
        QFETCH(bool, quoted);
        NewAdPage f;
        // The answer is scripted before the page is shown, so that the page's first request for
        // the options gets it.
        f.server.script("GET", QStringLiteral("/seller/ads/options"), SandboxResponse::envelope(SandboxJson::parse(options.toStdString())));
        QVERIFY(f.show("NewAdScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(f.formShown());
        // Stays empty when no placement is selected, which is what the row without an available
        // placement expects.
        QString chosen;
        for (const QVariant &p : f.state()->placements())
            if (p.toMap().value(QStringLiteral("selected")).toBool())
                chosen = p.toMap().value(QStringLiteral("key")).toString();
        QCOMPARE(chosen, placement);
        QCOMPARE(f.state()->product().value(QStringLiteral("id")).toLongLong(), product);
        QCOMPARE(f.state()->days(), days);
        QCOMPARE(f.item(QStringLiteral("adDays"))->property("maximum").toInt(), maximum);
        // The offset is added to the UTC time so that its date parts are those of the wall clock
        // in Tehran. With an offset of three and a half hours, 21:00 UTC is already 00:30 of the
        // next day there, and the plain UTC date would be one day behind.
        const QDateTime tehranNow = QDateTime::currentDateTimeUtc().addSecs(TehranTime::offsetSeconds);
        const QDateTime start = serverToday ? TehranTime::fromWall(2024, 3, 20)
                                            : TehranTime::fromWall(tehranNow.date().year(), tehranNow.date().month(), tehranNow.date().day());
        QCOMPARE(QDateTime::fromString(f.state()->startInstant(), Qt::ISODate), start);
        // The picker's earliest day is the server's today; none without it.
        QCOMPARE(f.state()->earliest().isEmpty(), !serverToday);
        // Needed in the unquoted case as well: without it a count of 0 would only show that the
        // debounce had not run out.
        f.pass();
        if (quoted) {
            QTRY_COMPARE(f.quotes(), 1);
            QTRY_VERIFY(f.visible(QStringLiteral("adQuoteCost")));
        } else {
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QCOMPARE(f.quotes(), 0);
            QVERIFY(f.visible(QStringLiteral("adQuoteHint")));
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void theProductSheetFiltersLocally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("empty") << QString() << QList<qint64>{42, 43, 44, 45};
        // Spaces and a tab alone count as no search and keep the whole list.
        QTest::newRow("blank") << QStringLiteral("  \t") << QList<qint64>{42, 43, 44, 45};
        QTest::newRow("trimmed") << QStringLiteral(" برقی ") << QList<qint64>{45};
        // The Arabic letters typed here are other characters than the Persian ones in the name.
        // Both have to be brought to one form before they are compared.
        QTest::newRow("Arabic kaf and yeh") << QStringLiteral("كتري") << QList<qint64>{45};
        QTest::newRow("ASCII digits for Persian ones") << QStringLiteral("مدل 200") << QList<qint64>{42};
        // The name has one joiner where two are typed; a run of joiners must match a single one.
        QTest::newRow("a doubled joiner") << QStringLiteral("دست\u200c\u200cساز") << QList<qint64>{44};
        // The folding of letters and digits stops at case: "a55" finds nothing, while "A55" in the
        // next row finds 43.
        QTest::newRow("letter case counts") << QStringLiteral("a55") << QList<qint64>{};
        QTest::newRow("exact case") << QStringLiteral("A55") << QList<qint64>{43};
        // All four names contain this letter, so the row shows that matches keep their given order
        // and are not ranked.
        QTest::newRow("in the server's order") << QStringLiteral("ی") << QList<qint64>{42, 43, 44, 45};
    }
    // The filter is a static function over a list, so this needs neither a page nor a server.
    void theProductSheetFiltersLocally()
    {
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, ids);
        QList<qint64> got;
        for (const MarketingProductRef &p : NewAdView::productsMatching(newAdSampleProducts(), typed))
            got << p.id;
        QCOMPARE(got, ids);
    }

    void theProductSheetOnScreen()
    {
        NewAdPage f;
        QVERIFY(f.open());
        QVERIFY(f.formShown());
        QVERIFY(f.click(QStringLiteral("adProductRow")));
        QVERIFY(f.waitShown(QStringLiteral("adProductOption"), 4) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("انتخاب کالا برای تبلیغ"));
        // The sheet has to show all the products in the order the state gives them, before
        // anything is typed.
        QCOMPARE(f.optionNames(), f.sheetNames());
        QVERIFY(!f.visible(QStringLiteral("adProductOptionCheck")));
        // Typed with the Arabic kaf and yeh, no call to the server.
        const int before = int(f.server.requests().size());
        f.type(QStringLiteral("كتري"));
        QTRY_COMPARE(f.optionNames(), QStringList{QStringLiteral("کتری برقی استیل")});
        // The line joins the category with the note that the product is out of stock. Such a
        // product is still listed and not filtered away.
        QCOMPARE(f.text(QStringLiteral("adProductOptionLine")), QStringLiteral("لوازم آشپزخانه · ناموجود"));
        f.type(QStringLiteral("ی تلویزیون"));
        QTRY_VERIFY(f.visible(QStringLiteral("adProductNone")));
        // The count was taken with the sheet already open, so an unchanged number means that both
        // searches ran on the list the page already had.
        QCOMPARE(int(f.server.requests().size()), before);
        // Back to one product: Enter in the field chooses it.
        f.edit(QStringLiteral("adProductSearch"), QStringLiteral("دفترچه"));
        QTRY_COMPARE(f.optionNames().size(), 1);
        // With one match left, Enter takes it directly; no arrow key is needed first.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(!f.visible(QStringLiteral("adProductSheet")));
        QTRY_COMPARE(f.state()->product().value(QStringLiteral("id")).toLongLong(), 44);
        // The chosen one is marked when the sheet opens again.
        QVERIFY(f.click(QStringLiteral("adProductRow")));
        QVERIFY(f.waitShown(QStringLiteral("adProductOption"), 4));
        QCOMPARE(f.shown(QStringLiteral("adProductOptionCheck")).size(), 1);
        // The index counts from 0, so 2 is the third option, product 44. Together with the single
        // mark counted above, this shows that the chosen product has the mark and the others have
        // none.
        QVERIFY(f.item(QStringLiteral("adProductOption"), 2)->findChild<QQuickItem *>(QStringLiteral("adProductOptionCheck"))->isVisible());
        if (Screenshots::wanted()) {
            CustomerTestScope::waitForRest(f.window());
            f.pictures(QStringLiteral("new-ad-products"));
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void theKeyboardWalksThePage()
    {
        NewAdPage f;
        QVERIFY(f.open());
        QVERIFY(f.formShown());
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        // Tab: the placements on sale (not the one off sale), the product row, the day
        // picker, the stepper and the pay button, then round again.
        const ScreenDriver::TabWalk walk = f.tabWalk(8);
        QCOMPARE(walk.trail(), QStringLiteral("adPlacement_category_top,adPlacement_search,adProductRow,pickerFieldTap,"
                                              "stepperPlus,stepperMinus,adPay,adPlacement_category_top"));
        // Enter chooses a placement and makes the quote stale.
        walk.first.value(QStringLiteral("adPlacement_search"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        // The optional is dereferenced at each try, which needs a complete request; product 42 was
        // chosen above for that, among other things.
        QTRY_COMPARE(f.state()->request()->placement, QStringLiteral("search"));
        // No pass() follows until the days have changed as well, so paying stays off through all
        // three changes.
        QVERIFY(!f.state()->payEnabled());
        // Enter on the product row opens the sheet with the keyboard in its search field;
        // Down, Down and Enter choose the second product.
        walk.first.value(QStringLiteral("adProductRow"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("adProductOption"), 4) && CustomerTestScope::waitForRest(f.window()));
        QTRY_VERIFY(f.item(QStringLiteral("adProductSearch"))->property("editor").value<QQuickItem *>()->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(!f.visible(QStringLiteral("adProductSheet")));
        // The page takes the choice when the sheet's promise settles, a moment after it closes.
        QTRY_COMPARE(f.state()->product().value(QStringLiteral("id")).toLongLong(), 43);
        // Esc closes the sheet and leaves the product as it was; the row has the keyboard back.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("adProductOption"), 4) && CustomerTestScope::waitForRest(f.window()));
        // Moves to an option first, so that Esc is seen to drop a marked product and not merely to
        // close an untouched sheet.
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("adProductSheet")));
        QCOMPARE(f.state()->product().value(QStringLiteral("id")).toLongLong(), 43);
        QTRY_VERIFY(walk.first.value(QStringLiteral("adProductRow"))->hasActiveFocus());
        // The stepper's plus by Space, then the new quote is the one paid for: Enter on the
        // pay button buys.
        walk.first.value(QStringLiteral("stepperPlus"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_COMPARE(f.state()->days(), 8);
        // One wait covers the new placement, product and days together. The quote that comes back
        // is for the form as it stands now, and only then can Enter on the pay button buy.
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        walk.first.value(QStringLiteral("adPay"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.requests("POST", QStringLiteral("/seller/ads")), 1);
        // All three keyboard choices must be in the body: the placement "search", product 43 and 8
        // days in place of the seeded 7.
        QCOMPARE(QString::fromUtf8(f.server.requestsTo("POST", QStringLiteral("/seller/ads")).constFirst().body),
                 QStringLiteral(R"({"placement":"search","product_id":43,"start_date":"2024-03-20","days":8})"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void aSwitchedOffFeatureHasNoPayButton()
    {
        NewAdPage f;
        // Set before the page opens, because the page's phase follows from its answer for the
        // options.
        f.hooks()["forbidden"] = true;
        QVERIFY(f.open());
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("disabled"));
        QTRY_VERIFY(f.visible(QStringLiteral("featureDisabledView")));
        // Checked only after the view for a disabled feature is on screen. Earlier, a page that
        // was still loading would have no pay button either.
        QVERIFY(!f.visible(QStringLiteral("adPay")));
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        NewAdPage f;
        // Tall enough for the quote card under the form.
        QVERIFY(f.open(QSize(1280, 1400)));
        QTRY_COMPARE(f.state()->property("phase").toString(), QStringLiteral("form"));
        f.state()->chooseProduct(42);
        f.pass();
        QTRY_VERIFY(f.state()->payEnabled());
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.pictures(QStringLiteral("new-ad"));
        // A wallet short of the cost: the amber note and its link.
        f.server.state()["seller"]["figures"][kNewAdSeller]["balance"]["available"] = 1000;
        // The page does not notice that the balance on the server has changed. Changing the days
        // makes it ask for a new quote, 8 days at 500,000 rials against a wallet of 1,000, and
        // that answer brings up the note.
        f.state()->setDays(8);
        f.pass();
        QTRY_VERIFY(f.visible(QStringLiteral("adShortLink")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.pictures(QStringLiteral("new-ad-short-note"));
    }
};

KELVARO_TEST(TestNewAdScreen)
#include "test_ads_screen.moc"
