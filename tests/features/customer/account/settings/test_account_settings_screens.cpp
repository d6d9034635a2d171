// The account tab and the customer's own settings pages, loaded offscreen against
// the substitute server: what the hub shows a guest and a customer and which of its
// entries exist, the profile form, the inbox, the notification settings, the password
// sheet's field errors and a device signed out only after confirmation.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/async/async_value.h"
#include "core/auth/auth_controller.h"
#include "core/cart/badge_counters.h"
#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/push/push_service.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/customer/account/models/account_texts.h"
#include "features/customer/account/models/account_screen_texts.h"
#include "features/customer/account/state/notification_settings_element.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QString kSettingsSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

// A push status as another build would have it: set up, this device not supported.
QCoro::Task<PushStatus> settingsUnsupportedPushStatus()
{
    // Left at their defaults, the other fields say that this device is not supported. Being a free
    // function with nothing captured, the loader can be handed to AsyncValue with no object to
    // keep alive.
    PushStatus status;
    status.configured = true;
    co_return status;
}

// The fixture replaces parts of the scope before it signs in and before a page is loaded, so the
// page finds the replacements when it first looks them up. An empty account makes a guest. The
// session handed to the router is fixed here and doesn't follow a later sign-in or sign-out; the
// hub itself follows the live session.
struct SettingsScreen : SampleScreen {
    // `screens`: the pages that exist for the hub (all of the program's when empty).
    explicit SettingsScreen(const QString &account = QString(), const QStringList &screens = QStringList())
    {
        // An empty list leaves the program's own registry in place. Otherwise the hub sees just
        // the named pages, each mapped to the QML file with the same name.
        if (!screens.isEmpty()) {
            auto *registry = new ScreenRegistry;
            for (const QString &screen : screens)
                registry->add(screen, QUrl(QStringLiteral("qrc:/Kelvaro/") + screen + QStringLiteral(".qml")));
            customer->scope().supply(QStringLiteral("screenRegistry"), registry);
        }
        // The router's redirect reads the session as the running program's wiring
        // would hand it on (there is no such wiring in this fixture).
        RedirectInput input;
        input.session = account.isEmpty() ? RedirectInput::Session::guest : RedirectInput::Session::authenticated;
        customer->scope().supply(QStringLiteral("routerInputs"), new SettableRouterInputs(input));
        if (!account.isEmpty())
            customer->signIn(account);
    }
    bool open(const QByteArray &screen, QSize size = QSize(1000, 900))
    {
        return show(screen + " { anchors.fill: parent }", size, 400);
    }
    // Visible tiles are taken in the order they are found, so a comparison with a list checks the
    // order of the entries too.
    QStringList tileTitles()
    {
        QStringList out;
        for (QQuickItem *tile : shown(QStringLiteral("accountTile")))
            out << tile->property("title").toString();
        return out;
    }
    QQuickItem *tile(const QString &title)
    {
        for (QQuickItem *tile : shown(QStringLiteral("accountTile")))
            if (tile->property("title").toString() == title)
                return tile;
        return nullptr;
    }
    QString location() { return appRouterProvider(customer->scope())->location(); }
};
} // namespace

// Each test loads one or more pages in a window, finds items by object name, clicks them or sends
// keys, and compares the visible texts, the router's location and the requests recorded by the
// server. Effects that should appear are waited for. Where a request should not be sent, the test
// pauses before it counts, because an absence can't be waited for.
class TestAccountSettingsScreens : public QObject {
    Q_OBJECT
private slots:
    // A guest is invited to sign in and offered the help that needs no account: the
    // tracking of an order placed without one, the help centre, the questions and
    // the contact form, each leading to its page.
    void guestsAreInvitedToSignIn()
    {
        SettingsScreen s;
        QVERIFY(s.open("AccountScreen", QSize(1280, 800)));
        QVERIFY(s.visible(QStringLiteral("accountGuestHeader")));
        QCOMPARE(s.text(QStringLiteral("accountGuestTitle")), AccountScreenTexts::guestTitle());
        QVERIFY(!s.visible(QStringLiteral("accountProfileHeader")));
        QVERIFY(!s.visible(QStringLiteral("accountQuickRow")));
        QCOMPARE(s.texts(QStringLiteral("accountGroupTitle")), QStringList{AccountScreenTexts::groupSupport()});
        QCOMPARE(s.tileTitles(), QStringList({AccountScreenTexts::trackOrder(), AccountScreenTexts::help(),
                                              AccountScreenTexts::faq(), AccountScreenTexts::contact(),
                                              AccountScreenTexts::displayMode(), AccountScreenTexts::about()}));
        s.customer->screenshotThemes(QStringLiteral("account-hub-guest"));
        s.customer->window()->resize(800, 800);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-hub-guest-800"));

        Router *router = appRouterProvider(s.customer->scope());
        // The guest starts from the account tab in the router, so a page opened from a tile lies
        // above it and pop has somewhere to return to. The sign-in redirect at the end is built
        // from this location as well.
        router->go(QStringLiteral("/c/account"));
        const QList<QPair<QString, QString>> ways{{AccountScreenTexts::trackOrder(), QStringLiteral("/c/track")},
                                                  {AccountScreenTexts::help(), QStringLiteral("/c/help")},
                                                  {AccountScreenTexts::faq(), QStringLiteral("/c/faq")},
                                                  {AccountScreenTexts::contact(), QStringLiteral("/c/contact")}};
        // Each round ends where it began. A pop that failed, or a tile that replaced the location
        // instead of adding to it, would show up here and not as a puzzling failure in the next
        // round.
        for (const auto &[title, location] : ways) {
            s.click(s.tile(title));
            QVERIFY2(CustomerTestScope::waitUntil([&] { return s.location() == location; }), qPrintable(title));
            QVERIFY(router->pop());
            QCOMPARE(s.location(), QStringLiteral("/c/account"));
        }
        // value(0) gives a null item when nothing is found, where first() on an empty list would
        // be undefined.
        s.click(s.shown(QStringLiteral("accountSignIn")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location().startsWith(QStringLiteral("/login")); }));
        // The login address carries the way back in percent-encoding: %2Fc%2Faccount is
        // /c/account.
        QCOMPARE(s.location(), QStringLiteral("/login?redirect=%2Fc%2Faccount"));
    }

    // The hub's entries: those whose page exists, so an entry appears when its page
    // is added; groups without entries are not shown at all.
    void entriesFollowTheBuiltPages()
    {
        SettingsScreen s(kSettingsSample, {QStringLiteral("AccountScreen"), QStringLiteral("ProfileScreen"), QStringLiteral("DevicesScreen"),
                           QStringLiteral("NotificationsScreen"), QStringLiteral("DeleteAccountScreen")});
        QVERIFY(s.open("AccountScreen", QSize(1280, 900)));
        // The tiles for the display mode and for signing out appear although no page is listed for
        // them: these two don't depend on the registry.
        QCOMPARE(s.tileTitles(), QStringList({AccountScreenTexts::accountInfo(), AccountScreenTexts::devices(),
                                              AccountScreenTexts::notifications(), AccountScreenTexts::displayMode(),
                                              AccountScreenTexts::logout(), AccountScreenTexts::deleteAccount()}));
        QStringList groups = s.texts(QStringLiteral("accountGroupTitle"));
        QCOMPARE(groups, QStringList({AccountScreenTexts::groupAccount()}));
        // The quick row too leads only to pages that exist.
        QVERIFY(s.visible(QStringLiteral("accountQuickNotifications")));
        QVERIFY(!s.visible(QStringLiteral("accountQuickOrders")));
        QVERIFY(!s.visible(QStringLiteral("accountQuickWallet")));

        // Another developer's pages land: their entries show without a change here.
        auto *registry = screenRegistryProvider(s.customer->scope());
        // The pages are added to the registry the scope already holds, and the hub is then opened
        // again, so that it is built with the two new entries.
        registry->add(QStringLiteral("OrdersScreen"), QUrl(QStringLiteral("qrc:/Kelvaro/OrdersScreen.qml")));
        registry->add(QStringLiteral("WalletScreen"), QUrl(QStringLiteral("qrc:/Kelvaro/WalletScreen.qml")));
        QVERIFY(s.open("AccountScreen", QSize(1280, 900)));
        QVERIFY(s.tileTitles().contains(AccountScreenTexts::myOrders()));
        QVERIFY(s.tileTitles().contains(AccountScreenTexts::wallet()));
        QVERIFY(s.visible(QStringLiteral("accountQuickOrders")));
        QVERIFY(s.visible(QStringLiteral("accountQuickWallet")));
        // The new groups stand before the account group although their pages were added later: the
        // hub has its own order, and the registry just decides what is left out of it.
        QCOMPARE(s.texts(QStringLiteral("accountGroupTitle")),
                 QStringList({AccountScreenTexts::groupShopping(), AccountScreenTexts::groupMoney(), AccountScreenTexts::groupAccount()}));

        s.click(s.tile(AccountScreenTexts::accountInfo()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location() == u"/c/account/profile"; }));
    }

    void theSignedInHeaderAndCounters()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("AccountScreen", QSize(1280, 900)));
        // The expected texts are built from the signed-in user, so the checks hold for whatever
        // balance, points and name the sample has.
        const User user = authControllerProvider(s.customer->scope())->state().userOrEmpty();
        QCOMPARE(s.text(QStringLiteral("accountName")), user.displayName());
        QCOMPARE(s.shown(QStringLiteral("accountWalletChip")).value(0)->property("label").toString(),
                 AccountScreenTexts::walletChip(user.walletBalance));
        QCOMPARE(s.shown(QStringLiteral("accountPointsChip")).value(0)->property("label").toString(),
                 AccountScreenTexts::points(user.points));
        QVERIFY(s.visible(QStringLiteral("accountSellerCard")));

        // The shared counter is set by hand, so the badge can be tested at chosen values without
        // any notifications behind them.
        auto *unread = unreadNotificationsProvider(s.customer->scope());
        // Zero hides the bubble altogether and leaves the tile without a subtitle, in place of
        // showing a 0.
        unread->set(0);
        CustomerTestScope::settle(100);
        QVERIFY(!s.visible(QStringLiteral("countBadgeBubble")));
        QCOMPARE(s.tile(AccountScreenTexts::notifications())->property("subtitle").toString(), QString());
        // The bubble stops at 99, so 150 reads as 99+ in Persian digits, while the tile's subtitle
        // gives the exact count.
        unread->set(150);
        CustomerTestScope::settle(100);
        QCOMPARE(s.text(QStringLiteral("countBadgeText")), QStringLiteral("۹۹+"));
        QCOMPARE(s.tile(AccountScreenTexts::notifications())->property("subtitle").toString(), AccountScreenTexts::unreadCount(150));
        unread->set(2);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-hub"));
        s.customer->window()->resize(800, 900);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-hub-800"));

        // Signed in but the profile could not be loaded: the header names a plain user.
        authControllerProvider(s.customer->scope())->setState(AuthState::profileLess());
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("accountName")) == AccountTexts::someUser(); }));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // Signing out asks first; once confirmed the tab turns into the guest version.
    void signingOutAsksFirst()
    {
        // With the account page alone in the registry, the guest version at the end has a single
        // tile left, the display mode; the sign-out entry has gone with the session.
        SettingsScreen s(kSettingsSample, {QStringLiteral("AccountScreen")});
        QVERIFY(s.open("AccountScreen", QSize(1280, 900)));
        s.click(s.tile(AccountScreenTexts::logout()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("confirmButton")); }));
        QCOMPARE(s.text(QStringLiteral("confirmTitle")), AccountScreenTexts::logoutQuestion());
        s.click(s.shown(QStringLiteral("cancelButton")).value(0));
        // A request sent in spite of the cancel needs a moment to arrive, so the count is read
        // after a pause. An immediate zero would prove nothing.
        CustomerTestScope::settle(300);
        QCOMPARE(s.requests("POST", QStringLiteral("/auth/logout")), 0);
        // The question has to come again after a cancel; the earlier answer isn't remembered.
        s.click(s.tile(AccountScreenTexts::logout()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("confirmButton")); }));
        s.click(s.shown(QStringLiteral("confirmButton")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("accountGuestHeader")); }));
        QCOMPARE(s.tileTitles(), QStringList({AccountScreenTexts::displayMode()}));
    }

    void profileStartsFromTheRecord()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("ProfileScreen", QSize(1280, 1100)));
        const User user = authControllerProvider(s.customer->scope())->state().userOrEmpty();
        QCOMPARE(s.shown(QStringLiteral("profileName")).value(0)->property("text").toString(), user.name);
        QCOMPARE(s.shown(QStringLiteral("profileNationalCode")).value(0)->property("text").toString(), QStringLiteral("0012345679"));
        // The stored date 1992-05-14 is 24 Ordibehesht 1371 in the Persian calendar. The three
        // boxes hold its parts, and the save below has to turn them back into the same Gregorian
        // date.
        QCOMPARE(s.shown(QStringLiteral("profileDay")).value(0)->property("displayText").toString(), QStringLiteral("۲۴"));
        QCOMPARE(s.shown(QStringLiteral("profileMonth")).value(0)->property("displayText").toString(), QStringLiteral("اردیبهشت"));
        QCOMPARE(s.shown(QStringLiteral("profileYear")).value(0)->property("displayText").toString(), QStringLiteral("۱۳۷۱"));
        QCOMPARE(s.shown(QStringLiteral("profileGender")).value(0)->property("currentValue").toString(), QStringLiteral("female"));
        QCOMPARE(s.shown(QStringLiteral("profileMobile")).value(0)->property("subtitle").toString(), Persian::formatMobile(kSettingsSample));
        QCOMPARE(s.shown(QStringLiteral("profilePassword")).value(0)->property("title").toString(), AccountScreenTexts::changePassword());
        s.customer->screenshotThemes(QStringLiteral("account-profile"));
        s.customer->window()->resize(800, 1100);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-profile-800"));

        // Saving sends what the form holds.
        s.click(s.shown(QStringLiteral("profileSave")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("PATCH", QStringLiteral("/profile")) == 1; }));
        // Nothing was edited, so the body shows that the loaded values survive the way through the
        // form unchanged.
        const SandboxJson sent = s.server.requestsTo(QStringLiteral("/profile")).last().json();
        QCOMPARE(sent["birth_date"], "1992-05-14");
        QCOMPARE(sent["gender"], "female");
        QCOMPARE(sent["newsletter"], true);
    }

    // The server's refusal of the current password shows under that field.
    void passwordSheetShowsTheFieldError()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("ProfileScreen", QSize(1280, 1100)));
        s.click(s.shown(QStringLiteral("profilePassword")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("passwordSheet")); }));
        // The field is looked up at each call among the visible items, so a closed or rebuilt
        // sheet can't leave a stale pointer behind.
        auto field = [&](const char *name) { return s.shown(QString::fromLatin1(name)).value(0); };
        field("passwordCurrent")->setProperty("text", QStringLiteral("wrong-1234"));
        field("passwordNew")->setProperty("text", QStringLiteral("newpass-5678"));
        field("passwordRepeat")->setProperty("text", QStringLiteral("newpass-5678"));
        s.click(field("passwordSave"));
        // The error arrives with the server's answer, so any text is waited for first and its
        // wording is compared after; a wrong message then fails with both texts shown instead of a
        // timeout.
        QVERIFY(CustomerTestScope::waitUntil([&] { return field("passwordCurrent")->property("shownError").toString() != ""; }));
        QCOMPARE(field("passwordCurrent")->property("shownError").toString(), QStringLiteral("رمز عبور فعلی درست نیست."));
        QVERIFY(s.visible(QStringLiteral("passwordSheet")));
        s.customer->screenshotThemes(QStringLiteral("account-password-sheet"));
        // Closing the sheet forgets what was typed.
        QQuickItem *current = field("passwordCurrent");
        // Closing may destroy the sheet or just hide it. The QPointer turns null in the first
        // case; in the second the item lives on and its text must be empty. Both count as
        // forgotten.
        QPointer<QQuickItem> guard(current);
        QTest::keyClick(s.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible(QStringLiteral("passwordSheet")); }));
        QVERIFY(!guard || guard->property("text").toString().isEmpty());
    }

    void inboxShowsAndMarksNotifications()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("NotificationsScreen", QSize(1280, 900)));
        // At least four is enough here, since the count serves as the sign that the list has
        // loaded.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("notificationTile")).size() >= 4; }));
        QCOMPARE(s.shown(QStringLiteral("notificationUnreadDot")).size(), 2);
        QVERIFY(s.visible(QStringLiteral("notificationsMarkAll")));
        QCOMPARE(s.texts(QStringLiteral("notificationTitle")).value(0), QStringLiteral("سفارش شما ارسال شد"));
        s.customer->screenshotThemes(QStringLiteral("account-notifications"));
        s.customer->window()->resize(800, 900);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-notifications-800"));

        s.click(s.shown(QStringLiteral("notificationsMarkAll")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", QStringLiteral("/notifications/read")) == 1; }));
        // An empty list of ids stands for all notifications, so the page has no need to name them.
        QCOMPARE(s.server.requestsTo(QStringLiteral("/notifications/read")).last().json(), SandboxJson({{"ids", SandboxJson::array()}}));
        // The button is shown while something is unread, so its disappearance is the visible proof
        // that the page took over the new state.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible(QStringLiteral("notificationsMarkAll")); }));
        QCOMPARE(s.shown(QStringLiteral("notificationUnreadDot")).size(), 0);

        // A notification about an order opens the order's page.
        QQuickItem *aboutAnOrder = nullptr;
        // The loop keeps the last match. Which order it is about doesn't matter, as the check
        // covers just the start of the location.
        for (QQuickItem *tile : s.shown(QStringLiteral("notificationTile")))
            if (tile->property("modelData").toMap().value(QStringLiteral("targetType")).toString() == u"order")
                aboutAnOrder = tile;
        s.click(aboutAnOrder);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location().startsWith(QStringLiteral("/c/orders/")); }));
    }

    void settingsShowThePushStateAndSaveSwitches()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("NotificationSettingsScreen", QSize(1280, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("notificationSettingsCard")); }));
        QCOMPARE(s.text(QStringLiteral("pushStatusTitle")), AccountScreenTexts::pushNotSetUp());
        QCOMPARE(s.text(QStringLiteral("pushStatusHint")), AccountScreenTexts::pushNotSetUpHint());
        const auto switches = s.shown(QStringLiteral("notificationPrefSwitch"));
        QCOMPARE(switches.size(), 4);
        // All four start switched on; the checks below rely on it, since each click is meant to
        // turn one off.
        for (QQuickItem *on : switches)
            QVERIFY(on->property("checked").toBool());
        s.customer->screenshotThemes(QStringLiteral("account-notification-settings"));
        s.customer->window()->resize(800, 900);
        CustomerTestScope::settle(200);
        s.customer->screenshotThemes(QStringLiteral("account-notification-settings-800"));

        // A switch turned while the server refuses goes back, with the message.
        s.server.script("PUT", QStringLiteral("/profile/notification-settings"),
                        SandboxResponse::error(503, QStringLiteral("server_error"), QStringLiteral("سرور در دسترس نیست.")));
        // The click lands on the row, not on the switch within it; the second case clicks the
        // switch itself, so both ways are covered.
        s.click(s.shown(QStringLiteral("notificationPref")).value(1));
        // The request is waited for first. The switch was on before the click, so asking for
        // checked alone could succeed before anything had happened.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("PUT", QStringLiteral("/profile/notification-settings")) == 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("notificationPrefSwitch")).value(1)->property("checked").toBool(); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == u"سرور در دسترس نیست."; }));
        // And one the server takes stays.
        s.click(s.shown(QStringLiteral("notificationPrefSwitch")).value(2));
        // The refused save counts too, so the second request is the one for this switch.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("PUT", QStringLiteral("/profile/notification-settings")) == 2; }));
        // The last save (a reload may follow it when the switch was turned during one).
        SandboxJson saved;
        // Loads use the same path, so the loop filters by method and ends with the newest save.
        for (const SandboxRequest &r : s.server.requestsTo(QStringLiteral("/profile/notification-settings")))
            if (r.method == "PUT")
                saved = r.json();
        QCOMPARE(saved["stock_alerts"], false);
        // The pause gives a wrong reversal time to show before the switch is read.
        CustomerTestScope::settle(300);
        QVERIFY(!s.shown(QStringLiteral("notificationPrefSwitch")).value(2)->property("checked").toBool());
    }

    // The push card shows the status the scope shares, not one it asks the service for
    // itself; a pull down drops that status and asks anew.
    void thePushCardReadsTheSharedStatus()
    {
        SettingsScreen s(kSettingsSample);
        // The test asks for the shared status first, so its own factory creates the object and the
        // page, which asks later under the same name, gets that one. The entry lives as long as
        // someone holds it, hence the variable.
        std::shared_ptr<AsyncValue<PushStatus>> held = s.customer->scope().watch<AsyncValue<PushStatus>>(
            QStringLiteral("pushStatus"), [](Scope &) { return new AsyncValue<PushStatus>(&settingsUnsupportedPushStatus); });
        QVERIFY(s.open("NotificationSettingsScreen", QSize(1000, 900)));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.text(QStringLiteral("pushStatusTitle")) == AccountScreenTexts::pushUnsupported(); }));
        QCOMPARE(s.text(QStringLiteral("pushStatusHint")), AccountScreenTexts::pushUnsupportedHint());

        // The test has to let go before the reload: the page drops its hold in order to get a new
        // status, and a second holder would keep the old object shared.
        held.reset();
        QObject *screen = s.customer->find(QStringLiteral("notificationSettingsScreen"));
        QVERIFY(screen);
        // The element is found by its type among the page's children, and reloadAll is called on
        // it in place of a pull gesture.
        auto *settings = screen->findChild<NotificationSettingsElement *>();
        QVERIFY(settings);
        awaitTask(settings->reloadAll());
        // This build's own status: push is not set up.
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.text(QStringLiteral("pushStatusTitle")) == AccountScreenTexts::pushNotSetUp(); }));
        // The page holds the status while it is open; closed, nothing keeps it.
        const std::weak_ptr<AsyncValue<PushStatus>> shared = pushStatusProvider(s.customer->scope());
        // Loading an empty item takes the page away. Items can be deleted later than the call, so
        // the expiry is waited for.
        s.customer->show("Item {}");
        QVERIFY(CustomerTestScope::waitUntil([&] { return shared.expired(); }));
    }

    // Signing another device out is sent only once confirmed.
    void aDeviceIsSignedOutOnlyAfterConfirmation()
    {
        SettingsScreen s(kSettingsSample);
        // Device 41 has an empty name, so its platform serves as the title. Device 42 is the
        // current one, and the sign-out pressed below belongs to 41.
        const SandboxJson devices = {
            {{"id", 41}, {"name", ""}, {"platform", "android"}, {"app_version", "1.3.0"}, {"last_used_at", "2026-12-01T10:00:00Z"}, {"current", false}},
            {{"id", 42}, {"name", "لپ‌تاپ محل کار"}, {"platform", "linux"}, {"app_version", "1.0.0"}, {"current", true}}};
        s.server.script("GET", QStringLiteral("/devices"), SandboxResponse::envelope(devices));
        QVERIFY(s.open("DevicesScreen", QSize(1280, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("deviceCard")).size() == 2; }));
        QCOMPARE(s.texts(QStringLiteral("deviceTitle")), QStringList({QStringLiteral("android"), QStringLiteral("لپ‌تاپ محل کار")}));
        QCOMPARE(s.shown(QStringLiteral("deviceCurrent")).size(), 1);
        s.customer->screenshotThemes(QStringLiteral("account-devices"));

        s.click(s.shown(QStringLiteral("deviceSignOut")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("confirmButton")); }));
        QCOMPARE(s.text(QStringLiteral("confirmTitle")), AccountScreenTexts::signOutOtherQuestion(QString()));
        s.click(s.shown(QStringLiteral("cancelButton")).value(0));
        CustomerTestScope::settle(400);
        QCOMPARE(s.requests("DELETE", QStringLiteral("/devices/41")), 0);

        s.server.script("DELETE", QStringLiteral("/devices/41"), SandboxResponse::envelope({{"ok", true}}));
        s.click(s.shown(QStringLiteral("deviceSignOut")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("confirmButton")); }));
        s.click(s.shown(QStringLiteral("confirmButton")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("DELETE", QStringLiteral("/devices/41")) == 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == AccountScreenTexts::deviceSignedOut(); }));
        // The list is read again.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", QStringLiteral("/devices")) == 2; }));
        // Signing another device out must leave this one's session alone.
        QVERIFY(authControllerProvider(s.customer->scope())->state().isAuthenticated());
    }

    void alertsAndReviewsPages()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("AlertsScreen", QSize(1280, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("alertCard")).size() == 3; }));
        // Three alerts show two targets, because the one that waits for stock has no price to
        // name.
        QCOMPARE(s.shown(QStringLiteral("alertTarget")).size(), 2);
        s.customer->screenshotThemes(QStringLiteral("account-alerts"));
        QVERIFY(s.open("MyReviewsScreen", QSize(1280, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("myReviewCard")).size() == 4; }));
        QCOMPARE(s.shown(QStringLiteral("myReviewSellerReply")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("myReviewStatus")).size(), 4);
        s.customer->screenshotThemes(QStringLiteral("account-reviews"));
    }

    void deletionNeedsAReasonAndTheAcknowledgement()
    {
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("DeleteAccountScreen", QSize(1280, 1000)));
        // The item is kept for the whole test, since the page stays loaded and its enabled state
        // is what is followed.
        QQuickItem *submit = s.shown(QStringLiteral("deleteSubmit")).value(0);
        QVERIFY(!submit->isEnabled());
        s.click(s.shown(QStringLiteral("deleteReason")).value(4)); // "سایر"
        s.click(s.shown(QStringLiteral("deleteAcknowledge")).value(0));
        CustomerTestScope::settle(100);
        QVERIFY(!submit->isEnabled()); // "سایر" needs an explanation
        // Spaces alone don't count as an explanation. A single letter between spaces does, and the
        // request below holds it trimmed, as x.
        s.shown(QStringLiteral("deleteExplanation")).value(0)->setProperty("text", QStringLiteral("   "));
        CustomerTestScope::settle(50);
        QVERIFY(!submit->isEnabled());
        s.shown(QStringLiteral("deleteExplanation")).value(0)->setProperty("text", QStringLiteral(" x "));
        CustomerTestScope::settle(50);
        QVERIFY(submit->isEnabled());
        s.customer->screenshotThemes(QStringLiteral("account-delete"));
        s.click(submit);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible(QStringLiteral("confirmButton")); }));
        s.click(s.shown(QStringLiteral("confirmButton")).value(0));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", QStringLiteral("/account/delete-request")) == 1; }));
        QCOMPARE(s.server.requestsTo(QStringLiteral("/account/delete-request")).last().json(), SandboxJson({{"reason", "x"}}));
        // Once the request is accepted the customer is signed out, so the session ends as a guest.
        QVERIFY(CustomerTestScope::waitUntil([&] { return authControllerProvider(s.customer->scope())->state().isGuest(); }));
    }

    // The reason and the acknowledgement answer Enter as they answer Space and a click:
    // the form's own state follows, so the request can be sent from the keyboard.
    void deletionFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        // Return and Enter are two keys in Qt, the second usually on the number pad, and a handler
        // for one doesn't react to the other.
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void deletionFromTheKeyboard()
    {
        QFETCH(int, key);
        SettingsScreen s(kSettingsSample);
        QVERIFY(s.open("DeleteAccountScreen", QSize(1280, 1000)));
        QQuickItem *submit = s.shown(QStringLiteral("deleteSubmit")).value(0);
        // The second reason needs no explanation, so the button depends on the reason and the box
        // alone.
        QQuickItem *reason = s.shown(QStringLiteral("deleteReason")).value(1);
        QQuickItem *acknowledge = s.shown(QStringLiteral("deleteAcknowledge")).value(0);
        // Focus is given with the Tab reason, as if the customer had moved there by keyboard. The
        // key goes to the window and so to that item, and the pause lets the form take over the
        // new state before it is read.
        auto press = [&](QQuickItem *item) {
            item->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(s.customer->window(), Qt::Key(key));
            CustomerTestScope::settle(50);
        };
        press(reason);
        // The item's own tick and the form's state are checked separately: an item that ticked
        // itself without telling the form would pass here and still leave the button disabled.
        QVERIFY(reason->property("checked").toBool());
        press(acknowledge);
        QVERIFY(acknowledge->property("checked").toBool());
        QVERIFY(submit->isEnabled());
        // Pressed again, the box is unticked and the request cannot be sent.
        press(acknowledge);
        QVERIFY(!acknowledge->property("checked").toBool());
        QVERIFY(!submit->isEnabled());
    }
};

KELVARO_TEST(TestAccountSettingsScreens)
#include "test_account_settings_screens.moc"
