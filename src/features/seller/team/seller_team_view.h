#pragma once
// The shop's team as the team page shows it: the provider of the team data, how a
// member and the roles read, and the QML element through which the page watches
// them.
//
//   SellerTeamView { id: team }   // .members, .counts, .roles, .refresh()
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/models/seller_team.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Scope;

using SellerTeamHolder = AsyncValue<SellerTeam>;
// Loaded when first watched, dropped when no screen watches it; the team
// management screen invalidates it when it reloads its own data.
std::shared_ptr<SellerTeamHolder> sellerTeamProvider(Scope &scope);
// Drops it, so that the page watching it loads the team again.
void invalidateSellerTeam(Scope &scope);

// The read-only list.
struct TeamList {
    // The Persian label of an ability key; any other key unchanged.
    static QString abilityLabel(const QString &ability);
    // A role's abilities by their labels joined by "، ", or "همهٔ بخش‌ها" for none.
    static QString abilitiesText(const TeamRole &role);
    // "۲ فعال | ۱ دعوت‌شده" (with the line separator; the invited part only when
    // someone is invited).
    static QString counts(const SellerTeam &team);
};

// One member's card.
struct MemberTile {
    static BadgeTone::Value tone(const TeamMember &member);
    // The name, else the mobile, else "بدون نام".
    static QString displayName(const TeamMember &member);
    // The first character of the trimmed display name, or "?" when it is blank.
    static QString initial(const TeamMember &member);
    // The activity line; empty when there is none.
    static QString activity(const TeamMember &member, const QDateTime &now);
    static QVariantMap row(const TeamMember &member, const QDateTime &now);
};

class SellerTeamView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // Whether the session may manage the team (the owner, or a member with "team").
    Q_PROPERTY(bool canManage READ canManage NOTIFY sessionChanged)
    // The membership's shop name; empty without a membership.
    Q_PROPERTY(QString shopName READ shopName NOTIFY sessionChanged)
    Q_PROPERTY(bool teamEnabled READ teamEnabled NOTIFY changed)
    // [{id, name, initial, owner, status, tone, role, roleTone, mobile, sms, activity}]
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(QString counts READ counts NOTIFY changed)
    // [{label, value}]
    Q_PROPERTY(QVariantList roles READ roles NOTIFY changed)
public:
    explicit SellerTeamView(QObject *parent = nullptr);
    ~SellerTeamView() override;

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool loaded() const { return m_team.has_value(); }
    bool canManage() const { return m_canManage; }
    QString shopName() const { return m_shopName; }
    bool teamEnabled() const { return !m_team || m_team->enabled; }
    QVariantList members() const;
    QString counts() const { return m_team ? TeamList::counts(*m_team) : QString(); }
    QVariantList roles() const;

    // Loads again while the list stays; completes when the answer is in.
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void sessionChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void readSession();
    QCoro::Task<void> reloadTeam();

    std::shared_ptr<SellerTeamHolder> m_holder;
    QMetaObject::Connection m_link;
    std::optional<SellerTeam> m_team;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    bool m_canManage = false;
    QString m_shopName;
};
