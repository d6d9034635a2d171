#pragma once
#include "core/api/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One person of the shop's team (the owner too).
struct TeamMember {
    qint64 id = 0;
    QString name;
    std::optional<QString> mobile;
    QString role;
    QString roleLabel;
    QString status = QStringLiteral("active");
    std::optional<QString> statusLabel;
    bool owner = false;
    bool smsNotifications = false;
    bool invitationExpired = false;
    std::optional<QDateTime> lastSeen;
    std::optional<QDateTime> joined;
    std::optional<QDateTime> created;

    // The "user" object's name and mobile come first when the item has one. Read as
    // the owner, the role defaults to "owner" and the member is the owner.
    static TeamMember fromJson(const JsonValue &json, bool asOwner = false);
    // The Persian label of a role key; any other key unchanged.
    static QString roleLabelOf(const QString &role);

    bool isActive() const;   // "active", "accepted"
    bool isInvited() const;  // "invited", "pending"
    bool isDisabled() const; // "disabled", "suspended"
    // The server's status label when not empty, else the text of the state.
    QString statusText() const;

    bool operator==(const TeamMember &) const = default;
};

// A role of the shop and the abilities it grants.
struct TeamRole {
    QString label;
    QStringList abilities;

    static TeamRole fromJson(const JsonValue &json);
    bool operator==(const TeamRole &) const = default;
};

struct SellerTeam {
    bool enabled = true; // the shop's plan allows a team
    std::optional<TeamMember> owner;
    QList<TeamMember> members;
    QList<TeamRole> roles;

    static SellerTeam fromJson(const JsonValue &json);
    // The owner first (when known), then the members without the owner's own entry.
    QList<TeamMember> all() const;

    bool operator==(const SellerTeam &) const = default;
};
