// The coupons page on screen, offscreen, over the substitute server's sample shop:
// the tabs with the server's statuses and counts, the search, the switch that shows
// a spinner until the server's coupon comes back, the options menu of each flag set,
// the deletion with its question and the deactivation offered in its place, the code
// copied, the keyboard alone, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/coupons_view.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/marketing_texts.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kCouponsSeller[] = "09120000002";

struct CouponsPage : SampleScreen {
    CouponsPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kCouponsSeller), true);
        server.clearRequests();
    }
    bool open(QSize size = QSize(1280, 860))
    {
        return show("CouponsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("couponCard"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    CouponListView *list() const { return qobject_cast<CouponListView *>(customer->find(QStringLiteral("couponList"))); }
    QQuickItem *card(qint64 id) const { return cardWithId(QStringLiteral("couponCard"), id); }
    QQuickItem *part(qint64 id, const char *name) const
    {
        return cardPart(QStringLiteral("couponCard"), listedIds(), id, name);
    }
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    QStringList listQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", QStringLiteral("/seller/coupons")))
            out << r.sortedQuery();
        return out;
    }
    QList<SandboxRequest> sent(const QByteArray &method, qint64 id) const
    {
        return server.requestsTo(method, QStringLiteral("/seller/coupons/") + QString::number(id));
    }
    bool sheetUp(const char *part) const
    {
        return waitShown(QString::fromLatin1(part)) && CustomerTestScope::waitForRest(window());
    }
    // The menu's entries as the sheet shows them: label, "!" after a disabled one.
    QStringList menuEntries() const
    {
        QStringList out;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            out << tap->property("accessibleName").toString() + (tap->isEnabled() ? "" : "!");
        return out;
    }
    bool openMenu(qint64 id) { return click(part(id, "couponMenu")) && sheetUp("optionTap"); }
    bool choose(const QString &label)
    {
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == label)
                return click(tap);
        return false;
    }
    QStringList tabTexts() const { return texts(QStringLiteral("couponTabLabel")); }
    QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        PagedListModel *m = list()->model();
        for (int i = 0; i < m->count(); ++i)
            ids << m->at(i).value(QStringLiteral("id")).toLongLong();
        return ids;
    }
};
} // namespace

class TestCouponsScreen : public QObject {
    Q_OBJECT
private slots:
    // The "all" tab with no search asks for the first page alone; the tabs follow the
    // server's statuses with their counts; each card shows its coupon.
    void opensOnEveryCouponWithTheServersTabs()
    {
        CouponsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.listQueries(), QStringList{"page=1"});
        QTRY_COMPARE(f.tabTexts(), (QStringList{"همه (۱۴)", "فعال (۷)", "زمان‌بندی‌شده (۲)", "منقضی (۳)", "غیرفعال (۲)"}));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), MarketingTexts::couponsTitle());
        QCOMPARE(f.listedIds().size(), 10);

        QCOMPARE(f.part(7014, "couponCodeText")->property("text").toString(), QStringLiteral("NOWRUZ1404"));
        QCOMPARE(f.part(7014, "usageBarText")->property("text").toString(), QStringLiteral("۱۳۸ از ۵۰۰ استفاده"));
        QVERIFY(f.partShown(7014, "usageBarTrack"));
        QVERIFY(f.partShown(7014, "couponPublic"));
        QVERIFY(f.part(7014, "couponDates")->property("text").toString().startsWith(QStringLiteral("از ")));
        QVERIFY(f.part(7014, "couponSwitch")->property("checked").toBool());
        // No limit: the count alone, no bar; no dates: no validity text.
        QCOMPARE(f.part(7012, "usageBarText")->property("text").toString(), QStringLiteral("۴۲ بار استفاده شده · بدون سقف"));
        QVERIFY(!f.partShown(7012, "usageBarTrack"));
        QVERIFY(!f.partShown(7012, "couponDates"));
        QVERIFY(f.partShown(7013, "couponFirstOrder"));
        QCOMPARE(f.part(7010, "couponType")->property("label").toString(), QStringLiteral("مبلغ ثابت"));
        QVERIFY(!f.part(7010, "couponSwitch")->property("checked").toBool());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A tab asks for its status; a search (trimmed) reloads the tab from page 1, and an
    // empty result says so without the invitation.
    void tabsAndSearchAskTheServer()
    {
        CouponsPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("couponTab"), 3));
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&status=expired"));
        QTRY_COMPARE(f.listedIds(), (QList<qint64>{7007, 7005, 7001}));
        f.item(QStringLiteral("sellerSearchInput"))->setProperty("text", QStringLiteral("  zzz  "));
        f.item(QStringLiteral("sellerSearchInput"))->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&q=zzz&status=expired"));
        QTRY_VERIFY(f.visible(QStringLiteral("emptyStateTitle")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), MarketingTexts::noResult());
        QVERIFY(!f.visible(QStringLiteral("emptyStateMessage")));
        QVERIFY(f.click(QStringLiteral("sellerSearchClear")));
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&status=expired"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Switching off: a spinner in the switch's place while the request runs, the switch
    // still on; then the server's coupon, off, still in its tab, and the toast.
    void switchingOffWaitsForTheServersCoupon()
    {
        CouponsPage f;
        QVERIFY(f.open());
        f.server.script("PATCH", QStringLiteral("/seller/coupons/7014"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(7014, "couponSwitch")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.partShown(7014, "couponBusy"));
        QVERIFY(!f.partShown(7014, "couponSwitch"));
        QVERIFY(f.part(7014, "couponSwitch")->property("checked").toBool());
        QCOMPARE(QString::fromUtf8(f.sent("PATCH", 7014).constFirst().body), QStringLiteral(R"({"is_active":false})"));
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.toast(), MarketingTexts::deactivated());
        QTRY_VERIFY(f.partShown(7014, "couponSwitch"));
        QVERIFY(!f.part(7014, "couponSwitch")->property("checked").toBool());
        QCOMPARE(f.part(7014, "couponStatus")->property("label").toString(), QStringLiteral("غیرفعال"));
        QVERIFY(f.listedIds().contains(7014));
        QCOMPARE(f.listQueries().size(), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void aRefusedSwitchSaysWhyAndChangesNothing()
    {
        CouponsPage f;
        QVERIFY(f.open());
        f.server.script("PATCH", QStringLiteral("/seller/coupons/7006"),
                        SandboxResponse::error(422, QStringLiteral("limit"), QStringLiteral("سقف کدهای فعال پر شده است.")));
        QVERIFY(f.click(f.part(7006, "couponSwitch")));
        QTRY_COMPARE(f.toast(), QStringLiteral("سقف کدهای فعال پر شده است."));
        QTRY_VERIFY(f.partShown(7006, "couponSwitch"));
        QVERIFY(!f.part(7006, "couponSwitch")->property("checked").toBool());
    }

    // The menu of each flag set.
    void theMenuFollowsTheCouponsFlags_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("unused") << qint64(7013) << QStringList{"ویرایش", "حذف"};
        QTest::newRow("sent without actions") << qint64(7009) << QStringList{"ویرایش", "حذف"};
        QTest::newRow("used and active") << qint64(7012) << QStringList{"ویرایش", "غیرفعال کردن"};
        QTest::newRow("used, expired") << qint64(7007) << QStringList{"قابل حذف نیست (استفاده شده)!"};
    }
    void theMenuFollowsTheCouponsFlags()
    {
        QFETCH(qint64, id);
        QFETCH(QStringList, entries);
        CouponsPage f;
        QVERIFY(f.open());
        QVERIFY(f.openMenu(id));
        QCOMPARE(f.menuEntries(), entries);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.server.requestsTo(QStringLiteral("/seller/coupons/") + QString::number(id)).isEmpty());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Deleting asks first; a refusal with the offer to deactivate opens that offer with
    // the server's message, and its confirmation switches the coupon off; a refusal
    // without it is an error toast.
    void aRefusedDeletionOffersDeactivation_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("can deactivate") << true;
        QTest::newRow("cannot") << false;
    }
    void aRefusedDeletionOffersDeactivation()
    {
        QFETCH(bool, offered);
        CouponsPage f;
        QVERIFY(f.open());
        const QString message = QStringLiteral("این کد امروز استفاده شد و حذف نمی‌شود.");
        SandboxJson error = {{"code", "coupon_used"}, {"message", message.toStdString()}};
        if (offered)
            error["can_deactivate"] = true;
        f.server.script("DELETE", QStringLiteral("/seller/coupons/7013"), SandboxResponse::json(409, {{"error", error}}));
        QVERIFY(f.openMenu(7013));
        QVERIFY(f.choose(MarketingTexts::remove()));
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), MarketingTexts::deleteTitle());
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), QStringLiteral("کد WELCOME50 برای همیشه حذف شود؟"));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QTRY_COMPARE(f.sent("DELETE", 7013).size(), 1);
        QVERIFY(f.sent("DELETE", 7013).constFirst().body.isEmpty());
        if (!offered) {
            QTRY_COMPARE(f.toast(), message);
            CustomerTestScope::settle(200);
            QVERIFY(!f.visible(QStringLiteral("confirmTitle")));
            QVERIFY(f.sent("PATCH", 7013).isEmpty());
            QVERIFY(f.listedIds().contains(7013));
            return;
        }
        QTRY_COMPARE(f.text(QStringLiteral("confirmTitle")), MarketingTexts::cannotDeleteTitle());
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), message);
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QTRY_COMPARE(f.sent("PATCH", 7013).size(), 1);
        QCOMPARE(QString::fromUtf8(f.sent("PATCH", 7013).constFirst().body), QStringLiteral(R"({"is_active":false})"));
        QTRY_COMPARE(f.toast(), MarketingTexts::deactivated());
        QVERIFY(f.listedIds().contains(7013));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A deletion the server takes removes the card at once, without a reload; the
    // deactivation entry of a used coupon asks with its own message.
    void deletionRemovesTheCardAndDeactivationAsks()
    {
        CouponsPage f;
        QVERIFY(f.open());
        QVERIFY(f.openMenu(7013));
        QVERIFY(f.choose(MarketingTexts::remove()));
        QVERIFY(f.sheetUp("confirmTitle"));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QTRY_COMPARE(f.toast(), MarketingTexts::deleted());
        QVERIFY(!f.listedIds().contains(7013));
        QCOMPARE(f.listQueries().size(), 1);

        QVERIFY(f.openMenu(7012));
        QVERIFY(f.choose(MarketingTexts::deactivate()));
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), MarketingTexts::cannotDeleteTitle());
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), MarketingTexts::usedOnlyDeactivate());
        QVERIFY(f.click(QStringLiteral("cancelButton")));
        QTRY_VERIFY(!f.visible(QStringLiteral("confirmTitle")));
        CustomerTestScope::settle(150);
        QVERIFY(f.sent("PATCH", 7012).isEmpty());
    }

    // A card that may be edited opens the form with its coupon; a coupon saved there
    // reloads the list from its first page. A card that may not be edited opens nothing.
    void editingOpensTheFormAndASavedCouponReloads()
    {
        CouponsPage f;
        QVERIFY(f.open());
        Router *router = appRouterProvider(f.customer->scope());
        router->go(QStringLiteral("/s/coupons"));
        QTRY_COMPARE(router->location(), QStringLiteral("/s/coupons"));
        QVERIFY(f.click(f.part(7007, "couponName")));
        CustomerTestScope::settle(150);
        QCOMPARE(router->location(), QStringLiteral("/s/coupons"));

        QVERIFY(f.click(f.part(7014, "couponName")));
        QTRY_COMPARE(router->location(), QStringLiteral("/s/coupons/form"));
        const int loads = int(f.listQueries().size());
        QVERIFY(router->pop(QVariant::fromValue(f.list()->list()->state().items.constFirst())));
        QTRY_COMPARE(int(f.listQueries().size()), loads + 1);
        QCOMPARE(f.listQueries().constLast(), QStringLiteral("page=1"));

        // Left without a coupon: nothing is reloaded.
        QVERIFY(f.click(f.part(7014, "couponName")));
        QTRY_COMPARE(router->location(), QStringLiteral("/s/coupons/form"));
        QVERIFY(router->pop());
        CustomerTestScope::settle(200);
        QCOMPARE(int(f.listQueries().size()), loads + 1);
    }

    void theCodeChipCopiesTheCode()
    {
        CouponsPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(f.part(7012, "couponCopy")));
        QTRY_COMPARE(f.toast(), QStringLiteral("کد FREESHIP کپی شد."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("FREESHIP"));
    }

    // By keyboard alone: Tab reaches the tabs, the search, and each card with its code,
    // switch and menu, in reading order; Enter on a tab chooses it (the arrows move to
    // the neighbouring one), on a switch sends the change, on a menu opens it; Esc
    // closes the sheet.
    void theKeyboardReachesAndRunsEverything()
    {
        CouponsPage f;
        QVERIFY(f.open());
        QQuickItem *page = f.item(QStringLiteral("couponsScreen"));
        QVERIFY(page);
        page->forceActiveFocus(Qt::TabFocusReason);
        const ScreenDriver::TabWalk walk = f.tabWalk(16);
        QCOMPARE(walk.stops.size(), 16);
        const QStringList &stops = walk.stops;
        const QHash<QString, QQuickItem *> &first = walk.first;
        const QString trail = walk.trail();
        for (const char *name : {"couponTab", "sellerSearchInput", "softCardSurface", "couponCopy", "couponSwitch", "couponMenu"})
            QVERIFY2(stops.contains(QString::fromLatin1(name)), qPrintable(trail));
        QVERIFY2(stops.indexOf(QStringLiteral("couponTab")) < stops.indexOf(QStringLiteral("sellerSearchInput")), qPrintable(trail));
        QVERIFY2(stops.indexOf(QStringLiteral("sellerSearchInput")) < stops.indexOf(QStringLiteral("couponSwitch")), qPrintable(trail));
        QCOMPARE(stops.count(QStringLiteral("couponTab")), 5);

        first.value(QStringLiteral("couponMenu"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("optionTap"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));

        first.value(QStringLiteral("couponSwitch"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.sent("PATCH", 7014).size(), 1);
        QTRY_COMPARE(f.toast(), MarketingTexts::deactivated());

        // The second tab by Enter, then the third by the arrow towards the reading end.
        QQuickItem *second = nullptr;
        for (QQuickItem *child : f.shown(QStringLiteral("couponTab")).at(1)->childItems())
            if (child->activeFocusOnTab())
                second = child;
        QVERIFY(second);
        second->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&status=active"));
        QTest::keyClick(f.window(), Qt::Key_Left);
        QTRY_COMPARE(f.listQueries().constLast(), QStringLiteral("page=1&status=scheduled"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        CouponsPage f;
        QVERIFY(f.open(QSize(1280, 900)));
        f.pictures(QStringLiteral("coupons"));
        QVERIFY(f.openMenu(7012));
        f.pictures(QStringLiteral("coupons-menu"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        f.item(QStringLiteral("sellerSearchInput"))->setProperty("text", QStringLiteral("zzz"));
        f.item(QStringLiteral("sellerSearchInput"))->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(f.visible(QStringLiteral("emptyStateTitle")));
        f.pictures(QStringLiteral("coupons-empty"));
    }

    void theFeatureDisabledViewSaysSo()
    {
        CouponsPage f;
        QVERIFY(f.show("FeatureDisabledView { anchors.fill: parent; message: \"نظرات غرفه برای پلن شما فعال نیست.\"; icon: \"block\" }",
                       QSize(800, 600)));
        QTRY_COMPARE(f.text(QStringLiteral("emptyStateTitle")), QStringLiteral("این بخش غیرفعال است"));
        QCOMPARE(f.text(QStringLiteral("emptyStateMessage")), QStringLiteral("نظرات غرفه برای پلن شما فعال نیست."));
        QVERIFY(!f.visible(QStringLiteral("emptyStateAction")));
    }
};

KELVARO_TEST(TestCouponsScreen)
#include "test_coupons_screen.moc"
