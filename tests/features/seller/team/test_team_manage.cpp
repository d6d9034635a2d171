// Team management: the member menu per flag set, the heading against the plan's
// maximum, how a member row reads, and the page on screen, offscreen, over the
// substitute server's sample shop: the rows and their menus, the limits, the invite
// form's body, checks and refusals, the change of role and of text messages sending
// only what changes, the questions before disabling and removing, an action answered
// without its member, a failed action, two actions at once, the colleague without the
// ability, the workspace's team page choosing between management and the read-only
// list, the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_exception.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/team/team_manage_texts.h"
#include "features/seller/team/team_manage_view.h"
#include "screen_driver.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace {
const char kTeamOwner[] = "09120000002";
const char kTeamColleague[] = "09120000011";

struct TeamPage : SampleScreen {
    explicit TeamPage(const char *account = kTeamOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    bool open(const char *body = "TeamManageScreen { anchors.fill: parent }", const char *waitFor = "memberTile",
              int count = 5)
    {
        return show(body, QSize(1280, 900)) && waitShown(QString::fromLatin1(waitFor), count)
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    TeamManageView *state() const { return qobject_cast<TeamManageView *>(customer->find(QStringLiteral("teamManageState"))); }
    TeamInviteForm *form() const { return qobject_cast<TeamInviteForm *>(customer->find(QStringLiteral("teamInviteForm"))); }
    SandboxJson &store() { return server.state()["seller"]["team"][kTeamOwner]; }
    int loads() const { return int(server.requestsTo("GET", QStringLiteral("/seller/team")).size()); }
    // Loads the team again and waits for the answer to be on show.
    void reload()
    {
        const int before = loads();
        QMetaObject::invokeMethod(state(), "refresh");
        QVERIFY(CustomerTestScope::waitUntil([&] { return loads() > before; }));
        QVERIFY(CustomerTestScope::waitForRest(window()));
    }
    bool sheetUp(const char *name)
    {
        return waitShown(QString::fromLatin1(name)) && CustomerTestScope::waitForRest(window());
    }
    bool sheetGone(const char *name)
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QString::fromLatin1(name)); });
    }
    bool toastIs(const QString &text)
    {
        return CustomerTestScope::waitUntil([&] { return toast() == text; });
    }
    void act(qint64 id, const char *key)
    {
        QMetaObject::invokeMethod(state(), "act", Q_ARG(qint64, id), Q_ARG(QString, QString::fromLatin1(key)));
    }
    // Answers the confirm question that is up.
    void answer(bool yes)
    {
        QVERIFY(sheetUp("confirmButton"));
        QVERIFY(click(yes ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
        QVERIFY(sheetGone("confirmButton"));
    }
    QList<SandboxRequest> sent(const QByteArray &method, const QString &path) const { return server.requestsTo(method, path); }
    QStringList memberNames() const { return texts(QStringLiteral("memberName")); }
    // The labels of the chips on show so named.
    QStringList chips(const char *name) const
    {
        QStringList out;
        for (QQuickItem *chip : shown(QString::fromLatin1(name)))
            out << chip->property("label").toString();
        return out;
    }
};

FinTeamMember teamMemberJson(const char *json, bool owner = false)
{
    return FinTeamMember::fromJson(*Json::parse(QByteArray(json)), owner);
}

QStringList menuKeys(const QVariantList &menu)
{
    QStringList out;
    for (const QVariant &item : menu)
        out << item.toMap().value(QStringLiteral("value")).toString() + QLatin1Char(':')
                   + item.toMap().value(QStringLiteral("label")).toString();
    return out;
}
} // namespace

class TestTeamManage : public QObject {
    Q_OBJECT
private slots:
    void memberMenu_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("no flags") << QByteArray(R"({"actions": {}})") << QStringList();
        QTest::newRow("actions not an object") << QByteArray(R"({"actions": [true]})") << QStringList();
        QTest::newRow("text messages only: a switch, no menu")
            << QByteArray(R"({"actions": {"notify_sms": true}})") << QStringList();
        QTest::newRow("every flag, in the fixed order")
            << QByteArray(R"({"actions": {"remove": true, "enable": true, "disable": true, "resend": true,
                                          "notify_sms": true, "change_role": true}})")
            << QStringList{"role:تغییر نقش", "resend:ارسال دوبارهٔ دعوت", "disable:غیرفعال کردن", "enable:فعال کردن",
                           "remove:حذف از تیم"};
        QTest::newRow("invited: removing cancels the invitation")
            << QByteArray(R"({"status": "invited", "actions": {"resend": true, "remove": "1"}})")
            << QStringList{"resend:ارسال دوبارهٔ دعوت", "remove:لغو دعوت"};
        QTest::newRow("disabled") << QByteArray(R"({"status": "disabled", "actions": {"enable": true}})")
                                  << QStringList{"enable:فعال کردن"};
    }
    // The menu lists only what the member's flags allow; the text-message flag governs
    // the switch alone.
    void memberMenu()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, menu);
        const FinTeamMember m = FinTeamMember::fromJson(*Json::parse(json));
        QCOMPARE(menuKeys(TeamManageRules::menu(m)), menu);
        QCOMPARE(TeamManageRules::row(m, QDateTime::currentDateTimeUtc()).value("canSms").toBool(), m.actions.notifySms);
    }

    void heading_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max"); // -1: none
        QTest::addColumn<QString>("text");
        QTest::newRow("3 of 3") << 3 << 3 << QStringLiteral("اعضا (۳ از ۳)");
        QTest::newRow("0 of 12") << 0 << 12 << QStringLiteral("اعضا (۰ از ۱۲)");
        QTest::newRow("no maximum") << 4 << -1 << QStringLiteral("اعضا");
    }
    void heading()
    {
        QFETCH(int, count);
        QFETCH(int, max);
        QFETCH(QString, text);
        QCOMPARE(TeamManageRules::heading(count, max < 0 ? std::nullopt : std::optional<qint64>(max)), text);
    }

    // The owner's defaults and tone, a member whose role is "owner", an expired
    // invitation, the server's label over the text but not the tone, a blank name.
    void rows()
    {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-06-01T12:00:00Z"), Qt::ISODate);
        QVariantMap owner = TeamManageRules::row(teamMemberJson(R"({"id": 1, "name": " رضا"})", true), now);
        QCOMPARE(owner.value("role").toString(), QStringLiteral("مالک فروشگاه"));
        QCOMPARE(owner.value("roleTone").toInt(), int(BadgeTone::Accent));
        QCOMPARE(owner.value("initial").toString(), QStringLiteral("ر"));
        QVERIFY(owner.value("owner").toBool());

        const FinTeamMember inside = teamMemberJson(R"({"id": 5, "role": "owner", "actions": {"notify_sms": true, "remove": true}})");
        const QVariantMap insideRow = TeamManageRules::row(inside, now);
        QVERIFY(insideRow.value("owner").toBool());
        QCOMPARE(insideRow.value("roleTone").toInt(), int(BadgeTone::Accent));
        QCOMPARE(menuKeys(insideRow.value("menu").toList()), QStringList{"remove:حذف از تیم"});
        QVERIFY(insideRow.value("canSms").toBool());

        const QVariantMap lapsed = TeamManageRules::row(
            teamMemberJson(R"({"id": 6, "name": "  ", "status": "invited", "invitation_expired": true,
                               "invitation_expires_at": "2026-05-01T10:00:00Z", "status_label": "منقضی‌شده"})"),
            now);
        QCOMPARE(lapsed.value("status").toString(), QStringLiteral("منقضی‌شده"));
        QCOMPARE(lapsed.value("statusTone").toInt(), int(BadgeTone::Sale));
        QCOMPARE(lapsed.value("invitationLine").toString(), TeamManageTexts::invitationLapsed());
        QCOMPARE(lapsed.value("name").toString(), QStringLiteral("  "));
        QCOMPARE(lapsed.value("initial").toString(), QStringLiteral("?"));
        QCOMPARE(TeamManageRules::row(teamMemberJson(R"({"id": 7})"), now).value("name").toString(), TeamManageTexts::noName());

        const QVariantMap pending = TeamManageRules::row(
            teamMemberJson(R"({"status": "invited", "invitation_expires_at": "2026-06-03T10:00:00Z",
                               "last_seen_at": "2026-06-01T11:00:00Z"})"),
            now);
        QVERIFY(pending.value("invitationLine").toString().startsWith(QStringLiteral("اعتبار دعوت تا ")));
        QCOMPARE(pending.value("statusTone").toInt(), int(BadgeTone::Warning));
        QVERIFY(pending.value("lastSeenLine").toString().startsWith(QStringLiteral("آخرین فعالیت: ")));
    }

    // The sample shop: the owner apart without menu, switch or status chip; each member
    // with the menu its flags allow and the switch where the server lets the texts be
    // changed; the count against the plan's maximum; "دعوت عضو" on.
    void samplePage()
    {
        TeamPage f;
        QVERIFY(f.open());
        QCOMPARE(f.memberNames(), (QStringList{"رضا نیک‌نام", "سارا کریمی", "امیر رستمی", "بدون نام", "نرگس امینی",
                                               "حمید سلطانی"}));
        QCOMPARE(f.text(QStringLiteral("teamManageHeading")), QStringLiteral("اعضا (۵ از ۸)"));
        QCOMPARE(f.shown(QStringLiteral("memberMenu")).size(), 5);
        QCOMPARE(f.shown(QStringLiteral("memberSms")).size(), 2);
        QCOMPARE(f.shown(QStringLiteral("memberStatus")).size(), 5);
        QCOMPARE(f.chips("memberRole").value(0), QStringLiteral("مالک فروشگاه"));
        QVERIFY(f.texts(QStringLiteral("memberInvitation")).contains(TeamManageTexts::invitationLapsed()));
        QVERIFY(f.item(QStringLiteral("teamInvite"))->isEnabled());
        QVERIFY(!f.visible(QStringLiteral("teamManagePlanNote")));
        QVERIFY(!f.visible(QStringLiteral("teamManageEmpty")));
        f.pictures(QStringLiteral("seller-team-manage"));
    }

    void limits_data()
    {
        QTest::addColumn<int>("keep");     // members kept in the store
        QTest::addColumn<int>("max");      // -1: no limit
        QTest::addColumn<bool>("enabled"); // the plan has team management
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("canInvite");
        QTest::newRow("3 of 3") << 3 << 3 << true << QStringLiteral("اعضا (۳ از ۳)") << false;
        QTest::newRow("2 of 3") << 2 << 3 << true << QStringLiteral("اعضا (۲ از ۳)") << true;
        QTest::newRow("no limit") << 5 << -1 << true << QStringLiteral("اعضا") << true;
        QTest::newRow("plan without team management") << 0 << 5 << false << QStringLiteral("اعضا (۰ از ۵)") << false;
    }
    // The plan's maximum (the owner not counted) and the plan without team management.
    void limits()
    {
        QFETCH(int, keep);
        QFETCH(int, max);
        QFETCH(bool, enabled);
        QFETCH(QString, heading);
        QFETCH(bool, canInvite);
        TeamPage f;
        QVERIFY(f.open());
        SandboxJson members = SandboxJson::array();
        for (int i = 0; i < keep; ++i)
            members.push_back(f.store()["members"][i]);
        f.store()["members"] = members;
        f.store()["max_members"] = max < 0 ? SandboxJson() : SandboxJson(max);
        f.store()["enabled"] = enabled;
        f.reload();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("teamManageHeading")) == heading; }));
        QCOMPARE(f.item(QStringLiteral("teamInvite"))->isEnabled(), canInvite);
        QCOMPARE(f.visible(QStringLiteral("teamManagePlanNote")), !enabled);
        QCOMPARE(f.visible(QStringLiteral("teamManageEmpty")), keep == 0);
        QCOMPARE(f.shown(QStringLiteral("memberTile")).size(), keep);
        QVERIFY(f.visible(QStringLiteral("teamOwnerTile")));
    }

    // No role: the message and nothing sent. "98" in front and spaces: sent as 0912…; a
    // blank name left out. The toast names the number, the list and the workspace's
    // team are loaded again, and the invitation can be read by its member and token.
    void inviteSends()
    {
        TeamPage f;
        QVERIFY(f.open());
        QSignalSpy dropped(&f.customer->scope(), &Scope::invalidated);
        QVERIFY(f.click(QStringLiteral("teamInvite")));
        QVERIFY(f.sheetUp("teamInviteContent"));
        // The roles the server lets a member be given: all but "manager".
        QCOMPARE(f.texts(QStringLiteral("roleLabel")),
                 (QStringList{"مدیر محصولات", "مسئول سفارش‌ها", "مالی", "پشتیبانی"}));
        f.edit(QStringLiteral("teamInviteMobile"), QStringLiteral("98 912 345 6789"));
        f.edit(QStringLiteral("teamInviteName"), QStringLiteral("   "));
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(f.waitShown(QStringLiteral("teamInviteError")));
        QCOMPARE(f.form()->error(), TeamManageTexts::chooseRole());
        QCOMPARE(f.sent("POST", QStringLiteral("/seller/team/invite")).size(), 0);
        QVERIFY(f.click(QStringLiteral("roleEntry_orders")));
        QCOMPARE(f.form()->role(), QStringLiteral("orders"));
        QVERIFY(f.form()->error().isEmpty());
        f.pictures(QStringLiteral("seller-team-invite"));
        const int before = f.loads();
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(f.toastIs(TeamManageTexts::invited(Persian::formatMobile(QStringLiteral("09123456789")))));
        QVERIFY(f.sheetGone("teamInviteContent"));
        const QList<SandboxRequest> invites = f.sent("POST", QStringLiteral("/seller/team/invite"));
        QCOMPARE(invites.size(), 1);
        QCOMPARE(invites.first().json(), (JsonValue{{"mobile", "09123456789"}, {"role", "orders"}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("memberTile")).size() == 6; }));
        QVERIFY(f.loads() > before);
        QVERIFY(dropped.contains(QVariantList{QStringLiteral("sellerTeam")}));
        QVERIFY(!dropped.contains(QVariantList{QStringLiteral("finTeamRoles")}));
        const std::string id = std::to_string(f.store()["members"].back()["id"].get<int>());
        const SandboxJson invitation = f.server.state()["security"]["invitations"][id];
        QCOMPARE(invitation["mobile"].get<std::string>(), std::string("09123456789"));
        QCOMPARE(invitation["role"].get<std::string>(), std::string("orders"));
        QVERIFY(!invitation["token"].get<std::string>().empty());
    }

    // An unreadable number is refused under its field and sends nothing; the server's
    // field message stands under its field without a general note; a refusal without
    // field messages shows in the red note; the sheet keeps what was typed.
    void inviteRefusals()
    {
        TeamPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("teamInvite")));
        QVERIFY(f.sheetUp("teamInviteContent"));
        QVERIFY(f.click(QStringLiteral("roleEntry_support")));
        f.edit(QStringLiteral("teamInviteMobile"), QStringLiteral("0912"));
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(!f.item(QStringLiteral("teamInviteMobile"))->property("validationMessage").toString().isEmpty());
        QCOMPARE(f.sent("POST", QStringLiteral("/seller/team/invite")).size(), 0);

        // Sara is on the team already.
        f.edit(QStringLiteral("teamInviteMobile"), QStringLiteral("09120000011"));
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.form()->fieldErrors().isEmpty(); }));
        QCOMPARE(f.item(QStringLiteral("teamInviteMobile"))->property("errorText").toString(),
                 QStringLiteral("این شماره از قبل عضو تیم است."));
        QVERIFY(!f.visible(QStringLiteral("teamInviteError")));

        f.server.script("POST", QStringLiteral("/seller/team/invite"),
                        SandboxResponse::error(422, QStringLiteral("limit_reached"), QStringLiteral("سقف اعضا پر است.")));
        f.edit(QStringLiteral("teamInviteMobile"), QStringLiteral("09121112233"));
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(f.waitShown(QStringLiteral("teamInviteError")));
        QCOMPARE(f.form()->error(), QStringLiteral("سقف اعضا پر است."));
        QVERIFY(f.form()->fieldErrors().isEmpty());
        QCOMPARE(f.form()->mobile(), QStringLiteral("09121112233"));
        QVERIFY(f.visible(QStringLiteral("teamInviteContent")));
    }

    // An invite sheet closed while its request runs: the answer brings no toast and no
    // reload (the next load shows the invited member).
    void inviteSheetClosedWhileSending()
    {
        TeamPage f;
        QVERIFY(f.open());
        f.server.script("POST", QStringLiteral("/seller/team/invite"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(QStringLiteral("teamInvite")));
        QVERIFY(f.sheetUp("teamInviteContent"));
        f.edit(QStringLiteral("teamInviteMobile"), QStringLiteral("09121112233"));
        QVERIFY(f.click(QStringLiteral("roleEntry_support")));
        QVERIFY(f.click(QStringLiteral("teamInviteSubmit")));
        QVERIFY(f.server.waitForHeld(1));
        const int before = f.loads();
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone("teamInviteContent"));
        QVERIFY(f.server.releaseOne());
        CustomerTestScope::settle(300);
        QVERIFY(f.toast().isEmpty());
        QCOMPARE(f.loads(), before);
        QCOMPARE(int(f.store()["members"].size()), 6);
        QVERIFY(f.item(QStringLiteral("teamInvite"))->isEnabled());
    }

    // The change-role sheet starts on the member's role: saving it unchanged sends
    // nothing; another role sends "role" alone. The switch sends "notify_sms" alone.
    void roleAndTextMessages()
    {
        TeamPage f;
        QVERIFY(f.open());
        f.act(9, "role");
        QVERIFY(f.sheetUp("teamRoleContent"));
        QCOMPARE(f.property(QStringLiteral("teamRoleContent"), "chosen").toString(), QStringLiteral("products"));
        QVERIFY(f.click(QStringLiteral("teamRoleSave")));
        QVERIFY(f.sheetGone("teamRoleContent"));
        CustomerTestScope::settle(100);
        QCOMPARE(f.sent("PATCH", QStringLiteral("/seller/team/9")).size(), 0);
        QVERIFY(f.toast().isEmpty());

        f.act(9, "role");
        QVERIFY(f.sheetUp("teamRoleContent"));
        QVERIFY(f.click(QStringLiteral("roleEntry_finance")));
        f.pictures(QStringLiteral("seller-team-role"));
        QVERIFY(f.click(QStringLiteral("teamRoleSave")));
        QVERIFY(f.toastIs(TeamManageTexts::roleChanged()));
        QCOMPARE(f.sent("PATCH", QStringLiteral("/seller/team/9")).value(0).json(), (JsonValue{{"role", "finance"}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.chips("memberRole").value(1) == u"مالی"; }));

        // Amir gets no texts: the switch asks for them and shows the stored value until
        // the reload brings the new one.
        QQuickItem *sms = f.item(QStringLiteral("memberSms"), 1);
        QVERIFY(sms && !sms->property("checked").toBool());
        QVERIFY(f.click(sms));
        QVERIFY(f.toastIs(TeamManageTexts::smsOn()));
        QCOMPARE(f.sent("PATCH", QStringLiteral("/seller/team/10")).value(0).json(), (JsonValue{{"notify_sms", true}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.item(QStringLiteral("memberSms"), 1)->property("checked").toBool(); }));
    }

    // Disabling asks with the member's name: cancelled, nothing is sent; confirmed, the
    // action goes and the row turns disabled. Cancelling an invitation asks "لغو دعوت؟".
    void questionsBeforeDisablingAndRemoving()
    {
        TeamPage f;
        QVERIFY(f.open());
        f.act(9, "disable");
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), TeamManageTexts::disableTitle(QStringLiteral("سارا کریمی")));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), TeamManageTexts::disableMessage());
        f.answer(false);
        CustomerTestScope::settle(100);
        QCOMPARE(f.sent("POST", QStringLiteral("/seller/team/9/disable")).size(), 0);
        QVERIFY(f.shown(QStringLiteral("memberBusy")).isEmpty());

        f.act(9, "disable");
        f.answer(true);
        QVERIFY(f.toastIs(TeamManageTexts::disabled()));
        QCOMPARE(f.sent("POST", QStringLiteral("/seller/team/9/disable")).size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.chips("memberStatus").value(0) == u"غیرفعال"; }));

        f.act(11, "remove");
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), TeamManageTexts::cancelInvitationTitle());
        f.answer(true);
        QVERIFY(f.toastIs(TeamManageTexts::invitationCancelled()));
        QCOMPARE(f.sent("DELETE", QStringLiteral("/seller/team/11")).size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("memberTile")).size() == 4; }));

        f.act(10, "remove");
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), TeamManageTexts::removeTitle(QStringLiteral("امیر رستمی")));
        f.answer(true);
        QVERIFY(f.toastIs(TeamManageTexts::removed()));
    }

    // "resend" is answered without the member: still a success that reloads. A refused
    // action shows the server's message, reloads nothing and leaves the row as it was.
    void answersWithoutMemberAndRefusals()
    {
        TeamPage f;
        QVERIFY(f.open());
        int before = f.loads();
        f.act(12, "resend");
        QVERIFY(f.toastIs(TeamManageTexts::resent()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.loads() > before; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.texts(QStringLiteral("memberInvitation")).contains(TeamManageTexts::invitationLapsed()); }));

        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        before = f.loads();
        f.server.script("POST", QStringLiteral("/seller/team/13/enable"),
                        SandboxResponse::error(422, QStringLiteral("action_not_allowed"), QStringLiteral("فعال‌سازی ممکن نیست.")));
        f.act(13, "enable");
        QVERIFY(f.toastIs(QStringLiteral("فعال‌سازی ممکن نیست.")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("memberBusy")).isEmpty(); }));
        QCOMPARE(f.loads(), before);
        QCOMPARE(f.shown(QStringLiteral("memberMenu")).size(), 5);
    }

    // Two actions at once keep both rows busy; the end of one clears its own mark only.
    void twoActionsAtOnce()
    {
        TeamPage f;
        QVERIFY(f.open());
        f.server.script("POST", QStringLiteral("/seller/team/11/resend"), SandboxResponse::fromRoutes().held());
        f.server.script("POST", QStringLiteral("/seller/team/13/enable"), SandboxResponse::fromRoutes().held());
        f.act(11, "resend");
        f.act(13, "enable");
        QVERIFY(f.server.waitForHeld(2));
        QVERIFY(f.waitShown(QStringLiteral("memberBusy"), 2));
        QCOMPARE(f.shown(QStringLiteral("memberMenu")).size(), 3);
        QCOMPARE(f.state()->running().size(), 2);
        QVERIFY(f.server.releaseOne(QStringLiteral("/seller/team/11/resend")));
        QVERIFY(f.toastIs(TeamManageTexts::resent()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("memberBusy")).size() == 1; }));
        QVERIFY(f.state()->isRunning(13) && !f.state()->isRunning(11));
        QVERIFY(f.server.releaseOne(QStringLiteral("/seller/team/13/enable")));
        QVERIFY(f.toastIs(TeamManageTexts::enabled()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("memberBusy")).isEmpty(); }));
    }

    // The workspace's team page: the owner manages the team there; a colleague without
    // "team" keeps the read-only list and is refused by the server if they try to change it.
    void workspaceTeamPage()
    {
        {
            TeamPage f;
            QVERIFY(f.open("SellerTeamScreen { anchors.fill: parent }"));
            QVERIFY(f.visible(QStringLiteral("teamInvite")));
            QVERIFY(!f.visible(QStringLiteral("teamMemberTile")));
        }
        TeamPage f(kTeamColleague);
        QVERIFY(f.open("SellerTeamScreen { anchors.fill: parent }", "teamMemberTile", 6));
        QVERIFY(!f.visible(QStringLiteral("teamManageBody")));
        QVERIFY(!f.visible(QStringLiteral("memberMenu")));
        SellerAccountRepository *repository = sellerAccountRepositoryProvider(f.customer->scope());
        try {
            awaitTaskOrThrow(repository->memberAction(11, QStringLiteral("resend")));
            QFAIL("a colleague without the team ability changed the team");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("ability_missing"));
        }
    }

    // A refusal for lack of the ability shows the no-access view, not an error with retry.
    void noAccess()
    {
        TeamPage f;
        f.server.script("GET", QStringLiteral("/seller/team"),
                        SandboxResponse::error(403, QStringLiteral("ability_missing"), QStringLiteral("دسترسی ندارید.")));
        QVERIFY(f.open("TeamManageScreen { anchors.fill: parent }", "finLocked", 1));
        QVERIFY(!f.visible(QStringLiteral("teamInvite")));
    }

    // Tab reaches "دعوت عضو", the switches and the rows' menus; Enter on a menu opens
    // it and Esc closes it; Enter on "دعوت عضو" opens the form and Esc closes it.
    void keyboard()
    {
        TeamPage f;
        QVERIFY(f.open());
        const ScreenDriver::TabWalk walk = f.tabWalk(12);
        QVERIFY2(walk.stops.contains(QStringLiteral("teamInvite")), qPrintable(walk.trail()));
        QVERIFY2(walk.stops.contains(QStringLiteral("memberSms")), qPrintable(walk.trail()));
        QVERIFY2(walk.stops.contains(QStringLiteral("memberMenu")), qPrintable(walk.trail()));
        walk.first.value(QStringLiteral("memberMenu"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("option0"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone("option0"));
        walk.first.value(QStringLiteral("teamInvite"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("teamInviteContent"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone("teamInviteContent"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestTeamManage)
#include "test_team_manage.moc"
