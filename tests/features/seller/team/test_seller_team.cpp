// The shop's team: reading the server's forms, how members and roles read, and the
// read-only list on screen for the owner and for a plain member against the
// substitute server, with the "more" hub leading to it.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "app/app_router_inputs.h"
#include "core/api/json.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/utils/jalali_format.h"
#include "customer_test_scope.h"
#include "features/seller/data/seller_support_repository.h"
#include "features/seller/more/seller_more_menu.h"
#include "features/seller/team/seller_team_view.h"
#include "features/seller/team/seller_team_texts.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Builds a team from a JSON literal without any server. The parse result is dereferenced
// unchecked, so the literal has to be valid JSON.
SellerTeam team(const char *json)
{
    return SellerTeam::fromJson(*Json::parse(QByteArray(json)));
}

// The same shortcut as team() for a single member, with the same need for valid JSON.
TeamMember member(const char *json)
{
    return TeamMember::fromJson(*Json::parse(QByteArray(json)));
}

// Turns an ISO time such as 2025-06-01T12:00:00Z into UTC, so the expected dates do not depend on
// the time zone of the machine running the tests.
QDateTime teamAt(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// Writes each person as id and status text, such as "1:فعال". One comparison then covers who is
// listed, in which order and with what status.
QStringList names(const QList<TeamMember> &people)
{
    QStringList out;
    for (const TeamMember &m : people)
        out << QString::number(m.id) + QLatin1Char(':') + m.statusText();
    return out;
}

// The sample screen fixture with what routing needs added to the scope, so that a whole route can
// be shown through RouterView. The registry and the router's inputs are supplied before the
// sign-in and before a test asks for the router.
struct TeamWorkspace : SampleScreen {
    explicit TeamWorkspace(const QString &account)
    {
        // The sample team's activity is dated from the real clock.
        customer->clock().setNowUtc(QDateTime::currentDateTimeUtc());
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        // The registry is scanned before it is supplied, so whoever takes it from the scope finds
        // the screens already listed.
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(account, true);
    }
    // Takes pictures at both widths, adding the width to the name, as in
    // "seller-team-member-09120000011-1280". When no pictures are wanted it returns at once, which
    // saves the resizing and the waits.
    void screenshotWidths(const QString &name)
    {
        if (!Screenshots::wanted())
            return;
        for (int width : {1280, 800}) {
            customer->window()->setWidth(width);
            CustomerTestScope::settle(250);
            customer->screenshotThemes(name + QLatin1Char('-') + QString::number(width));
        }
        // Returns to the wide layout, so the checks after the pictures see the window they started
        // with.
        customer->window()->setWidth(1280);
        CustomerTestScope::settle(200);
    }
};
} // namespace

// Tests of how JSON is read need no server and use the literals directly. Those that need the
// repository, a screen or a session build a TeamWorkspace of their own.
class TestSellerTeam : public QObject {
    Q_OBJECT
private slots:
    void theOwnerIsListedOnceAndFirst()
    {
        // The owner appears twice, as the owner object and as member 1, and has to be merged by id
        // into a single first entry. The input gives no "enabled" and the owner no status, so this
        // also fixes the defaults: an available team and an active person.
        const SellerTeam t = team(R"({"owner": {"id": 1},
            "members": [{"id": 1, "role": "owner"}, {"id": 2, "status": "invited", "role": "products"}]})");
        QVERIFY(t.enabled);
        QCOMPARE(names(t.all()), (QStringList{"1:فعال", "2:دعوت‌شده"}));
        QVERIFY(t.all().first().owner);
        QCOMPARE(t.all().first().roleLabel, QStringLiteral("مالک فروشگاه"));
        // The counts go by status: the owner is the one active person, member 2 the one invited.
        QCOMPARE(TeamList::counts(t), Separator::joinParts({QStringLiteral("۱ فعال"), QStringLiteral("۱ دعوت‌شده")}));

        // Another member who says it is the owner, with another id, stays listed.
        const SellerTeam two = team(R"({"owner": {"id": 1}, "members": [{"id": 5, "is_owner": true}, {"id": 6}]})");
        // Member 5 is flagged as an owner, yet the flag alone does not remove it; a person is
        // dropped as a duplicate by sharing the owner's id.
        QCOMPARE(names(two.all()), (QStringList{"1:فعال", "5:فعال", "6:فعال"}));
        QCOMPARE(TeamList::counts(two), QStringLiteral("۳ فعال"));

        // Without an owner: the members as they are; "items" when "members" is missing.
        const SellerTeam bare = team(R"({"items": [{"id": 3, "user": {"name": "مینا", "mobile": "0912"}, "name": "x"}], "roles": []})");
        QCOMPARE(names(bare.all()), QStringList{"3:فعال"});
        // The name inside the nested user object wins over the outer "x".
        QCOMPARE(bare.all().first().name, QStringLiteral("مینا"));
    }

    void theServersShapesOfTheTeam()
    {
        TeamWorkspace w(QStringLiteral("09120000002"));
        SellerSupportRepository *repository = sellerSupportRepositoryProvider(w.customer->scope());
        // A bare list: the members alone, team management available, no roles.
        w.server.script("GET", "/seller/team", SandboxResponse::envelope(SandboxJson::array({{{"id", 4}}, "x", {{"id", 5}}})));
        // The array holds three entries, but "x" is not an object and is skipped, which leaves two
        // members.
        const SellerTeam list = SellerTeam::fromJson(awaitTask(repository->team()));
        QVERIFY(list.enabled);
        QVERIFY(!list.owner);
        QCOMPARE(int(list.members.size()), 2);
        QVERIFY(list.roles.isEmpty());
        // Neither list nor object: an empty team.
        w.server.script("GET", "/seller/team", SandboxResponse::envelope("none"));
        // The repository passes the string through, and it is fromJson that turns it into an empty
        // team which still counts as enabled.
        const SellerTeam nothing = SellerTeam::fromJson(awaitTask(repository->team()));
        QVERIFY(nothing.enabled && nothing.all().isEmpty() && nothing.roles.isEmpty());
        // The plan without a team.
        QVERIFY(!team(R"({"enabled": false})").enabled);
    }

    void aMembersStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        // A member with no status is taken as active. The tone is stored as an int so that it can
        // travel in a test column.
        QTest::newRow("no status") << "{}" << "فعال" << int(BadgeTone::Success);
        QTest::newRow("accepted") << R"({"status": "accepted"})" << "فعال" << int(BadgeTone::Success);
        QTest::newRow("invited") << R"({"status": "invited"})" << "دعوت‌شده" << int(BadgeTone::Warning);
        // Expiry changes a pending invitation alone: with the flag set it reads as expired in a
        // neutral tone, and with the flag false it reads like any other invitation.
        QTest::newRow("pending, expired") << R"({"status": "pending", "invitation_expired": true})" << "دعوت منقضی"
                                          << int(BadgeTone::Neutral);
        QTest::newRow("pending, not expired") << R"({"status": "pending", "invitation_expired": false})" << "دعوت‌شده"
                                              << int(BadgeTone::Warning);
        QTest::newRow("suspended") << R"({"status": "suspended"})" << "غیرفعال" << int(BadgeTone::Sale);
        QTest::newRow("a label replaces the text, not the tone")
            << R"({"status": "disabled", "status_label": "مسدود موقت"})" << "مسدود موقت" << int(BadgeTone::Sale);
        QTest::newRow("an empty label is none") << R"({"status": "disabled", "status_label": ""})" << "غیرفعال"
                                                << int(BadgeTone::Sale);
        // A status the client does not know is shown as the server wrote it, in the neutral tone,
        // rather than being hidden or read as active.
        QTest::newRow("unknown status") << R"({"status": "on_leave"})" << "on_leave" << int(BadgeTone::Neutral);
    }
    void aMembersStatus()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(int, tone);
        const TeamMember m = TeamMember::fromJson(*Json::parse(json.toUtf8()));
        QCOMPARE(m.statusText(), text);
        QCOMPARE(int(MemberTile::tone(m)), tone);
    }

    void aMembersNameAndActivity_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("activity");
        const QDateTime joined = teamAt("2024-01-20T09:30:00Z");
        // Last seen at 11:00 against a fixed now of 12:00, so the expected text is for one hour
        // earlier whatever the real time is. The now in this row has to match the one passed to
        // activity() in the test.
        QTest::newRow("named, last seen") << R"({"name": "سارا", "last_seen_at": "2025-06-01T11:00:00Z"})" << "سارا" << "س"
                                          << "آخرین فعالیت: "
                                                 + JalaliFormat::relative(teamAt("2025-06-01T11:00:00Z"), teamAt("2025-06-01T12:00:00Z"));
        // Without a name the mobile number stands in, in Persian digits, and the initial is its
        // first digit.
        QTest::newRow("mobile only, joined") << R"({"mobile": "09120000013", "joined_at": "2024-01-20T09:30:00Z"})"
                                             << "۰۹۱۲۰۰۰۰۰۱۳" << "۰" << "عضو از " + JalaliFormat::formatDate(joined);
        // With neither name nor mobile the placeholder is used, and the initial comes from the
        // placeholder. The creation date stands in for the missing joining date.
        QTest::newRow("nobody, created only") << R"({"created_at": "2024-01-20T09:30:00Z"})" << "بدون نام" << "ب"
                                              << "عضو از " + JalaliFormat::formatDate(joined);
        // A name of spaces is not replaced by the placeholder. It is returned as it is, and the
        // initial, having no letter to take, becomes a question mark.
        QTest::newRow("blank name") << R"({"name": "   "})" << "   " << "?" << "";
        // For an invited member the creation date, in 2024, is used as the date of the invitation,
        // even though the row also has a joining date in 2023.
        QTest::newRow("invited with a date") << R"({"name": "ن", "status": "invited", "created_at": "2024-01-20T09:30:00Z",
                                                    "joined_at": "2023-01-01T00:00:00Z"})"
                                             << "ن" << "ن" << "دعوت‌شده در " + JalaliFormat::formatDate(joined);
        QTest::newRow("invited, no dates") << R"({"name": "ن", "status": "pending"})" << "ن" << "ن" << "در انتظار پذیرش دعوت";
        // This letter takes two UTF-16 units, so taking the first QChar would give half a
        // character. The leading space is skipped for the initial but kept in the name.
        QTest::newRow("a letter beyond the basic plane") << R"({"name": " 𝒜lex"})" << " 𝒜lex" << "𝒜" << "";
    }
    void aMembersNameAndActivity()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QFETCH(QString, activity);
        const TeamMember m = TeamMember::fromJson(*Json::parse(json.toUtf8()));
        QCOMPARE(MemberTile::displayName(m), name);
        QCOMPARE(MemberTile::initial(m), initial);
        QCOMPARE(MemberTile::activity(m, teamAt("2025-06-01T12:00:00Z")), activity);
    }

    void rolesReadWithTheirAbilities()
    {
        // A role is named by "key" or by "role". The three roles cover a known key without a
        // label, a label from the server, and a key the client does not know.
        const SellerTeam t = team(R"({"roles": [{"key": "support", "abilities": []},
            {"role": "finance", "label": "حسابدار", "abilities": ["finance", "payroll", "bank"]}, {"key": "partner"}]})");
        QCOMPARE(int(t.roles.size()), 3);
        QCOMPARE(t.roles[0].label, QStringLiteral("پشتیبانی"));
        // An empty list of abilities reads as every section, not as none.
        QCOMPARE(TeamList::abilitiesText(t.roles[0]), QStringLiteral("همهٔ بخش‌ها"));
        QCOMPARE(t.roles[1].label, QStringLiteral("حسابدار"));
        // Known abilities are translated, while "payroll" has no translation and is shown by its
        // key, in its original place.
        QCOMPARE(TeamList::abilitiesText(t.roles[1]), QStringLiteral("مالی، payroll، اطلاعات بانکی"));
        // Without a label or a known key, the key itself becomes the label.
        QCOMPARE(t.roles[2].label, QStringLiteral("partner"));
        const TeamMember m = member(R"({"role": "orders"})");
        QCOMPARE(m.roleLabel, QStringLiteral("مدیر سفارش‌ها"));
        QVERIFY(!m.owner);
    }

    // The read-only list for members without the team ability (the owner manages the
    // team on the same page): the same people, the owner first.
    void theListForMembersWithoutTheTeamAbility_data()
    {
        QTest::addColumn<QString>("account");
        QTest::newRow("products member") << "09120000011";
        QTest::newRow("orders member") << "09120000012";
    }
    void theListForMembersWithoutTheTeamAbility()
    {
        QFETCH(QString, account);
        TeamWorkspace w(account);
        Router *router = appRouterProvider(w.customer->scope());
        // The hub is opened first and the team pushed on top of it, as a member would arrive. Both
        // happen before the view is shown, so it opens directly on the team page.
        router->go(QStringLiteral("/s/more"));
        router->pushForResult(QStringLiteral("/s/team"));
        QVERIFY(w.customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.shown(QStringLiteral("teamMemberTile")).size() == 6; }));

        QVERIFY(w.customer->find(QStringLiteral("sellerTeamScreen")));
        QCOMPARE(w.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("فروشگاه نیک‌نام"));
        QStringList shownNames;
        // Reads the names from the map given to each tile, in display order. The fourth person has
        // no name and is listed by mobile number in Persian digits, so the map already holds the
        // display form.
        for (QQuickItem *tile : w.shown(QStringLiteral("teamMemberTile")))
            shownNames << tile->property("member").toMap().value(QStringLiteral("name")).toString();
        QCOMPARE(shownNames, (QStringList{"رضا نیک‌نام", "سارا کریمی", "امیر رستمی", "۰۹۱۲۰۰۰۰۰۱۳", "نرگس امینی", "حمید سلطانی"}));
        // Three active and two invited make five of the six people; the sixth has a status that
        // this line does not count.
        QCOMPARE(w.text(QStringLiteral("teamCounts")), Separator::joinParts({QStringLiteral("۳ فعال"), QStringLiteral("۲ دعوت‌شده")}));
        QCOMPARE(w.shown(QStringLiteral("teamRoleRow")).size(), 5);
        QVERIFY(w.shown(QStringLiteral("teamPlanNote")).isEmpty());
        QVERIFY(w.shown(QStringLiteral("teamEmpty")).isEmpty());

        auto *team = qobject_cast<SellerTeamView *>(w.customer->find(QStringLiteral("sellerTeamView")));
        QVERIFY(team);
        QVERIFY(!team->canManage());
        // The whole page was filled from a single request to the team route.
        QCOMPARE(int(w.server.requestsTo(QStringLiteral("/seller/team")).size()), 1);

        // The plan without team management: the warning and the empty list.
        w.server.script("GET", "/seller/team", SandboxResponse::envelope({{"enabled", false}}));
        // Invalidating makes the provider load again while the page stays open, so the response
        // had to be scripted first.
        w.customer->scope().invalidate(QStringLiteral("sellerTeam"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !w.shown(QStringLiteral("teamPlanNote")).isEmpty(); }));
        QVERIFY(!w.shown(QStringLiteral("teamEmpty")).isEmpty());
        QVERIFY(w.shown(QStringLiteral("teamMemberTile")).isEmpty());

        // A failed load: the error view, whose retry loads again.
        w.server.script("GET", "/seller/team", SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        w.customer->scope().invalidate(QStringLiteral("sellerTeam"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !w.shown(QStringLiteral("sellerTeamError")).isEmpty(); }));
        // The error view replaces the whole list; rows from the earlier load do not stay on
        // screen.
        QVERIFY(w.shown(QStringLiteral("teamList")).isEmpty());
        // The scripted error was used up by the previous load, so this one gets the sample team
        // with its six people again.
        w.customer->scope().invalidate(QStringLiteral("sellerTeam"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return w.shown(QStringLiteral("teamMemberTile")).size() == 6; }));
        QVERIFY(w.shown(QStringLiteral("sellerTeamError")).isEmpty());
        w.screenshotWidths(QStringLiteral("seller-team-member-") + account);
        // Checked at the end, so it covers the warnings from every state the page went through:
        // the list, the plan note, the error and the recovery.
        QVERIFY2(w.customer->qmlWarnings().isEmpty(), qPrintable(w.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Owners reach the list from the hub while the management screen is not there.
    void theHubLeadsToTheListUntilTheTeamCanBeManaged()
    {
        TeamWorkspace w(QStringLiteral("09120000002"));
        // The menu is computed from the session alone, so no window is shown in this test.
        const AuthState owner = authStateProvider(w.customer->scope());
        // Collects routes, despite its name, and looks at the everyday group only.
        auto labels = [](const SellerMoreMenu &menu) {
            QStringList out;
            for (const SellerMenuEntry &e : menu.everyday)
                out << e.route;
            return out;
        };
        // Each predicate tells the menu which routes exist. This one has every route except the
        // management screen, the next one has them all, so the management route is the single
        // difference between the two menus.
        const auto withoutManagement = [](const QString &route) { return route != u"/s/team/manage"; };
        const auto everything = [](const QString &) { return true; };
        QVERIFY(labels(SellerMoreMenu::forSession(owner, withoutManagement)).contains(QStringLiteral("/s/team")));
        QVERIFY(!labels(SellerMoreMenu::forSession(owner, everything)).contains(QStringLiteral("/s/team")));
    }
};

KELVARO_TEST(TestSellerTeam)
#include "test_seller_team.moc"
