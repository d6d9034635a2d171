/*
 * Turns coupons into the values the list's cards show, and carries out what the seller does with
 * them. The rule functions work from their arguments alone; the list hands two of them to its
 * model to build and identify rows. Actions start as detached coroutines that wait for a form, a
 * question or the server, then check that the view still exists before touching it. A switch or
 * deletion changes the followed list after the server answers, while a coupon saved in the form
 * reloads the coupon lists. The busy mark on an id keeps a second request for the same coupon from
 * starting.
 */
#include "features/seller/marketing/coupons_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/marketing_texts.h"
#include "features/seller/marketing/seller_marketing_repository.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Creating and editing open the same route; what differs is the extra, which is left out for a new
// coupon and holds the coupon for an edit.
const char kCouponFormLocation[] = "/s/coupons/form";

// The value is the word that CouponListView::choose() compares against, so renaming it here
// without changing it there leaves a menu entry that does nothing.
QVariantMap couponMenuEntry(const char *value, const QString &label, bool disabled = false)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), label},
            {QStringLiteral("disabled"), disabled}};
}

} // namespace

// ------------------------------------------------------------------ rules

QList<MarketingOption> CouponRules::builtInTabs()
{
    return {{QStringLiteral("active"), MarketingTexts::tabActive()},
            {QStringLiteral("scheduled"), MarketingTexts::tabScheduled()},
            {QStringLiteral("expired"), MarketingTexts::tabExpired()},
            {QStringLiteral("inactive"), MarketingTexts::tabInactive()}};
}

QVariantList CouponRules::tabsToVariant(const QList<MarketingOption> &tabs)
{
    QVariantList out;
    for (const MarketingOption &t : tabs)
        out.append(QVariantMap{{QStringLiteral("key"), t.key}, {QStringLiteral("label"), t.label}});
    return out;
}

QString CouponRules::tabText(const MarketingOption &tab, const QList<QPair<QString, qint64>> &counts)
{
    // The tab for all coupons has an empty key, but its count is listed under "all". With counts
    // {"all": 12}, that tab's label gains " (۱۲)".
    const QString key = tab.key.isEmpty() ? QStringLiteral("all") : tab.key;
    // The match is on the key, not on the number, so a count of 0 is still shown. A key missing
    // from the counts leaves the bare label.
    for (const auto &entry : counts)
        if (entry.first == key)
            return tab.label + QStringLiteral(" (") + Persian::formatNumber(entry.second) + QLatin1Char(')');
    return tab.label;
}

QString CouponRules::dateRangeText(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until)
{
    QStringList parts;
    // An optional can hold an invalid date, so presence alone is not enough. With neither end
    // usable the list stays empty and the join gives an empty text.
    if (from && from->isValid())
        parts << MarketingTexts::from() + JalaliFormat::formatDateTime(*from);
    if (until && until->isValid())
        parts << MarketingTexts::until() + JalaliFormat::formatDateTime(*until);
    return parts.join(QLatin1Char(' '));
}

QString CouponRules::usageText(const SellerCoupon &c)
{
    // The test is for a limit being present, not for its size, so a limit of 0 still takes the
    // "used of limit" wording.
    if (!c.usageLimit)
        return MarketingTexts::usedWithoutLimit(Persian::formatNumber(c.usedCount));
    return MarketingTexts::usedOfLimit(Persian::formatNumber(c.usedCount), Persian::formatNumber(*c.usageLimit));
}

QVariantList CouponRules::menu(const SellerCoupon &c)
{
    QVariantList out;
    if (c.canEdit)
        out.append(couponMenuEntry("edit", MarketingTexts::edit()));
    if (c.canDelete)
        out.append(couponMenuEntry("delete", MarketingTexts::remove()));
    // Deactivation gets its own entry when deletion is not on offer; otherwise the delete path can
    // lead to it. A coupon with canEdit, canDeactivate and isActive set but canDelete unset gets
    // "edit" and "deactivate". Once it is inactive, "edit" alone remains.
    if (!c.canDelete && c.canDeactivate && c.isActive)
        out.append(couponMenuEntry("deactivate", MarketingTexts::deactivate()));
    // This entry is disabled and explains why nothing can be done; choose() has no branch for
    // "none".
    if (!c.canDelete && !c.canDeactivate)
        out.append(couponMenuEntry("none", MarketingTexts::notDeletable(), true));
    return out;
}

QVariantMap CouponRules::row(const SellerCoupon &c)
{
    const std::optional<double> ratio = c.usageRatio();
    // Missing optional values become empty texts, or -1 for the ratio, so QML receives the same
    // keys and types for any coupon. Without a status label the raw status is shown.
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("code"), c.code},
            {QStringLiteral("name"), c.name.value_or(QString())},
            {QStringLiteral("summary"), c.summary},
            {QStringLiteral("statusLabel"), c.statusLabel.isEmpty() ? c.status : c.statusLabel},
            {QStringLiteral("statusColor"), c.statusColor.value_or(QString())},
            {QStringLiteral("isActive"), c.isActive},
            {QStringLiteral("usageRatio"), ratio ? *ratio : -1.0},
            {QStringLiteral("usageText"), usageText(c)},
            {QStringLiteral("typeLabel"), c.typeLabel},
            {QStringLiteral("isPublic"), c.isPublic},
            {QStringLiteral("firstOrderOnly"), c.firstOrderOnly},
            {QStringLiteral("dateRange"), dateRangeText(c.startsAt, c.endsAt)},
            {QStringLiteral("canEdit"), c.canEdit},
            {QStringLiteral("menu"), menu(c)}};
}

QString CouponRules::key(const SellerCoupon &c)
{
    // The id identifies the row because the code can be changed in the form.
    return QString::number(c.id);
}

// ------------------------------------------------------------------ the page

CouponsView::CouponsView(QObject *parent) : MarketingSearchTabsView(QStringLiteral("coupons"), parent) {}

CouponsView::~CouponsView() = default;

QList<MarketingOption> CouponsView::builtInTabs() const
{
    return CouponRules::builtInTabs();
}

void CouponsView::create()
{
    if (m_view && scope())
        runDetached(createTask());
}

QCoro::Task<void> CouponsView::createTask()
{
    // Repeats the check in create() because the task is public and can be started directly.
    if (!scope() || !m_view)
        co_return;
    // The form may stay open for a long time, and this object or its scope can be destroyed
    // meanwhile. After the wait, self must be tested before m_view, which is a member of this
    // object.
    QPointer<CouponsView> self(this);
    QPointer<Scope> s(scope());
    const QVariant saved = co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kCouponFormLocation));
    if (!self || !m_view || !s)
        co_return;
    // The exact type is required, because canConvert() alone would also accept a type that merely
    // converts. Leaving the form without a coupon therefore reloads nothing.
    if (saved.canConvert<SellerCoupon>() && saved.metaType() == QMetaType::fromType<SellerCoupon>())
        reloadSellerCoupons(*s);
}

// ------------------------------------------------------------------ one tab

CouponListView::CouponListView(QObject *parent) : MarketingSearchListView(QStringLiteral("coupons"), parent) {}

CouponListView::~CouponListView() = default;

void CouponListView::follow(Scope &scope, const QString &status)
{
    // The list is kept as a member because find() searches it and the tasks write the server's
    // answers into it.
    m_list = sellerCouponsProvider(scope, status);
    model()->follow<SellerCoupon>(m_list, &CouponRules::row, &CouponRules::key);
}

// Returns a copy, so a task can go on using the coupon across a wait even if the list changes. No
// list yet, or an id not in it, gives none.
std::optional<SellerCoupon> CouponListView::find(qint64 id) const
{
    if (m_list)
        for (const SellerCoupon &c : m_list->state().items)
            if (c.id == id)
                return c;
    return std::nullopt;
}

void CouponListView::setActive(qint64 id, bool active)
{
    if (shown() && !isBusy(id))
        runDetached(setActiveTask(id, active));
}

void CouponListView::remove(qint64 id)
{
    if (shown() && !isBusy(id))
        runDetached(removeTask(id));
}

void CouponListView::deactivate(qint64 id)
{
    // Unlike setActive(), this asks first, with a fixed message where the failed deletion passes
    // the server's own.
    if (shown() && !isBusy(id))
        runDetached(offerDeactivation(id, MarketingTexts::usedOnlyDeactivate()));
}

void CouponListView::edit(qint64 id)
{
    if (shown())
        runDetached(editTask(id));
}

void CouponListView::choose(qint64 id, const QString &value)
{
    if (value == u"edit")
        edit(id);
    else if (value == u"delete")
        remove(id);
    else if (value == u"deactivate")
        deactivate(id);
}

void CouponListView::copy(const QString &code)
{
    // An empty code leaves the clipboard's present content alone.
    if (code.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(code);
    if (m_view)
        Toast::success(m_view, MarketingTexts::codeCopied(code));
}

QCoro::Task<void> CouponListView::setActiveTask(qint64 id, bool active)
{
    if (!scope() || !m_view || isBusy(id))
        co_return;
    QPointer<CouponListView> self(this);
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // Set before the first wait, so another call for the same id finds it busy and stops.
    setBusy(id, true);
    std::optional<SellerCoupon> coupon;
    // The failure is stored and handled after the catch block, so one check that the view is alive
    // covers success and failure alike.
    std::exception_ptr failure;
    try {
        coupon.emplace(co_await repository->setCouponActive(id, active));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
    } else {
        // The coupon the server returned is applied, not the requested flag, so other fields it
        // changed reach the card too. It is present here because this branch runs when no
        // exception was stored.
        if (m_list)
            m_list->apply(*coupon);
        Toast::success(m_view, active ? MarketingTexts::activated() : MarketingTexts::deactivated());
    }
    setBusy(id, false);
}

QCoro::Task<void> CouponListView::removeTask(qint64 id)
{
    const std::optional<SellerCoupon> found = find(id);
    if (!found || !scope() || !m_view || isBusy(id))
        co_return;
    QPointer<CouponListView> self(this);
    const bool confirmed = co_await askToConfirm(m_view, MarketingTexts::deleteTitle(), MarketingTexts::deleteMessage(found->code),
                                              MarketingTexts::remove(), QStringLiteral("delete"), true);
    // The id is not marked busy while the question is open, so the switch may have started a
    // request in the meantime; hence the second busy check.
    if (!self || !confirmed || !m_view || !scope() || isBusy(id))
        co_return;
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    setBusy(id, true);
    std::exception_ptr failure;
    try {
        co_await repository->deleteCoupon(id);
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, and the deactivation offer below has
        // to wait, so the exception is carried out of it.
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (!failure) {
        if (m_list)
            m_list->remove(id);
        Toast::success(m_view, MarketingTexts::deleted());
        setBusy(id, false);
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    // The mark must go before the offer below: that path ends in setActiveTask(), which returns at
    // once for a busy id, so the accepted deactivation would never be sent.
    setBusy(id, false);
    // Both the 409 status and a true "can_deactivate" are needed. A 409 without the flag is shown
    // as an ordinary error.
    if (error.statusCode == 409 && Json::boolean(Json::at(error.extra, "can_deactivate"))) {
        co_await offerDeactivation(id, error.displayMessage());
        co_return;
    }
    Toast::error(m_view, error);
}

// The message is taken by value so that it lives in the coroutine's own frame. deactivate() passes
// a temporary and returns without waiting, so a reference would dangle once the question suspends.
QCoro::Task<void> CouponListView::offerDeactivation(qint64 id, QString message)
{
    if (!m_view)
        co_return;
    QPointer<CouponListView> self(this);
    const bool confirmed = co_await askToConfirm(m_view, MarketingTexts::cannotDeleteTitle(), message,
                                              MarketingTexts::deactivate(), QStringLiteral("block"), false);
    if (!self || !confirmed || !m_view)
        co_return;
    // setActiveTask() does its own busy marking and shows the result, so nothing is left to do
    // here after it.
    co_await setActiveTask(id, false);
}

QCoro::Task<void> CouponListView::editTask(qint64 id)
{
    const std::optional<SellerCoupon> found = find(id);
    // The right to edit is checked here as well as in the menu, because edit() can be called for
    // an id without going through a menu entry.
    if (!found || !found->canEdit || !scope() || !m_view)
        co_return;
    QPointer<CouponListView> self(this);
    QPointer<Scope> s(scope());
    const QVariant saved =
        co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kCouponFormLocation), QVariant::fromValue(*found));
    if (!self || !m_view || !s)
        co_return;
    // An edit can change a coupon's dates or active flag and so its status, which is why the lists
    // are reloaded instead of one row being replaced.
    if (saved.metaType() == QMetaType::fromType<SellerCoupon>())
        reloadSellerCoupons(*s);
}
