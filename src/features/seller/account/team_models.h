/*
 * Parses team JSON into plain value structs, with a fallback for what the server leaves out.
 * FinTeam::fromJson() and FinTeamRoles::fromResponse() are the outer readers and build the nested
 * members, actions and roles through the readers of those types. A member's state stays the
 * server's own word, and the text and tone for it are worked out when asked. Flags that allow
 * something to be done to a member default to off, while those that enable the team or make a role
 * assignable default to on.
 */
#pragma once
// The shop's staff as the web API gives them: the team (its owner apart from the
// members), one member with what the signed-in user may do to them, and the roles a
// member may be given with the plan's member limit.
#include "core/api/json.h"
#include "features/seller/finance/fin_common.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct FinMemberActions {
    bool changeRole = false;
    bool notifySms = false;
    bool resend = false;
    bool disable = false;
    bool enable = false;
    bool remove = false;

    static FinMemberActions fromJson(const JsonValue &json);
};

struct FinTeamMember {
    qint64 id = 0;
    QString name;
    std::optional<QString> mobile;
    QString role;
    QString roleLabel;
    // Kept as text and not as an enum, so an unknown word survives reading. Whatever is neither
    // "invited" nor "disabled" gets the tone of an active member, and its text too if the server
    // sent no label.
    QString status = QStringLiteral("active");
    QString statusLabel;
    // The member's present setting, while actions.notifySms is about being allowed to change it.
    bool notifySms = false;
    bool invitationExpired = false;
    std::optional<QDateTime> invitationExpiresAt;
    std::optional<QDateTime> lastSeenAt;
    bool isOwner = false;
    FinMemberActions actions;

    static FinTeamMember fromJson(const JsonValue &json, bool owner = false);
    bool isInvited() const { return status == u"invited"; }
    bool isDisabled() const { return status == u"disabled"; }
    // The server's label, else the state's own; the tone word is never the server's.
    QString statusText() const;
    QString statusColor() const;
};

struct FinTeam {
    bool enabled = true;
    std::optional<FinTeamMember> owner;
    QList<FinTeamMember> members;

    static FinTeam fromJson(const JsonValue &json);
};

struct FinTeamRole {
    QString key;
    QString label;
    bool assignable = true;
    QList<FinOption> abilities;

    static FinTeamRole fromJson(const JsonValue &json);
};

struct FinTeamRoles {
    QList<FinTeamRole> roles;
    bool enabled = true;
    // Empty when the server names no limit, which is different from a limit of 0.
    std::optional<qint64> maxMembers;

    static FinTeamRoles fromResponse(const QList<JsonValue> &list, const JsonValue &meta);
    QList<FinTeamRole> assignable() const;
};

// ---- readers (inline: the models are small and read in one place)

inline FinMemberActions FinMemberActions::fromJson(const JsonValue &json)
{
    FinMemberActions a;
    // Without an actions object all six flags stay false, so the page offers nothing it was not
    // told to offer.
    if (!json.is_object())
        return a;
    a.changeRole = Json::boolean(Json::at(json, "change_role"));
    a.notifySms = Json::boolean(Json::at(json, "notify_sms"));
    a.resend = Json::boolean(Json::at(json, "resend"));
    a.disable = Json::boolean(Json::at(json, "disable"));
    a.enable = Json::boolean(Json::at(json, "enable"));
    a.remove = Json::boolean(Json::at(json, "remove"));
    return a;
}

// `owner` is true for the entry read from the team's "owner" key. It only supplies fallbacks for
// the role and its label and sets isOwner; values the server sends still win.
inline FinTeamMember FinTeamMember::fromJson(const JsonValue &json, bool owner)
{
    FinTeamMember m;
    m.id = Json::integer(Json::at(json, "id"));
    m.name = Json::string(Json::at(json, "name"));
    m.mobile = Json::stringOrNull(Json::at(json, "mobile"));
    m.role = Json::string(Json::at(json, "role"), owner ? QStringLiteral("owner") : QString());
    // Falls back to m.role, so the role has to be read first: a member with role "editor" and no
    // label shows "editor".
    m.roleLabel = Json::string(Json::at(json, "role_label"), owner ? QStringLiteral("مالک فروشگاه") : m.role);
    m.status = Json::string(Json::at(json, "status"), QStringLiteral("active"));
    m.statusLabel = Json::string(Json::at(json, "status_label"));
    m.notifySms = Json::boolean(Json::at(json, "notify_sms"));
    m.invitationExpired = Json::boolean(Json::at(json, "invitation_expired"));
    m.invitationExpiresAt = Json::date(Json::at(json, "invitation_expires_at"));
    m.lastSeenAt = Json::date(Json::at(json, "last_seen_at"));
    // An entry in the ordinary member list also counts as the owner when its role says so.
    m.isOwner = owner || m.role == u"owner";
    m.actions = FinMemberActions::fromJson(Json::at(json, "actions"));
    return m;
}

inline QString FinTeamMember::statusText() const
{
    if (!statusLabel.isEmpty())
        return statusLabel;
    // The expiry matters only for an invited member; for other states the flag is ignored.
    if (isInvited())
        return invitationExpired ? QStringLiteral("دعوت منقضی") : QStringLiteral("دعوت‌شده");
    if (isDisabled())
        return QStringLiteral("غیرفعال");
    return QStringLiteral("فعال");
}

// Goes by the status word alone and ignores statusLabel, so a custom label from the server does
// not change the tone.
inline QString FinTeamMember::statusColor() const
{
    if (isInvited())
        return invitationExpired ? QStringLiteral("danger") : QStringLiteral("warning");
    if (isDisabled())
        return QStringLiteral("gray");
    return QStringLiteral("success");
}

inline FinTeam FinTeam::fromJson(const JsonValue &json)
{
    FinTeam t;
    t.enabled = Json::boolean(Json::at(json, "enabled"), true);
    const JsonValue &owner = Json::at(json, "owner");
    // Without an owner object the field stays empty, instead of holding a member with id 0 and no
    // name.
    if (owner.is_object())
        t.owner = FinTeamMember::fromJson(owner, true);
    for (const JsonValue &m : Json::mapList(Json::at(json, "members")))
        t.members.append(FinTeamMember::fromJson(m));
    return t;
}

inline FinTeamRole FinTeamRole::fromJson(const JsonValue &json)
{
    FinTeamRole r;
    r.key = Json::string(Json::at(json, "key"));
    // The key has to be read before the label, since it stands in for a missing one.
    r.label = Json::string(Json::at(json, "label"), r.key);
    r.assignable = Json::boolean(Json::at(json, "assignable"), true);
    r.abilities = FinOption::listOf(Json::at(json, "abilities"));
    return r;
}

// The roles come from the response's list, and the switch and limit from its meta part. Roles that
// cannot be assigned are kept too; assignable() filters them out.
inline FinTeamRoles FinTeamRoles::fromResponse(const QList<JsonValue> &list, const JsonValue &meta)
{
    FinTeamRoles out;
    for (const JsonValue &r : list)
        out.roles.append(FinTeamRole::fromJson(r));
    out.enabled = Json::boolean(Json::at(meta, "enabled"), true);
    out.maxMembers = Json::intOrNull(Json::at(meta, "max_members"));
    return out;
}

// Returns copies in the server's order, and an empty list when no role may be given.
inline QList<FinTeamRole> FinTeamRoles::assignable() const
{
    QList<FinTeamRole> out;
    for (const FinTeamRole &r : roles)
        if (r.assignable)
            out.append(r);
    return out;
}
