/*
 * Drives the team management page: two scope providers load the team and its roles,
 * TeamManageRules turns members into maps for QML, and TeamManageView runs the member actions as
 * coroutines. An action looks up the member in the loaded team, asks through a sheet where needed,
 * and ends in run(), which marks the id as running, shows a toast and reloads after success. The
 * invite form sends its own request and announces the new member through finished(); inviteTask
 * makes no request itself. The view or form may be destroyed while a task waits, so tasks check a
 * QPointer to themselves before touching members again.
 */
#include "features/seller/team/team_manage_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "core/widgets/badge_tone.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/team/seller_team_view.h"
#include "features/seller/team/team_manage_texts.h"

#include <QUrl>

namespace {
// The sheets load their content by these resource URLs. Nothing checks them at compile time, so
// moving a QML file means changing its path here too.
const char kTeamInviteContent[] = "qrc:/Kelvaro/features/seller/team/TeamInviteContent.qml";
const char kTeamRoleContent[] = "qrc:/Kelvaro/features/seller/team/TeamRoleContent.qml";

// The pointer is taken by value, so it lives in the coroutine's frame and not in the lambda that
// made the call. A reload can come long after the repository was captured; if it is gone by then,
// the load ends in a "cancelled" error instead of a null dereference.
QCoro::Task<FinTeam> fetchFinTeam(QPointer<SellerAccountRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->team();
}

QCoro::Task<FinTeamRoles> fetchFinTeamRoles(QPointer<SellerAccountRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->teamRoles();
}

// The value is the key that actTask compares against. Value and icon are read as Latin-1, so they
// must stay plain ASCII; only the label may hold Persian.
QVariantMap teamMenuItem(const char *value, const QString &label, const char *icon)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

// The roles a member may be given, as the role picker shows them.
QVariantList teamPickerRoles(const FinTeamRoles &roles)
{
    QVariantList out;
    for (const FinTeamRole &r : roles.assignable()) {
        // Only the labels are kept, joined into one line. A role without abilities gets an empty
        // text here, whereas TeamList::abilitiesText has a wording for that case.
        QStringList abilities;
        for (const FinOption &a : r.abilities)
            abilities << a.label;
        out.append(QVariantMap{{QStringLiteral("key"), r.key},
                               {QStringLiteral("label"), r.label},
                               {QStringLiteral("abilities"), abilities.join(QStringLiteral("، "))}});
    }
    return out;
}
} // namespace

// The loader captures the repository, not the scope, so a later reload does not depend on the
// scope reference still being valid.
std::shared_ptr<FinTeamValue> finTeamProvider(Scope &scope)
{
    return scope.watch<FinTeamValue>(QStringLiteral("finTeam"), [](Scope &s) {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(s);
        return new FinTeamValue([repository]() { return fetchFinTeam(repository); });
    });
}

// Kept apart from the team so that the roles can be late or fail while page() still shows the
// members.
std::shared_ptr<FinTeamRolesValue> finTeamRolesProvider(Scope &scope)
{
    return scope.watch<FinTeamRolesValue>(QStringLiteral("finTeamRoles"), [](Scope &s) {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(s);
        return new FinTeamRolesValue([repository]() { return fetchFinTeamRoles(repository); });
    });
}

// ------------------------------------------------------------------ how it reads

QVariantList TeamManageRules::menu(const FinTeamMember &member)
{
    // The order of these checks is the order of the menu. actTask tests the same flag again for
    // each key, so a new entry needs a matching branch there.
    const FinMemberActions &a = member.actions;
    QVariantList out;
    if (a.changeRole)
        out.append(teamMenuItem("role", TeamManageTexts::changeRole(), "badge"));
    if (a.resend)
        out.append(teamMenuItem("resend", TeamManageTexts::resend(), "send"));
    if (a.disable)
        out.append(teamMenuItem("disable", TeamManageTexts::disable(), "block"));
    if (a.enable)
        out.append(teamMenuItem("enable", TeamManageTexts::enable(), "check_circle"));
    // One key with two labels: for someone who has not joined yet, removing means cancelling the
    // invitation. actTask makes the same distinction for its question and its toast.
    if (a.remove)
        out.append(teamMenuItem("remove",
                                member.isInvited() ? TeamManageTexts::cancelInvitation() : TeamManageTexts::removeFromTeam(),
                                "person_remove"));
    return out;
}

// The test is for a missing limit, not for zero, so a limit of 0 is still printed. With 3 members
// and a limit of 5 it reads "اعضا (۳ از ۵)"; while the roles are not loaded the limit is missing
// and only the word shows.
QString TeamManageRules::heading(qsizetype count, std::optional<qint64> maxMembers)
{
    if (!maxMembers)
        return TeamManageTexts::members();
    return TeamManageTexts::membersOf(Persian::formatNumber(qint64(count)), Persian::formatNumber(*maxMembers));
}

// Does not fall back on the mobile as calledBy does, because the row carries the mobile in a field
// of its own.
QString TeamManageRules::displayName(const FinTeamMember &member)
{
    return member.name.isEmpty() ? TeamManageTexts::noName() : member.name;
}

// Works on the raw name, not on displayName, so a nameless member gets "?" and not the first
// letter of the "no name" text.
QString TeamManageRules::initial(const FinTeamMember &member)
{
    const QString name = member.name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    // The first code point, a surrogate pair kept whole.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

// Names the member in sheet titles and questions, where no separate mobile line stands beside it:
// the trimmed name, else the formatted mobile, else the "no name" text.
QString TeamManageRules::calledBy(const FinTeamMember &member)
{
    if (!member.name.trimmed().isEmpty())
        return member.name.trimmed();
    return member.mobile ? Persian::formatMobile(*member.mobile) : TeamManageTexts::noName();
}

// The caller passes the time, so all rows of one page measure their relative times from the same
// moment.
QVariantMap TeamManageRules::row(const FinTeamMember &member, const QDateTime &now)
{
    QString invitationLine;
    // The line stays empty for members who have joined and for invitations without an expiry time,
    // even if those are flagged as expired.
    if (member.isInvited() && member.invitationExpiresAt)
        invitationLine = member.invitationExpired
            ? TeamManageTexts::invitationLapsed()
            : TeamManageTexts::invitationValidUntil(JalaliFormat::formatDateTime(*member.invitationExpiresAt));
    // The badge tones are cast to int so that the map holds plain numbers. Missing optional values
    // become empty strings, so every key is present in every row.
    return {{QStringLiteral("id"), member.id},
            {QStringLiteral("name"), displayName(member)},
            {QStringLiteral("initial"), initial(member)},
            {QStringLiteral("mobile"), member.mobile ? Persian::formatMobile(*member.mobile) : QString()},
            {QStringLiteral("role"), member.roleLabel},
            {QStringLiteral("roleTone"), int(member.isOwner ? BadgeTone::Accent : BadgeTone::Brand)},
            {QStringLiteral("owner"), member.isOwner},
            {QStringLiteral("status"), member.statusText()},
            {QStringLiteral("statusTone"), int(BadgeTone::toneFromName(member.statusColor()))},
            {QStringLiteral("invitationLine"), invitationLine},
            {QStringLiteral("lastSeenLine"),
             member.lastSeenAt ? TeamManageTexts::lastSeen(JalaliFormat::relative(*member.lastSeenAt, now)) : QString()},
            {QStringLiteral("notifySms"), member.notifySms},
            {QStringLiteral("canSms"), member.actions.notifySms},
            {QStringLiteral("invited"), member.isInvited()},
            {QStringLiteral("menu"), menu(member)}};
}

// ------------------------------------------------------------------ the page

TeamManageView::TeamManageView(QObject *parent) : ScopeElement(parent) {}

// Sheets and toasts are shown through this item; while it is null, invite(), act() and setSms() do
// nothing.
void TeamManageView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// The final signal is needed because a provider that is already loaded may not change state again,
// and the page would otherwise keep what it read before the providers were there.
void TeamManageView::attached(Scope &scope)
{
    m_team = finTeamProvider(scope);
    m_roles = finTeamRolesProvider(scope);
    connect(m_team.get(), &StateHolderBase::stateChanged, this, &TeamManageView::pageChanged);
    connect(m_roles.get(), &StateHolderBase::stateChanged, this, &TeamManageView::pageChanged);
    emit pageChanged();
}

// Builds the whole page anew on each read. The "state" key is "loading", "error" or "data", and
// the other keys exist only for the state they belong to.
QVariantMap TeamManageView::page() const
{
    if (!m_team)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_team->state();
    // The value is tested before the error, so a reload that keeps the old value, or fails beside
    // it, leaves the list on screen. An error shows only when there is no value and no load is
    // running, so a retry goes back to "loading".
    if (!s.hasValue()) {
        if (s.hasError() && !s.loading())
            return {{QStringLiteral("state"), QStringLiteral("error")},
                    {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    }
    const FinTeam &team = *s.value();
    // Roles that failed or are still on their way count as not loaded.
    const std::optional<FinTeamRoles> roles = m_roles ? m_roles->value() : std::nullopt;
    // Until the roles are in, the team's own flag decides alone; afterwards both must be on.
    const bool enabled = team.enabled && (!roles || roles->enabled);
    // With a limit of 5, the fifth member reaches it and inviting stops. Only the members list is
    // counted, the separate owner entry is not added, and without a limit this is false.
    const bool atLimit = roles && roles->maxMembers && team.members.size() >= *roles->maxMembers;
    const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
    QVariantList members;
    for (const FinTeamMember &m : team.members)
        members.append(TeamManageRules::row(m, now));
    QVariant owner;
    // The owner's row is built like the others, then its menu and SMS permission are overwritten,
    // so the page offers no actions on the owner whatever the flags say.
    if (team.owner) {
        QVariantMap row = TeamManageRules::row(*team.owner, now);
        row.insert(QStringLiteral("menu"), QVariantList());
        row.insert(QStringLiteral("canSms"), false);
        owner = row;
    }
    // Inviting also requires loaded roles, since the sheet's role picker is filled from them.
    // inviteTask reads this same "canInvite" value before it opens the sheet.
    return {{QStringLiteral("state"), QStringLiteral("data")},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("heading"), TeamManageRules::heading(team.members.size(), roles ? roles->maxMembers : std::nullopt)},
            {QStringLiteral("canInvite"), enabled && !atLimit && roles.has_value()},
            {QStringLiteral("owner"), owner},
            {QStringLiteral("members"), members}};
}

QVariantList TeamManageView::running() const
{
    QVariantList out;
    for (qint64 id : m_running)
        out.append(id);
    return out;
}

// Returns a copy, because a reload may replace the list while a sheet is open. The owner entry is
// not searched, and an id that has left the list gives nullopt.
std::optional<FinTeamMember> TeamManageView::memberOf(qint64 id) const
{
    if (!m_team || !m_team->value())
        return std::nullopt;
    for (const FinTeamMember &m : m_team->value()->members)
        if (m.id == id)
            return m;
    return std::nullopt;
}

// Also invalidates the provider behind SellerTeamView, which holds its own copy of the team and
// would otherwise keep showing the state before the change.
void TeamManageView::reloadAfterChange()
{
    if (m_team)
        m_team->reload();
    if (scope())
        invalidateSellerTeam(*scope());
}

// The local shared pointers keep both holders alive during the wait even if the view is destroyed,
// and no member is touched afterwards. The roles reload is only started; completion follows the
// team's answer alone.
QCoro::Task<void> TeamManageView::refreshBoth()
{
    std::shared_ptr<FinTeamValue> team = m_team;
    std::shared_ptr<FinTeamRolesValue> roles = m_roles;
    if (!team || !roles)
        co_return;
    roles->reload();
    co_await team->refresh();
}

QJSValue TeamManageView::refresh()
{
    return QmlPromise::start(this, refreshBoth());
}

// Reloads only the team, because a failure of the roles never puts the page in its error state.
void TeamManageView::retry()
{
    if (m_team)
        m_team->reload();
}

// Runs detached, as no caller waits for it. The flag stops a second tap from opening another
// sheet.
void TeamManageView::invite()
{
    if (!m_inviting && m_view)
        runDetached(inviteTask());
}

// The lock is per member: a second action on the same id is ignored while its request runs, but
// other members stay usable.
void TeamManageView::act(qint64 id, const QString &key)
{
    if (!m_running.contains(id) && m_view)
        runDetached(actTask(id, key));
}

void TeamManageView::setSms(qint64 id, bool on)
{
    if (!m_running.contains(id) && m_view)
        runDetached(smsTask(id, on));
}

// Carries out one member request from lock to toast. The request is taken by value for a reason: a
// coroutine lambda's captures live in the closure object, which must outlast the co_await, and the
// parameter keeps it in this frame.
QCoro::Task<void> TeamManageView::run(qint64 id, TeamRequest request, QString success)
{
    QPointer<TeamManageView> self(this);
    m_running.insert(id);
    emit runningChanged();
    std::exception_ptr failure;
    try {
        co_await request();
    } catch (...) {
        // Only stored here and reported further down, since the view may be gone by the time the
        // request fails.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (m_view) {
        // After a failure the list is left as it was; only a success reloads it.
        if (failure) {
            Toast::error(m_view, ApiException::wrap(failure));
        } else {
            Toast::success(m_view, success);
            reloadAfterChange();
        }
    }
    // Reached after success and failure alike; if the id stayed in the set, act() and setSms()
    // would refuse this member from then on.
    if (m_running.remove(id))
        emit runningChanged();
}

// Each branch tests the key together with the member's permission, so an unknown or forbidden key
// falls through to the last else and ends without a message. Changing a role and removing have
// requests of their own; resend, enable and disable share memberAction.
QCoro::Task<void> TeamManageView::actTask(qint64 id, QString key)
{
    // A snapshot from the moment of the tap: the texts and comparisons below keep using it even if
    // the list reloads while a sheet is open.
    const std::optional<FinTeamMember> found = memberOf(id);
    if (!found || !m_view || !scope() || m_running.contains(id))
        co_return;
    const FinTeamMember member = *found;
    QPointer<TeamManageView> self(this);
    // Fetched before any sheet opens, so nothing after the wait needs the scope.
    QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
    if (key == u"role" && member.actions.changeRole) {
        if (!m_roles || !m_roles->value())
            co_return;
        QVariantMap settings{{QStringLiteral("title"), TeamManageTexts::changeRoleTitle(TeamManageRules::calledBy(member))},
                             {QStringLiteral("objectName"), QStringLiteral("teamRoleSheet")}};
        QVariantMap properties{{QStringLiteral("roles"), teamPickerRoles(*m_roles->value())},
                               {QStringLiteral("current"), member.role}};
        const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kTeamRoleContent)),
                                                          std::move(settings), std::move(properties));
        const QString chosen = answer.toString();
        // An empty answer means nothing was chosen, and the present role means nothing would
        // change; neither sends a request.
        if (!self || !m_view || chosen.isEmpty() || chosen == member.role)
            co_return;
        // Captures by value, since the request runs after this point through run(). The nullopt
        // leaves the SMS setting out of the update; smsTask does the reverse and leaves out the
        // role.
        TeamRequest request = [repository, id, chosen]() -> QCoro::Task<void> {
            if (!repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            co_await repository->updateMember(id, chosen, std::nullopt);
        };
        co_await run(id, std::move(request), TeamManageTexts::roleChanged());
        co_return;
    }
    if (key == u"remove" && member.actions.remove) {
        // Read once before the question, so the title, the button and the later toast agree with
        // each other even if the invitation is accepted meanwhile.
        const bool invited = member.isInvited();
        // Named first: GCC 12 destroys the temporaries of a conditional twice across co_await.
        QString title = invited ? TeamManageTexts::cancelInvitationTitle()
                                : TeamManageTexts::removeTitle(TeamManageRules::calledBy(member));
        QString confirm = invited ? TeamManageTexts::cancelInvitation() : TeamManageTexts::removeConfirm();
        QString done = invited ? TeamManageTexts::invitationCancelled() : TeamManageTexts::removed();
        const bool yes = co_await askToConfirm(m_view, std::move(title), QString(), std::move(confirm),
                                               QStringLiteral("person_remove"), true);
        if (!self || !yes || !m_view)
            co_return;
        TeamRequest request = [repository, id]() -> QCoro::Task<void> {
            if (!repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            co_await repository->removeMember(id);
        };
        co_await run(id, std::move(request), std::move(done));
        co_return;
    }
    QString success;
    // Resending and enabling go ahead at once; disabling asks first, because it cuts the member's
    // access and revokes their API tokens.
    if (key == u"resend" && member.actions.resend) {
        success = TeamManageTexts::resent();
    } else if (key == u"enable" && member.actions.enable) {
        success = TeamManageTexts::enabled();
    } else if (key == u"disable" && member.actions.disable) {
        const bool yes = co_await askToConfirm(m_view, TeamManageTexts::disableTitle(TeamManageRules::calledBy(member)),
                                               TeamManageTexts::disableMessage(), TeamManageTexts::disableConfirm(),
                                               QStringLiteral("block"), true);
        if (!self || !yes || !m_view)
            co_return;
        success = TeamManageTexts::disabled();
    } else {
        co_return;
    }
    // The menu key is passed on unchanged as the action, so renaming "resend", "enable" or
    // "disable" in the menu also changes what is requested.
    TeamRequest request = [repository, id, key]() -> QCoro::Task<void> {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await repository->memberAction(id, key);
    };
    co_await run(id, std::move(request), success);
}

// Sends the switch's new position without a question, after checking that this member's SMS
// setting may be changed at all.
QCoro::Task<void> TeamManageView::smsTask(qint64 id, bool on)
{
    const std::optional<FinTeamMember> found = memberOf(id);
    if (!found || !found->actions.notifySms || !scope() || m_running.contains(id))
        co_return;
    QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
    TeamRequest request = [repository, id, on]() -> QCoro::Task<void> {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await repository->updateMember(id, std::nullopt, on);
    };
    QString done = on ? TeamManageTexts::smsOn() : TeamManageTexts::smsOff();
    co_await run(id, std::move(request), std::move(done));
}

QCoro::Task<void> TeamManageView::inviteTask()
{
    if (m_inviting || !m_view || !scope() || !m_roles || !m_roles->value())
        co_return;
    // Asks page() again, so the sheet stays closed when the team is disabled or full. In the
    // loading and error states the key is missing, which reads as false.
    if (!page().value(QStringLiteral("canInvite")).toBool())
        co_return;
    QPointer<TeamManageView> self(this);
    m_inviting = true;
    emit invitingChanged();
    QVariantMap settings{{QStringLiteral("title"), TeamManageTexts::inviteTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("teamInviteSheet")}};
    QVariantMap properties{{QStringLiteral("roles"), teamPickerRoles(*m_roles->value())}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kTeamInviteContent)),
                                                      std::move(settings), std::move(properties));
    if (!self)
        co_return;
    // Cleared before the answer is examined, so that a dismissed sheet also allows the next
    // invitation.
    m_inviting = false;
    emit invitingChanged();
    // An empty map means no one was invited. Otherwise the invitation has already been made, and
    // only the toast and the reload are left to do.
    const QVariantMap member = answer.toMap();
    if (member.isEmpty() || !m_view)
        co_return;
    const QString mobile = member.value(QStringLiteral("mobile")).toString();
    Toast::success(m_view, TeamManageTexts::invited(mobile.isEmpty() ? QString() : Persian::formatMobile(mobile)));
    reloadAfterChange();
}

// ------------------------------------------------------------------ the invite form

TeamInviteForm::TeamInviteForm(QObject *parent) : ScopeElement(parent) {}

void TeamInviteForm::setRoles(const QVariantList &roles)
{
    m_roles = roles;
    emit rolesChanged();
}

// Unchanged text emits nothing, which keeps a two-way binding with a text field from looping.
void TeamInviteForm::setMobile(const QString &text)
{
    if (m_mobile == text)
        return;
    m_mobile = text;
    emit changed();
}

void TeamInviteForm::setName(const QString &text)
{
    if (m_name == text)
        return;
    m_name = text;
    emit changed();
}

// A choice made while a request is out is dropped, so the form keeps showing the role that was
// sent.
void TeamInviteForm::setRole(const QString &key)
{
    if (m_role == key || m_busy)
        return;
    m_role = key;
    // Choosing a role answers the note that asked for one.
    if (m_error == TeamManageTexts::chooseRole())
        m_error.clear();
    emit changed();
}

// Turns the validator's optional message into a string in which empty means valid; submitTask
// relies on that.
QString TeamInviteForm::checkMobile(const QString &text) const
{
    return Validators::mobile(text).value_or(QString());
}

void TeamInviteForm::submit()
{
    if (!m_busy)
        runDetached(submitTask());
}

// Checks the mobile first and stops without setting an error, then asks for a role if none is
// chosen. Only then does it lock the form and send the invitation.
QCoro::Task<void> TeamInviteForm::submitTask()
{
    if (m_busy || !scope() || !checkMobile(m_mobile).isEmpty())
        co_return;
    if (m_role.isEmpty()) {
        m_error = TeamManageTexts::chooseRole();
        emit changed();
        co_return;
    }
    QPointer<TeamInviteForm> self(this);
    m_busy = true;
    // Messages of the previous attempt go before the request starts, so they cannot stand beside
    // the new answer.
    m_error.clear();
    m_fieldErrors.clear();
    emit changed();
    std::optional<FinTeamMember> made;
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        made = co_await repository->invite(m_mobile, m_name, m_role);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        for (const char *field : {"mobile", "name", "role"}) {
            // Takes the first message of each field: with two for "mobile" only the first shows. A
            // field without messages yields an empty string and is skipped.
            const QString message = error.fields.value(QString::fromLatin1(field)).value(0);
            if (!message.isEmpty())
                m_fieldErrors.insert(QString::fromLatin1(field), message);
        }
        // Messages for fields this form does not have would show nowhere: the general
        // message stands in for them.
        if (m_fieldErrors.isEmpty())
            m_error = error.displayMessage();
        emit changed();
        co_return;
    }
    emit changed();
    // The member is certainly set here, because a failure returned above. The signal comes last,
    // after the form is unlocked, so a handler that closes the form leaves no later step touching
    // it.
    emit finished(QVariantMap{{QStringLiteral("id"), made->id}, {QStringLiteral("mobile"), made->mobile.value_or(QString())}});
}
