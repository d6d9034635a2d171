#pragma once
// The team management page ("/s/team/manage", and the workspace's team page for a
// role with "team"), its member rows and its invite form.
//
//   TeamManageState { view: root }          (the page)
//   TeamInviteFormState { view: root; ... } (the invite sheet's form)
//
// The page watches finTeamProvider and finTeamRolesProvider. Every member action marks
// its member as running until that action ends: the marks are a set, so two actions
// at once keep both rows busy and the end of one clears only its own mark. After a
// change the team is loaded again and the workspace's read-only team is dropped so
// that it shows the change too; the roles are not loaded again.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/account/team_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class Scope;

using FinTeamValue = AsyncValue<FinTeam>;
using FinTeamRolesValue = AsyncValue<FinTeamRoles>;
// Both live while a page watches them.
std::shared_ptr<FinTeamValue> finTeamProvider(Scope &scope);
std::shared_ptr<FinTeamRolesValue> finTeamRolesProvider(Scope &scope);

// How the page reads the team.
struct TeamManageRules {
    // The menu of a member row in its fixed order, only the items its flags allow, as
    // [{value, label, icon}]; empty when none of "change_role", "resend", "disable",
    // "enable", "remove" is set (the text-message flag governs the switch alone).
    static QVariantList menu(const FinTeamMember &member);
    // "اعضا", or "اعضا (n از max)" in Persian digits when the plan sets a maximum.
    static QString heading(qsizetype count, std::optional<qint64> maxMembers);
    // The name, else "بدون نام"; the initial of the trimmed name, else "?".
    static QString displayName(const FinTeamMember &member);
    static QString initial(const FinTeamMember &member);
    // A member row: {id, name, initial, mobile, role, roleTone, owner, status,
    // statusTone, invitationLine, lastSeenLine, notifySms, canSms, invited, menu}.
    static QVariantMap row(const FinTeamMember &member, const QDateTime &now);
    // The name the sheets and questions call the member by: the name, else the mobile.
    static QString calledBy(const FinTeamMember &member);
};

class TeamManageView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamManageState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, enabled, heading, canInvite, owner
    //  (row or null), members: [rows]}; a reload keeps the data.
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    // The ids of the members whose action is running.
    Q_PROPERTY(QVariantList running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool inviting READ inviting NOTIFY invitingChanged)
public:
    explicit TeamManageView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap page() const;
    QVariantList running() const;
    bool inviting() const { return m_inviting; }
    bool isRunning(qint64 id) const { return m_running.contains(id); }

    // Pull to refresh: both the roles and the team, done when the team is in.
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void invite();
    // One of "role", "resend", "disable", "enable", "remove".
    Q_INVOKABLE void act(qint64 id, const QString &key);
    Q_INVOKABLE void setSms(qint64 id, bool on);

    QCoro::Task<void> inviteTask();
    QCoro::Task<void> actTask(qint64 id, QString key);
    QCoro::Task<void> smsTask(qint64 id, bool on);

signals:
    void viewChanged();
    void pageChanged();
    void runningChanged();
    void invitingChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<FinTeamMember> memberOf(qint64 id) const;
    // Marks the member, awaits the request, shows its toast and reloads on success.
    using TeamRequest = std::function<QCoro::Task<void>()>;
    QCoro::Task<void> run(qint64 id, TeamRequest request, QString success);
    void reloadAfterChange();
    QCoro::Task<void> refreshBoth();

    QPointer<QQuickItem> m_view;
    std::shared_ptr<FinTeamValue> m_team;
    std::shared_ptr<FinTeamRolesValue> m_roles;
    QSet<qint64> m_running;
    bool m_inviting = false;
};

class TeamInviteForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamInviteFormState)
    // [{key, label, abilities}] of the assignable roles, in the server's order.
    Q_PROPERTY(QVariantList roles READ roles WRITE setRoles NOTIFY rolesChanged)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // The chosen role's key; empty until one is chosen (none is chosen at first).
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The server's first message per field: "mobile", "name", "role".
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
public:
    explicit TeamInviteForm(QObject *parent = nullptr);

    QVariantList roles() const { return m_roles; }
    void setRoles(const QVariantList &roles);
    QString mobile() const { return m_mobile; }
    void setMobile(const QString &text);
    QString name() const { return m_name; }
    void setName(const QString &text);
    QString role() const { return m_role; }
    void setRole(const QString &key);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QVariantMap fieldErrors() const { return m_fieldErrors; }

    // The mobile field's check: its message, or empty.
    Q_INVOKABLE QString checkMobile(const QString &text) const;
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitTask();

signals:
    void rolesChanged();
    void changed();
    // {id, mobile}: the invited member, for the page.
    void finished(const QVariantMap &member);

protected:
    void attached(Scope &) override {}

private:
    QVariantList m_roles;
    QString m_mobile;
    QString m_name;
    QString m_role;
    bool m_busy = false;
    QString m_error;
    QVariantMap m_fieldErrors;
};
