// The shop's staff: the owner apart from the members, each member with what the
// signed-in account may do to them ("actions"), the roles with the abilities they grant
// and whether a member may be given them ("assignable"), and the plan's "max_members".
// The sample shop has two working colleagues, an invited one, one whose invitation has
// lapsed and a disabled one; any other shop starts with its owner alone.
//
// Reading the team is open to everyone of the shop (the workspace's read-only list);
// inviting, changing, the member actions ("resend", "disable", "enable") and removal
// are for the owner and a member with the "team" ability (else 403 "ability_missing").
// An invitation makes an invited member and the (member, token) pair that the
// invitation routes read under state()["security"]["invitations"]; sending it again
// gives a new token, and cancelling it removes the pair.
//
// Hooks for tests, in state()["seller"]["team"][owner] (made on first use): "enabled"
// (false: a plan without team management) and "max_members" (null: no limit).
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <cstdio>

namespace {
// A negative number of seconds gives a past time: -180 is three minutes ago. Working in UTC makes
// Qt end the text with "Z", the same form as the fixed dates of the sample staff.
std::string teamIsoIn(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

SandboxJson teamAbility(const char *key, const char *label)
{
    return {{"key", key}, {"label", label}};
}

// The roles of every shop, in the order the server offers them.
SandboxJson teamRolesTable()
{
    // Abilities that appear in more than one role are built once here, so that their labels agree
    // wherever they are listed.
    const SandboxJson orders = teamAbility("orders", "سفارش‌ها");
    const SandboxJson products = teamAbility("products", "محصولات");
    const SandboxJson inventory = teamAbility("inventory", "موجودی انبار");
    const SandboxJson returns = teamAbility("returns", "مرجوعی‌ها");
    const SandboxJson questions = teamAbility("questions", "پرسش‌ها");
    const SandboxJson tickets = teamAbility("tickets", "تیکت‌ها");
    const SandboxJson reports = teamAbility("reports", "گزارش‌ها");
    // The order of this array is the order in which both reading routes list the roles. No role in
    // it grants "team", so a membership with only these abilities does not pass teamManager.
    // "manager" is not assignable: a member may already hold it, but inviting someone with it or
    // changing a member to it is refused.
    return SandboxJson::array(
        {{{"key", "manager"}, {"label", "مدیر فروشگاه"}, {"assignable", false},
          {"abilities", {orders, products, inventory, returns, questions, tickets, reports}}},
         {{"key", "products"}, {"label", "مدیر محصولات"}, {"assignable", true}, {"abilities", {products, inventory}}},
         {{"key", "orders"}, {"label", "مسئول سفارش‌ها"}, {"assignable", true}, {"abilities", {orders, returns, questions}}},
         {{"key", "finance"}, {"label", "مالی"}, {"assignable", true},
          {"abilities", {teamAbility("finance", "مالی"), teamAbility("bank", "اطلاعات بانکی"), reports}}},
         {{"key", "support"}, {"label", "پشتیبانی"}, {"assignable", true},
          {"abilities", {tickets, teamAbility("disputes", "داوری‌ها"), questions}}}});
}

// The result points into the table passed in, so that table must outlive it. This is why callers
// keep the table in a local variable first; a pointer into a temporary teamRolesTable() would
// dangle.
const SandboxJson *teamRoleOf(const SandboxJson &roles, const std::string &key)
{
    for (const auto &r : roles)
        if (r.value("key", "") == key)
            return &r;
    return nullptr;
}

// Builds a full member record with neutral defaults, which callers then overwrite where they
// differ. A role that is not in the table is kept, with its key standing in as the label.
SandboxJson teamPerson(int id, const char *name, const char *mobile, const char *role, const char *status)
{
    const SandboxJson roles = teamRolesTable();
    const SandboxJson *known = teamRoleOf(roles, role);
    return {{"id", id},
            {"name", name},
            {"mobile", mobile},
            {"role", role},
            {"role_label", known ? (*known)["label"] : SandboxJson(role)},
            {"status", status},
            {"notify_sms", false},
            {"invitation_expired", false},
            {"invitation_expires_at", nullptr},
            {"last_seen_at", nullptr},
            {"created_at", "2024-01-10T08:00:00Z"}};
}

// One member for each state that teamActionsFor tells apart: active, invited, invited but lapsed,
// and disabled. The ids 9 to 13 stay below the store's first "next_id" of 40, so new invitations
// cannot collide with them.
SandboxJson sampleStaff()
{
    SandboxJson sara = teamPerson(9, "سارا کریمی", "09120000011", "products", "active");
    sara["notify_sms"] = true;
    sara["last_seen_at"] = teamIsoIn(-50 * 60);
    SandboxJson amir = teamPerson(10, "امیر رستمی", "09120000012", "orders", "active");
    amir["accepted_at"] = "2024-01-20T09:30:00Z";
    SandboxJson invited = teamPerson(11, "", "09120000013", "support", "invited");
    // Invited two days ago and valid for five more, which matches the seven days that a new
    // invitation gets.
    invited["created_at"] = teamIsoIn(-2 * 86400);
    invited["invitation_expires_at"] = teamIsoIn(5 * 86400);
    SandboxJson lapsed = teamPerson(12, "نرگس امینی", "09120000014", "finance", "invited");
    // The flag has to be set by hand: teamActionsFor reads the flag and does not compare the
    // expiry date with the clock.
    lapsed["invitation_expired"] = true;
    lapsed["created_at"] = teamIsoIn(-20 * 86400);
    // Again seven days after the invitation: made 20 days ago, so it ran out 13 days ago.
    lapsed["invitation_expires_at"] = teamIsoIn(-13 * 86400);
    SandboxJson disabled = teamPerson(13, "حمید سلطانی", "09120000015", "manager", "disabled");
    disabled["accepted_at"] = "2023-09-02T07:00:00Z";
    return SandboxJson::array({sara, amir, invited, lapsed, disabled});
}

// The shop's team, made on first use.
SandboxJson &teamStoreOf(SandboxServer &server, const std::string &owner)
{
    // The store lives in the server's state and is returned by reference, so changes by the
    // routes, or by a test, are seen by the next request. The defaults are written only while the
    // shop has no entry, and later calls leave it alone.
    auto &stores = server.state()["seller"]["team"];
    if (!stores.contains(owner)) {
        // Read with value(), which gives an empty object for an unknown account and does not add
        // one to the accounts.
        const SandboxJson account = server.state()["auth"]["accounts"].value(owner, SandboxJson::object());
        const bool sample = owner == SandboxSeller::sampleOwner;
        SandboxJson person = {{"id", sample ? 1 : account.value("id", 1)},
                              {"name", account.value("name", "")},
                              {"mobile", owner},
                              {"role", "owner"},
                              {"status", "active"},
                              {"notify_sms", true},
                              {"last_seen_at", teamIsoIn(-3 * 60)}};
        // The owner is kept outside "members" and so does not count towards "max_members". The
        // sample shop, with five members and a limit of 8, can invite three more; any other shop
        // can invite two.
        stores[owner] = {{"enabled", true},
                         {"max_members", sample ? SandboxJson(8) : SandboxJson(2)},
                         {"owner", person},
                         {"members", sample ? sampleStaff() : SandboxJson::array()},
                         {"next_id", 40}};
    }
    return stores[owner];
}

// Whether the request's account may change the team: the owner, or a member whose
// role grants "team".
bool teamManager(SandboxServer &server, const SandboxRequest &request, const std::string &owner)
{
    // The owner is recognised by the account itself, before any membership is read. For anyone
    // else the decision rests on the "seller" record of their account, not on their entry in the
    // team store.
    const std::string account = SandboxSeller::accountOf(server, request);
    if (account == owner)
        return true;
    const SandboxJson &seller = server.state()["auth"]["accounts"][account]["seller"];
    // An account without a membership has no such object, and it must be turned away here because
    // value() throws on a null.
    if (!seller.is_object())
        return false;
    if (seller.value("role", "") == "owner")
        return true;
    for (const auto &a : seller.value("abilities", SandboxJson::array()))
        if (a == "team")
            return true;
    return false;
}

// What the viewer may do to one member.
SandboxJson teamActionsFor(const SandboxJson &member, bool manager, const std::string &viewer)
{
    // All six flags are always present, false unless a case below turns them on, so a client can
    // read any of them without testing for the key.
    SandboxJson a = {{"change_role", false}, {"notify_sms", false}, {"resend", false},
                     {"disable", false},     {"enable", false},     {"remove", false}};
    // The owner's entry and the viewer's own entry stay without actions even for a manager, so
    // nobody can remove the owner or disable, demote or remove themselves.
    if (!manager || member.value("role", "") == "owner" || member.value("mobile", "") == viewer)
        return a;
    const std::string status = member.value("status", "active");
    if (status == "invited") {
        // While an invitation has lapsed its role is fixed; sending it again clears the flag and
        // makes the role changeable. Resending is possible in both cases.
        a["change_role"] = !member.value("invitation_expired", false);
        a["resend"] = true;
    } else if (status == "disabled") {
        // A disabled member can only be enabled or removed. The role and the SMS setting become
        // changeable again once the member is active.
        a["enable"] = true;
    } else {
        // Taken for "active", for a missing status and for any status not named above.
        a["change_role"] = true;
        a["notify_sms"] = true;
        a["disable"] = true;
    }
    // Reached by every member who got past the early return, so an invitation is cancelled through
    // the same action that removes a colleague.
    a["remove"] = true;
    return a;
}

// Works on a copy because the actions depend on who is looking. Stored with the member, one
// viewer's permissions would be shown to the next.
SandboxJson teamShown(const SandboxJson &member, bool manager, const std::string &viewer)
{
    SandboxJson m = member;
    m["actions"] = teamActionsFor(member, manager, viewer);
    return m;
}

// The pointer leads into store["members"] and is good only until that array grows or is replaced.
// An id from the path that is not a number arrives as 0, which no member created here has.
SandboxJson *teamMemberOf(SandboxJson &store, int id)
{
    for (auto &m : store["members"])
        if (m.value("id", 0) == id)
            return &m;
    return nullptr;
}

std::string teamNewToken()
{
    // The alphabet leaves out l, o, 0 and 1, which are easily confused when a link is typed by
    // hand. That leaves 24 letters and 8 digits.
    static const char letters[] = "abcdefghijkmnpqrstuvwxyz23456789";
    std::string out;
    // sizeof counts the closing zero byte, so 33 - 1 = 32 is the exclusive upper bound and the
    // index runs from 0 to 31. Twenty draws from 32 characters give 32^20 possible tokens.
    for (int i = 0; i < 20; ++i)
        out += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return out;
}

// The (member, token) pair the invitation routes read; printed for runs by hand.
void teamWriteInvitation(SandboxServer &server, const std::string &owner, const SandboxJson &member)
{
    const SandboxJson roles = teamRolesTable();
    const SandboxJson *role = teamRoleOf(roles, member.value("role", ""));
    // The pair is stored under the member's id as text, so a member has one invitation at a time:
    // writing a new one replaces the old together with its token.
    const std::string id = std::to_string(member.value("id", 0));
    // Role, mobile and expiry are copied from the member as they are now, so the caller must set
    // "invitation_expires_at" first. A role that is not in the table grants no abilities.
    SandboxJson invitation = {{"token", teamNewToken()},
                              {"owner", owner},
                              {"role", member.value("role", "")},
                              {"role_label", member.value("role_label", "")},
                              {"abilities", role ? (*role)["abilities"] : SandboxJson::array()},
                              {"mobile", member.value("mobile", "")},
                              {"expires_at", member.value("invitation_expires_at", SandboxJson())},
                              {"valid", true}};
    // The key is left out when no name was given, so its absence, not an empty text, means that
    // the name is unknown.
    if (!member.value("name", "").empty())
        invitation["name"] = member["name"];
    server.state()["security"]["invitations"][id] = invitation;
    std::printf("sandbox: invitation for %s: /s/invitation/%s/%s\n", member.value("mobile", "").c_str(), id.c_str(),
                invitation["token"].get<std::string>().c_str());
    // Output to a pipe or a file is buffered, and without the flush the link could stay unseen
    // while the server keeps running.
    std::fflush(stdout);
}

// The details map the field to a list of messages, so a refusal for the mobile has the form
// {"mobile": ["..."]}. Only one field is reported at a time, since callers return at the first
// failure.
SandboxResponse teamRefusedField(const char *field, const char *message)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات واردشده معتبر نیست."),
                                  {{field, {message}}});
}

SandboxResponse teamNotAllowed()
{
    return SandboxResponse::error(403, QStringLiteral("ability_missing"), QStringLiteral("دسترسی مدیریت تیم را ندارید."));
}

SandboxResponse teamNoMember()
{
    return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("عضو پیدا نشد."));
}

SandboxResponse teamActionRefused()
{
    return SandboxResponse::error(422, QStringLiteral("action_not_allowed"),
                                  QStringLiteral("این کار برای این عضو مجاز نیست."));
}
} // namespace

static void installSellerTeamRoutes(SandboxServer &server)
{
    // The team with the owner apart, the roles in the form the workspace's read-only
    // list reads (the ability keys), and the plan's limit.
    server.route("GET", QStringLiteral("/seller/team"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        SandboxJson &store = teamStoreOf(server, owner);
        // Everyone of the shop gets the list; this only decides whether the rows carry actions.
        // For a viewer who is no manager every flag is false.
        const bool manager = teamManager(server, request, owner);
        const std::string viewer = SandboxSeller::accountOf(server, request);
        SandboxJson members = SandboxJson::array();
        for (const auto &m : store["members"])
            members.push_back(teamShown(m, manager, viewer));
        SandboxJson roles = SandboxJson::array();
        for (const auto &r : teamRolesTable()) {
            // Here a role's abilities shrink to their keys, so the "orders" role gives "orders",
            // "returns" and "questions". The roles route sends the key with its label and also
            // "assignable", which this list leaves out.
            SandboxJson keys = SandboxJson::array();
            for (const auto &a : r["abilities"])
                keys.push_back(a["key"]);
            roles.push_back({{"key", r["key"]}, {"label", r["label"]}, {"abilities", keys}});
        }
        return SandboxResponse::envelope({{"enabled", store["enabled"]},
                                          {"owner", teamShown(store["owner"], manager, viewer)},
                                          {"members", members},
                                          {"roles", roles},
                                          {"max_members", store["max_members"]}});
    });

    server.route("GET", QStringLiteral("/seller/team/roles"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const SandboxJson &store = teamStoreOf(server, owner);
        // The table goes out unchanged and without a check for teamManager, as reading is open to
        // the whole shop. The store is still needed for the plan's two values.
        return SandboxResponse::envelope(teamRolesTable(), {{"enabled", store["enabled"]},
                                                            {"max_members", store["max_members"]},
                                                            {"manager_can_request_payout", false}});
    });

    server.route("POST", QStringLiteral("/seller/team/invite"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        // The checks run from the account to the plan and then to the body, so someone without the
        // right learns nothing about the plan or the number sent.
        if (!teamManager(server, request, owner))
            return teamNotAllowed();
        SandboxJson &store = teamStoreOf(server, owner);
        if (!store.value("enabled", true))
            return SandboxResponse::error(403, QStringLiteral("team_disabled"),
                                          QStringLiteral("مدیریت تیم در پلن فعلی فروشگاه فعال نیست."));
        const SandboxJson body = request.json();
        // A missing, null or non-string value becomes an empty text, which then fails the checks
        // below like any other bad input; no separate error is needed for the type.
        const std::string mobile = body.is_object() && body.value("mobile", SandboxJson()).is_string()
                                       ? body["mobile"].get<std::string>() : std::string();
        const std::string roleKey = body.is_object() && body.value("role", SandboxJson()).is_string()
                                        ? body["role"].get<std::string>() : std::string();
        const QString digits = QString::fromStdString(mobile);
        // "09" and nine more digits, eleven in all: 09120000013 matches, while a number with a
        // country code or with spaces does not. Static, so the pattern is built only once.
        static const QRegularExpression mobileForm(QStringLiteral("^09\\d{9}$"));
        if (!mobileForm.match(digits).hasMatch())
            return teamRefusedField("mobile", "شمارهٔ موبایل معتبر نیست.");
        if (mobile == owner || mobile == store["owner"].value("mobile", ""))
            return teamRefusedField("mobile", "این شماره متعلق به مالک فروشگاه است.");
        // Invited, lapsed and disabled members count as well. Such a number must be removed, or
        // its invitation sent again, not invited a second time.
        for (const auto &m : store["members"])
            if (m.value("mobile", "") == mobile)
                return teamRefusedField("mobile", "این شماره از قبل عضو تیم است.");
        const SandboxJson roles = teamRolesTable();
        const SandboxJson *role = teamRoleOf(roles, roleKey);
        // An unknown key and a role that may not be given, such as "manager", get the same answer.
        if (!role || !(*role).value("assignable", true))
            return teamRefusedField("role", "نقش انتخاب‌شده مجاز نیست.");
        const SandboxJson max = store["max_members"];
        // A null limit is no number and so lets every invitation through. Otherwise the team is
        // full once the size reaches the limit: with 2, the second member is accepted and the
        // third refused. Lapsed and disabled members take up a place too.
        if (max.is_number() && int(store["members"].size()) >= max.get<int>())
            return SandboxResponse::error(422, QStringLiteral("limit_reached"),
                                          QStringLiteral("سقف تعداد اعضای پلن فروشگاه پر شده است."));
        // The counter only goes up, even after a removal. An id is therefore not given out twice,
        // and an invitation stored under it cannot pass to a later member.
        const int id = store["next_id"].get<int>();
        store["next_id"] = id + 1;
        SandboxJson member = teamPerson(id, "", mobile.c_str(), roleKey.c_str(), "invited");
        // contains() can be used directly because a body that is no object would have left the
        // mobile empty and been refused above.
        if (body.contains("name") && body["name"].is_string())
            member["name"] = QString::fromStdString(body["name"].get<std::string>()).trimmed().toStdString();
        // Replaces the fixed sample date that teamPerson fills in.
        member["created_at"] = teamIsoIn(0);
        member["invitation_expires_at"] = teamIsoIn(7 * 86400);
        store["members"].push_back(member);
        // Comes after the expiry is set, since the invitation takes its own copy of it.
        teamWriteInvitation(server, owner, member);
        // The manager flag can be passed as true because the request would have been refused
        // earlier otherwise.
        return SandboxResponse::envelope(teamShown(member, true, SandboxSeller::accountOf(server, request)),
                                         SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/team/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        if (!teamManager(server, request, owner))
            return teamNotAllowed();
        SandboxJson &store = teamStoreOf(server, owner);
        SandboxJson *member = teamMemberOf(store, request.param(0).toInt());
        if (!member)
            return teamNoMember();
        const std::string viewer = SandboxSeller::accountOf(server, request);
        // Worked out once, before anything changes, so both fields are judged by the state in
        // which the member was found.
        const SandboxJson allowed = teamActionsFor(*member, true, viewer);
        const SandboxJson body = request.json();
        if (!body.is_object())
            return teamRefusedField("role", "درخواست خالی است.");
        if (body.contains("role")) {
            const SandboxJson roles = teamRolesTable();
            // A role that is not a string is treated like an unknown key. The pointer leads into
            // the local table, which has to stay alive until the key and label have been copied.
            const SandboxJson *role = body["role"].is_string() ? teamRoleOf(roles, body["role"].get<std::string>()) : nullptr;
            // Whether the member may be changed at all comes before whether the role is a good
            // one, so a disabled member gets the refusal of the action even with a valid role.
            if (!allowed.value("change_role", false))
                return teamActionRefused();
            if (!role || !role->value("assignable", true))
                return teamRefusedField("role", "نقش انتخاب‌شده مجاز نیست.");
            (*member)["role"] = (*role)["key"];
            (*member)["role_label"] = (*role)["label"];
        }
        if (body.contains("notify_sms")) {
            // Only a real JSON boolean is taken; the text "true" or the number 1 is refused. The
            // flag is granted to active members alone, so it cannot be set while an invitation is
            // open.
            if (!allowed.value("notify_sms", false) || !body["notify_sms"].is_boolean())
                return teamActionRefused();
            (*member)["notify_sms"] = body["notify_sms"];
        }
        return SandboxResponse::envelope(teamShown(*member, true, viewer));
    });

    // "resend" answers without the member (a new link is on its way); "disable" and
    // "enable" answer with it.
    server.route("POST", QStringLiteral("/seller/team/{id}/{action}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const std::string action = request.param(1).toStdString();
        // The names are checked first because they are used below as keys of the action flags.
        // Without this, "remove" would find a flag too and pass as an action of this route.
        if (action != "resend" && action != "disable" && action != "enable")
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این کار شناخته نیست."));
        if (!teamManager(server, request, owner))
            return teamNotAllowed();
        SandboxJson &store = teamStoreOf(server, owner);
        SandboxJson *member = teamMemberOf(store, request.param(0).toInt());
        if (!member)
            return teamNoMember();
        const std::string viewer = SandboxSeller::accountOf(server, request);
        // The flags that a client is shown are the ones enforced here, so an active member cannot
        // be enabled nor an accepted one sent a new invitation.
        if (!teamActionsFor(*member, true, viewer).value(action, false))
            return teamActionRefused();
        if (action == "resend") {
            (*member)["invitation_expired"] = false;
            (*member)["invitation_expires_at"] = teamIsoIn(7 * 86400);
            // Must follow the new expiry, which it copies. The new token takes the place of the
            // old one under the same id, so the earlier link no longer matches what is stored.
            teamWriteInvitation(server, owner, *member);
            return SandboxResponse::envelope({{"sent", true}, {"expires_at", (*member)["invitation_expires_at"]}});
        }
        (*member)["status"] = action == "disable" ? "disabled" : "active";
        // The actions are worked out again from the new status: after "disable" the answer offers
        // "enable" and "remove" only.
        return SandboxResponse::envelope(teamShown(*member, true, viewer));
    });

    server.route("DELETE", QStringLiteral("/seller/team/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = SandboxSeller::shopOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        if (!teamManager(server, request, owner))
            return teamNotAllowed();
        SandboxJson &store = teamStoreOf(server, owner);
        const int id = request.param(0).toInt();
        SandboxJson *member = teamMemberOf(store, id);
        if (!member)
            return teamNoMember();
        if (!teamActionsFor(*member, true, SandboxSeller::accountOf(server, request)).value("remove", false))
            return teamActionRefused();
        // The remaining members are gathered in a new array in their old order. Once it is
        // assigned, the pointer found above no longer leads to a member and must not be used.
        SandboxJson kept = SandboxJson::array();
        for (const auto &m : store["members"])
            if (m.value("id", 0) != id)
                kept.push_back(m);
        store["members"] = kept;
        SandboxJson &invitations = server.state()["security"]["invitations"];
        // Until the first invitation is written this value is null, and erase() throws on a null.
        // For a member without a stored invitation, erasing the missing key does nothing.
        if (invitations.is_object())
            invitations.erase(std::to_string(id));
        return SandboxResponse::envelope({{"deleted", true}});
    });
}
SANDBOX_ROUTES(installSellerTeamRoutes)
