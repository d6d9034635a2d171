/*
 * Loads the shop's team into a shared holder and turns it into rows and labels for a QML page.
 * SellerTeamView watches the holder, copies its state into its own members and emits changed();
 * members() and roles() then build their lists from that copy. The session is followed separately,
 * through sessionChanged(), to tell whether the user may manage the team. When the holder is
 * invalidated, the view hears of it by name and watches anew.
 */
#include "features/seller/team/seller_team_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/separator.h"
#include "features/seller/data/seller_support_repository.h"
#include "features/seller/state/seller_abilities.h"
#include "features/seller/team/seller_team_texts.h"

#include <QCoroSignal>
#include <QHash>
#include <QPointer>

namespace {
// Used to watch, to invalidate and to recognise the invalidation signal, so the three cannot drift
// apart.
const QString kTeamHolder = QStringLiteral("sellerTeam");

QCoro::Task<SellerTeam> fetchTeam(QPointer<SellerSupportRepository> repository)
{
    // The repository may be destroyed before a later reload, since the holder keeps only a
    // QPointer to it.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return SellerTeam::fromJson(co_await repository->team());
}
} // namespace

std::shared_ptr<SellerTeamHolder> sellerTeamProvider(Scope &scope)
{
    return scope.watch<SellerTeamHolder>(kTeamHolder, [](Scope &s) {
        QPointer<SellerSupportRepository> repository = sellerSupportRepositoryProvider(s);
        return new SellerTeamHolder([repository] { return fetchTeam(repository); });
    });
}

void invalidateSellerTeam(Scope &scope)
{
    scope.invalidate(kTeamHolder);
}

// ------------------------------------------------------------------ how it reads

QString TeamList::abilityLabel(const QString &ability)
{
    // Built on the first call and shared by later ones.
    static const QHash<QString, QString> labels = {
        {QStringLiteral("orders"), QStringLiteral("سفارش‌ها")},
        {QStringLiteral("products"), QStringLiteral("محصولات")},
        {QStringLiteral("inventory"), QStringLiteral("موجودی")},
        {QStringLiteral("finance"), QStringLiteral("مالی")},
        {QStringLiteral("bank"), QStringLiteral("اطلاعات بانکی")},
        {QStringLiteral("returns"), QStringLiteral("مرجوعی‌ها")},
        {QStringLiteral("questions"), QStringLiteral("پرسش‌ها")},
        {QStringLiteral("tickets"), QStringLiteral("تیکت‌ها")},
        {QStringLiteral("disputes"), QStringLiteral("داوری‌ها")},
        {QStringLiteral("settings"), QStringLiteral("تنظیمات")},
        {QStringLiteral("team"), QStringLiteral("تیم")},
        {QStringLiteral("reports"), QStringLiteral("گزارش‌ها")},
    };
    // An ability without a label is shown by its key, so "exports" would appear as "exports"
    // rather than vanish from the role.
    return labels.value(ability, ability);
}

QString TeamList::abilitiesText(const TeamRole &role)
{
    // An empty list means access to every section, not to none, so it must be caught before the
    // join would give an empty text.
    if (role.abilities.isEmpty())
        return SellerTeamTexts::everySection();
    QStringList labels;
    for (const QString &ability : role.abilities)
        labels << abilityLabel(ability);
    return labels.join(QStringLiteral("، "));
}

QString TeamList::counts(const SellerTeam &team)
{
    int active = 0;
    int invited = 0;
    for (const TeamMember &m : team.all()) {
        active += m.isActive() ? 1 : 0;
        invited += m.isInvited() ? 1 : 0;
    }
    // The active part is shown even at zero, the invited part only when there is someone to count:
    // 3 and 1 give both parts, 3 and 0 only the first.
    QString text = Persian::count(active, SellerTeamTexts::activeNoun());
    if (invited > 0)
        text += Separator::text() + Persian::count(invited, SellerTeamTexts::invitedNoun());
    return text;
}

BadgeTone::Value MemberTile::tone(const TeamMember &member)
{
    if (member.isActive())
        return BadgeTone::Success;
    // An open invitation is a warning, while an expired one drops to neutral because nothing is
    // pending any more.
    if (member.isInvited())
        return member.invitationExpired ? BadgeTone::Neutral : BadgeTone::Warning;
    if (member.isDisabled())
        return BadgeTone::Sale;
    return BadgeTone::Neutral;
}

// Falls back from the name to the mobile number, then to a fixed "no name" text.
QString MemberTile::displayName(const TeamMember &member)
{
    if (!member.name.isEmpty())
        return member.name;
    // In Persian digits, as every number on the page.
    if (member.mobile)
        return Persian::toPersianDigits(*member.mobile);
    return SellerTeamTexts::noName();
}

QString MemberTile::initial(const TeamMember &member)
{
    // Trimmed first, so a leading space is not taken as the initial; a name made only of spaces
    // ends up as "?".
    const QString name = displayName(member).trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    // The first code point, a surrogate pair kept whole.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length);
}

// The first fact available wins: last seen, then the invitation, then the membership date. With
// none of them the text is empty.
QString MemberTile::activity(const TeamMember &member, const QDateTime &now)
{
    if (member.lastSeen)
        return SellerTeamTexts::lastActivity(JalaliFormat::relative(*member.lastSeen, now));
    if (member.isInvited())
        return member.created ? SellerTeamTexts::invitedOn(JalaliFormat::formatDate(*member.created))
                              : SellerTeamTexts::awaitingAcceptance();
    // Members without a joining date are dated from when their record was created.
    if (const auto since = member.joined ? member.joined : member.created)
        return SellerTeamTexts::memberSince(JalaliFormat::formatDate(*since));
    return QString();
}

QVariantMap MemberTile::row(const TeamMember &member, const QDateTime &now)
{
    // The keys are the names QML reads, so renaming one breaks the page without a compile error.
    // Tones are cast to int to travel as plain numbers.
    return {{QStringLiteral("id"), member.id},
            {QStringLiteral("name"), displayName(member)},
            {QStringLiteral("initial"), initial(member)},
            {QStringLiteral("owner"), member.owner},
            {QStringLiteral("status"), member.statusText()},
            {QStringLiteral("tone"), int(tone(member))},
            {QStringLiteral("role"), member.roleLabel.isEmpty() ? TeamMember::roleLabelOf(member.role) : member.roleLabel},
            {QStringLiteral("roleTone"), int(member.owner ? BadgeTone::Brand : BadgeTone::Info)},
            {QStringLiteral("mobile"), member.mobile ? Persian::formatMobile(*member.mobile) : QString()},
            {QStringLiteral("sms"), member.smsNotifications},
            {QStringLiteral("activity"), activity(member, now)}};
}

// ------------------------------------------------------------------ the element

SellerTeamView::SellerTeamView(QObject *parent) : ScopeElement(parent) {}

SellerTeamView::~SellerTeamView()
{
    // Members are destroyed before QObject drops its connections, so without this a signal sent
    // while the holder is released could run the lambda on a half-destroyed view.
    disconnect(m_link);
}

void SellerTeamView::attached(Scope &scope)
{
    // The new watch is queued so that it runs after the scope has finished the invalidation. With
    // the view as context, the queued call is dropped if the view is destroyed first.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == kTeamHolder)
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerTeamView::readSession);
    // The signals report later changes only, so the current session and team are read once here.
    readSession();
    watch();
}

void SellerTeamView::readSession()
{
    if (!isReady())
        return;
    const AuthState session = authStateProvider(*scope());
    // Being signed in is not enough: the seller role must be present, which also makes the shop
    // name below readable.
    const bool member = session.isAuthenticated() && session.roles.seller.has_value();
    m_canManage = member && sellerAllows(session, QStringLiteral("team"));
    m_shopName = member ? session.roles.seller->shopName : QString();
    emit sessionChanged();
}

void SellerTeamView::watch()
{
    if (!isReady())
        return;
    // Cut before the holder is replaced, as the assignment may release the old one that the lambda
    // points to.
    disconnect(m_link);
    m_holder = sellerTeamProvider(*scope());
    // A raw pointer suffices in the lambda, because m_holder keeps the source alive for as long as
    // the link exists.
    SellerTeamHolder *source = m_holder.get();
    auto show = [this, source] {
        const auto &s = source->state();
        // Loading counts only while there is nothing to show, so a refresh leaves the present list
        // on screen.
        m_loading = s.loading() && !s.hasValue();
        // A failed refresh shows the error in place of the list too.
        m_failed = s.hasError();
        m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
        m_team = s.hasError() ? std::nullopt : s.value();
        emit changed();
    };
    m_link = connect(source, &StateHolderBase::stateChanged, this, show);
    // The holder may be shared and already loaded, in which case no signal would come to fill the
    // view.
    show();
}

QVariantList SellerTeamView::members() const
{
    QVariantList out;
    if (!m_team)
        return out;
    // Taken once, so every row measures its relative time from the same moment.
    const QDateTime now = scope() ? clockProvider(*scope())->nowUtc() : QDateTime::currentDateTimeUtc();
    for (const TeamMember &m : m_team->all())
        out.append(MemberTile::row(m, now));
    return out;
}

QVariantList SellerTeamView::roles() const
{
    QVariantList out;
    if (!m_team)
        return out;
    for (const TeamRole &r : m_team->roles)
        out.append(QVariantMap{{QStringLiteral("label"), r.label}, {QStringLiteral("value"), TeamList::abilitiesText(r)}});
    return out;
}

QCoro::Task<void> SellerTeamView::reloadTeam()
{
    // A copy of its own keeps the holder alive across the waits, even if watch() replaces m_holder
    // meanwhile.
    std::shared_ptr<SellerTeamHolder> holder = m_holder;
    if (!holder)
        co_return;
    holder->reload();
    // A state change does not have to mean the end of loading, so the state is checked again after
    // each signal. A failed load ends the loop too; its error shows through the state.
    while (holder->state().loading())
        co_await qCoro(holder.get(), &StateHolderBase::stateChanged);
}

// Reloads the holder already in use and gives QML a promise to wait on, whereas retry()
// invalidates it and leaves the new watch to the handler set in attached().
QJSValue SellerTeamView::refresh()
{
    return QmlPromise::start(this, reloadTeam());
}

void SellerTeamView::retry()
{
    if (isReady())
        scope()->invalidate(kTeamHolder);
}
