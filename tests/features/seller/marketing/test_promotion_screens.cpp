// The promotions page on screen, offscreen, over the substitute server's sample shop:
// the flash-sales-only filter (every tab reloads with "flash" 1, and without it again),
// the switch that shows a spinner until the server's promotion comes back, the
// countdown of a live promotion without an end on the virtual clock (it never jumps
// back when another card is switched), the card's chips and menu by flags, the
// deletion, a new flash sale that reloads and opens its items while an ordinary one
// only returns, the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_client.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/utils/server_clock.h"
#include "features/seller/marketing/promotion_form.h"
#include "features/seller/marketing/promotion_texts.h"
#include "features/seller/marketing/promotions_view.h"
#include "features/seller/marketing/seller_promotions_controller.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "seller/sandbox_marketing.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kPromoScreenSeller[] = "09120000002";

struct PromotionsPage : SampleScreen {
    PromotionsPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        // The server clock learns from every answer, as the program's client makes it do.
        QObject::connect(&customer->api(), &ApiClient::serverTimeReceived, serverClockProvider(s), &ServerClock::sync);
        customer->signIn(QString::fromLatin1(kPromoScreenSeller), true);
        server.clearRequests();
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    // The page alone in a window.
    bool open(QSize size = QSize(1280, 900))
    {
        return show("SellerPromotionsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("promotionCard"))
            && CustomerTestScope::waitForRest(window());
    }
    // The page inside the shell, reached by its route (the form and the items open over it).
    bool openRouted(QSize size = QSize(1280, 900))
    {
        if (!customer->show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->go(QStringLiteral("/s/promotions"));
        const bool ok = waitShown(QStringLiteral("promotionCard")) && CustomerTestScope::waitForRest(window());
        server.clearRequests();
        return ok;
    }
    PromotionListView *list() const
    {
        return qobject_cast<PromotionListView *>(customer->find(QStringLiteral("promotionList")));
    }
    QQuickItem *card(qint64 id) const { return cardWithId(QStringLiteral("promotionCard"), id); }
    QQuickItem *part(qint64 id, const char *name) const
    {
        return cardPart(QStringLiteral("promotionCard"), listedIds(), id, name);
    }
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    QStringList listQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", QStringLiteral("/seller/promotions")))
            out << r.sortedQuery();
        return out;
    }
    QList<SandboxRequest> sent(const QByteArray &method, qint64 id) const
    {
        return server.requestsTo(method, QStringLiteral("/seller/promotions/") + QString::number(id));
    }
    QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        PagedListModel *m = list()->model();
        for (int i = 0; i < m->count(); ++i)
            ids << m->at(i).value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    QStringList menuEntries() const
    {
        QStringList out;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            out << tap->property("accessibleName").toString();
        return out;
    }
    // The countdown of a card in whole seconds left.
    qint64 secondsLeft(qint64 id) const
    {
        QQuickItem *c = part(id, "promotionCountdown");
        return c ? c->property("remainingMs").toLongLong() / 1000 : -1;
    }
};

} // namespace

class TestPromotionsScreen : public QObject {
    Q_OBJECT
private slots:
    // The "all" tab with the filter off asks for page 1 without "flash"; the filter on
    // reloads the tab with "flash" 1 and only flash sales, off again without it. The
    // title bar's button says what a press will do.
    void theFlashFilterReloadsWithFlash()
    {
        PromotionsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.listQueries(), QStringList{"page=1"});
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), PromotionTexts::title());
        QTRY_COMPARE(f.texts(QStringLiteral("promotionTabLabel")).constFirst(), QStringLiteral("همه (۷)"));
        QQuickItem *filter = f.item(QStringLiteral("promotionFlashFilter"));
        QCOMPARE(filter->property("tooltip").toString(), PromotionTexts::flashOnly());
        QVERIFY(f.click(filter));
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("flash=1&page=1"));
        QTRY_COMPARE(f.listedIds(), (QList<qint64>{8010, 8009}));
        QCOMPARE(filter->property("tooltip").toString(), PromotionTexts::showAll());
        QVERIFY(f.click(QStringLiteral("promotionTab"), 1));
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("flash=1&page=1&status=live"));
        QVERIFY(f.click(filter));
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&status=live"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Each card shows what its promotion carries.
    void theCardsShowTheirPromotions()
    {
        PromotionsPage f;
        QVERIFY(f.open());
        QVERIFY(f.partShown(8010, "promotionFlash"));
        QCOMPARE(f.part(8010, "promotionCardBadge")->property("text").toString(), QStringLiteral("فروش ویژه"));
        QCOMPARE(f.part(8010, "promotionCardBadge")->property("badgeColor").toString(), QStringLiteral("#dc2626"));
        QCOMPARE(f.part(8010, "promotionPriority")->property("label").toString(), QStringLiteral("اولویت ۱۰"));
        QVERIFY(f.partShown(8010, "promotionNoCoupons"));
        QCOMPARE(f.part(8010, "promotionItems")->property("label").toString(), QStringLiteral("اقلام: ۱۲"));
        QVERIFY(f.partShown(8010, "promotionCountdownRow"));
        // Scheduled: no countdown; no flash: no items chip; priority 0: no chip.
        QVERIFY(!f.partShown(8008, "promotionCountdownRow"));
        QVERIFY(!f.partShown(8008, "promotionItems"));
        QVERIFY(!f.partShown(8004, "promotionPriority"));
        QVERIFY(!f.partShown(8004, "promotionCardBadge"));
        QCOMPARE(f.part(8007, "promotionType")->property("label").toString(), PromotionTexts::typeFreeShipping());
        QCOMPARE(f.part(8005, "promotionType")->property("label").toString(), PromotionTexts::typeAmount());
        // Ended: no edit, so the switch is disabled and the items chip too.
        QVERIFY(!f.part(8006, "promotionSwitch")->isEnabled());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void theMenuFollowsTheFlags_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("flash sale") << qint64(8010) << QStringList{"ویرایش", "اقلام فروش ویژه", "حذف"};
        QTest::newRow("ordinary") << qint64(8008) << QStringList{"ویرایش", "حذف"};
        QTest::newRow("sent without actions") << qint64(8004) << QStringList{"ویرایش", "حذف"};
        QTest::newRow("ended") << qint64(8006) << QStringList{"حذف"};
    }
    void theMenuFollowsTheFlags()
    {
        QFETCH(qint64, id);
        QFETCH(QStringList, entries);
        PromotionsPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(f.part(id, "promotionMenu")));
        QVERIFY(f.waitShown(QStringLiteral("optionTap")));
        QCOMPARE(f.menuEntries(), entries);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.sent("PATCH", id).isEmpty());
    }

    // The switch sends {"is_active": value} and shows a spinner until the server's
    // promotion comes back; the live promotion without an end counts down on the
    // virtual clock from its seconds left and does not jump back when another card of
    // the tab is switched and rebuilt. A refused switch says why and changes nothing.
    void theSwitchWaitsAndTheCountdownNeverJumpsBack()
    {
        PromotionsPage f;
        QVERIFY(f.open());
        f.server.script("PATCH", QStringLiteral("/seller/promotions/8010"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(8010, "promotionSwitch")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.partShown(8010, "promotionBusy"));
        QVERIFY(f.part(8010, "promotionSwitch")->property("checked").toBool());
        QCOMPARE(QString::fromUtf8(f.sent("PATCH", 8010).constFirst().body), QStringLiteral(R"({"is_active":false})"));
        QVERIFY(f.server.releaseOne());
        QTRY_VERIFY(f.partShown(8010, "promotionSwitch"));
        QVERIFY(!f.part(8010, "promotionSwitch")->property("checked").toBool());
        QCOMPARE(f.part(8010, "promotionStatus")->property("label").toString(), PromotionTexts::tabInactive());
        QCOMPARE(f.listQueries().size(), 1);

        const qint64 start = f.secondsLeft(8009);
        QVERIFY2(start > 5 * 3600 && start <= 5 * 3600 + 20 * 60, QByteArray::number(start));
        f.customer->advance(std::chrono::seconds(30));
        QTRY_VERIFY(f.secondsLeft(8009) <= start - 29);
        const qint64 before = f.secondsLeft(8009);
        // The server's clock went on with the virtual one: its answer says so.
        SandboxJson stored = *SandboxMarketing::promotion(SandboxMarketing::promotions(f.server, kPromoScreenSeller), 8010);
        stored["is_active"] = true;
        const std::string later = QDateTime::currentDateTimeUtc().addSecs(30).toString(Qt::ISODate).toStdString();
        f.server.script("PATCH", QStringLiteral("/seller/promotions/8010"),
                        SandboxResponse::envelope(SandboxMarketing::promotionJson(stored), {{"server_time", later}}));
        QVERIFY(f.click(f.part(8010, "promotionSwitch")));
        QTRY_VERIFY(f.part(8010, "promotionSwitch")->property("checked").toBool());
        QVERIFY2(f.secondsLeft(8009) <= before, QByteArray::number(f.secondsLeft(8009) - before));

        f.server.script("PATCH", QStringLiteral("/seller/promotions/8009"),
                        SandboxResponse::error(422, QStringLiteral("limit"), QStringLiteral("سقف جشنواره‌های فعال پر شده است.")));
        QVERIFY(f.click(f.part(8009, "promotionSwitch")));
        QTRY_COMPARE(f.toast(), QStringLiteral("سقف جشنواره‌های فعال پر شده است."));
        QTRY_VERIFY(f.partShown(8009, "promotionSwitch"));
        QVERIFY(f.part(8009, "promotionSwitch")->property("checked").toBool());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Deleting asks with the name and removes the card after the server's answer.
    void deletionAsksThenRemoves()
    {
        PromotionsPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(f.part(8006, "promotionMenu")));
        QVERIFY(f.waitShown(QStringLiteral("optionTap")));
        for (QQuickItem *tap : f.shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == PromotionTexts::remove())
                QVERIFY(f.click(tap));
        QVERIFY(f.waitShown(QStringLiteral("confirmTitle")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), QStringLiteral("«حراج پاییزه» و همهٔ اقلام آن حذف شود؟"));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QTRY_COMPARE(f.toast(), PromotionTexts::deleted());
        QCOMPARE(f.sent("DELETE", 8006).size(), 1);
        QVERIFY(!f.listedIds().contains(8006));
        QCOMPARE(f.listQueries().size(), 1);
    }

    // A new flash sale reloads the list and opens its items with the promotion; an
    // ordinary one only returns to the list. Closing the items refreshes the tab.
    void aNewFlashSaleOpensItsItems_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::newRow("flash sale") << true;
        QTest::newRow("ordinary") << false;
    }
    void aNewFlashSaleOpensItsItems()
    {
        QFETCH(bool, flash);
        PromotionsPage f;
        QVERIFY(f.openRouted());
        QVERIFY(f.click(QStringLiteral("promotionNew")));
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/promotions/form"));
        PromotionFormView *form = qobject_cast<PromotionFormView *>(f.customer->find(QStringLiteral("promotionFormState")));
        QVERIFY(form);
        form->setText(QStringLiteral("name"), QStringLiteral("ساعت شگفت‌انگیز"));
        form->setText(QStringLiteral("value"), QStringLiteral("30"));
        form->setFlag(QStringLiteral("flashSale"), flash);
        form->save();
        QTRY_VERIFY(f.router()->location() != u"/s/promotions/form");
        QTRY_COMPARE(f.listQueries().size(), 1);
        QCOMPARE(f.listQueries().constLast(), QStringLiteral("page=1"));
        const qint64 id = 8100; // the first id the server gives
        if (!flash) {
            CustomerTestScope::settle(200);
            QCOMPARE(f.router()->location(), QStringLiteral("/s/promotions"));
            return;
        }
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/promotions/%1/items").arg(id));
        QVERIFY(f.router()->pop());
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/promotions"));

        // The items of a card: their closing refreshes the tab.
        QVERIFY(f.waitShown(QStringLiteral("promotionCard")));
        const int loads = int(f.listQueries().size());
        QVERIFY(f.click(f.part(8010, "promotionItems")));
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/promotions/8010/items"));
        QVERIFY(f.router()->pop());
        QTRY_COMPARE(int(f.listQueries().size()), loads + 1);
    }

    // Tab reaches the filter, the tabs, the search, the cards with their switches, chips
    // and menus, and the floating button.
    void theKeyboardReachesEveryControl()
    {
        PromotionsPage f;
        QVERIFY(f.open());
        f.item(QStringLiteral("promotionsScreen"))->forceActiveFocus(Qt::TabFocusReason);
        const ScreenDriver::TabWalk walk = f.tabWalk(60);
        const QString trail = walk.trail();
        for (const char *name : {"promotionFlashFilter", "promotionSwitch", "promotionMenu", "promotionNew"})
            QVERIFY2(trail.contains(QString::fromLatin1(name)), qPrintable(trail));
        // Enter on the filter runs it.
        walk.first.value(QStringLiteral("promotionFlashFilter"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("flash=1&page=1"));
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        PromotionsPage f;
        QVERIFY(f.open(QSize(1280, 900)));
        f.pictures(QStringLiteral("promotions"));
    }
};

KELVARO_TEST(TestPromotionsScreen)
#include "test_promotion_screens.moc"
