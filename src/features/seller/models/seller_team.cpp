/*
 * Turns the server's answer about a shop's team into members and roles, and words a person's role
 * and state for display. SellerTeam::fromJson is the entry: it reads the owner and the list
 * entries through TeamMember::fromJson and the roles through TeamRole::fromJson. Both readers fall
 * back on roleLabelOf when no label was sent. all() later joins owner and members, relying on the
 * owner flag set while reading.
 */
#include "features/seller/models/seller_team.h"

#include "features/seller/team/seller_team_texts.h"

namespace {
// Only null passes the choice on to b: an empty string or an empty list in a still wins. The
// result refers to one of the arguments, so it must not outlive them.
const JsonValue &teamFirstPresent(const JsonValue &a, const JsonValue &b)
{
    return a.is_null() ? b : a;
}

std::optional<QString> nonEmpty(const JsonValue &value)
{
    const auto text = Json::stringOrNull(value);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// Exact, case-sensitive match: "Active" is not "active".
bool oneOf(const QString &value, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (value == QLatin1String(name))
            return true;
    return false;
}
} // namespace

TeamMember TeamMember::fromJson(const JsonValue &json, bool asOwner)
{
    // Static because item and user below may refer to it. A value that is not an object is read as
    // this empty one, so each field takes its fallback.
    static const JsonValue empty = JsonValue::object();
    const JsonValue &item = json.is_object() ? json : empty;
    const JsonValue &user = Json::at(item, "user").is_object() ? Json::at(item, "user") : empty;
    TeamMember m;
    m.id = Json::integer(Json::at(item, "id"));
    m.name = Json::string(teamFirstPresent(Json::at(user, "name"), Json::at(item, "name")));
    m.mobile = nonEmpty(teamFirstPresent(Json::at(user, "mobile"), Json::at(item, "mobile")));
    m.role = Json::string(Json::at(item, "role"), asOwner ? QStringLiteral("owner") : QString());
    m.roleLabel = Json::string(Json::at(item, "role_label"));
    // The built-in label steps in only when the key is absent or null; a label sent as "" stays
    // empty. The role must be read before this.
    if (m.roleLabel.isEmpty() && Json::at(item, "role_label").is_null())
        m.roleLabel = roleLabelOf(m.role);
    m.status = Json::string(Json::at(item, "status"), QStringLiteral("active"));
    m.statusLabel = nonEmpty(Json::at(item, "status_label"));
    // A list entry whose role is "owner" is flagged even without "is_owner"; SellerTeam::all()
    // needs that flag to spot the owner's second entry.
    m.owner = asOwner || Json::boolean(Json::at(item, "is_owner")) || m.role == u"owner";
    m.smsNotifications = Json::boolean(Json::at(item, "notify_sms"));
    m.invitationExpired = Json::boolean(Json::at(item, "invitation_expired"));
    m.lastSeen = Json::date(Json::at(item, "last_seen_at"));
    m.joined = Json::date(teamFirstPresent(Json::at(item, "joined_at"), Json::at(item, "accepted_at")));
    m.created = Json::date(Json::at(item, "created_at"));
    return m;
}

QString TeamMember::roleLabelOf(const QString &role)
{
    if (role == u"owner")
        return QStringLiteral("مالک فروشگاه");
    if (role == u"manager")
        return QStringLiteral("مدیر");
    if (role == u"products")
        return QStringLiteral("مدیر محصولات");
    if (role == u"orders")
        return QStringLiteral("مدیر سفارش‌ها");
    if (role == u"finance")
        return QStringLiteral("مالی");
    if (role == u"support")
        return QStringLiteral("پشتیبانی");
    return role;
}

bool TeamMember::isActive() const
{
    return oneOf(status, {"active", "accepted"});
}

bool TeamMember::isInvited() const
{
    return oneOf(status, {"invited", "pending"});
}

bool TeamMember::isDisabled() const
{
    return oneOf(status, {"disabled", "suspended"});
}

// A status outside the three known groups is shown as its raw key. The expired flag matters only
// for an invited member: "pending" with it set gives the expired text, "active" ignores it.
QString TeamMember::statusText() const
{
    if (statusLabel && !statusLabel->isEmpty())
        return *statusLabel;
    if (isActive())
        return SellerTeamTexts::active();
    if (isInvited())
        return invitationExpired ? SellerTeamTexts::invitationExpired() : SellerTeamTexts::invited();
    if (isDisabled())
        return SellerTeamTexts::disabled();
    return status;
}

TeamRole TeamRole::fromJson(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    const JsonValue &item = json.is_object() ? json : empty;
    // The key serves only to find a label and is not kept in the role.
    const QString key = Json::string(teamFirstPresent(Json::at(item, "key"), Json::at(item, "role")));
    TeamRole r;
    r.label = Json::string(Json::at(item, "label"));
    if (Json::at(item, "label").is_null())
        r.label = TeamMember::roleLabelOf(key);
    r.abilities = Json::stringList(Json::at(item, "abilities"));
    return r;
}

SellerTeam SellerTeam::fromJson(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    const JsonValue &data = json.is_object() ? json : empty;
    SellerTeam t;
    if (Json::at(data, "owner").is_object())
        t.owner = TeamMember::fromJson(Json::at(data, "owner"), true);
    t.enabled = Json::boolean(Json::at(data, "enabled"), true);
    // The list may come under three names, tried in this order. "members": [] next to a filled
    // "items" gives an empty team, since an empty list is not null.
    const JsonValue &members = teamFirstPresent(teamFirstPresent(Json::at(data, "members"), Json::at(data, "items")), Json::at(data, "data"));
    for (const JsonValue &item : Json::mapList(members))
        t.members.append(TeamMember::fromJson(item));
    for (const JsonValue &item : Json::mapList(Json::at(data, "roles")))
        t.roles.append(TeamRole::fromJson(item));
    return t;
}

QList<TeamMember> SellerTeam::all() const
{
    if (!owner)
        return members;
    QList<TeamMember> out{*owner};
    // Both the flag and the id must match. With owner 7, an entry 7 flagged as owner is dropped,
    // while an unflagged 7 or a flagged 9 stays.
    for (const TeamMember &m : members)
        if (!(m.owner && m.id == owner->id))
            out.append(m);
    return out;
}
