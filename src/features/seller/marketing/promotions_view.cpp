/*
 * Turns promotions into the maps the QML cards read, and runs the actions of the page and of one
 * tab. PromotionRules holds no state: its functions work from the promotion they are given, and
 * the tab's model uses them to build and identify rows. An action on a tab enters through an
 * invokable, which starts a detached coroutine; that coroutine looks the promotion up by id,
 * checks its flags and only then opens a page or sends a request. Since the view can be destroyed
 * while a coroutine waits, guarded pointers are tested after the wait before a member is used.
 * Results reach the cards through the list controller that the model follows.
 */
#include "features/seller/marketing/promotions_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/coupons_view.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/promotion_texts.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/marketing/seller_promotions_controller.h"

namespace {
// Shared by creating and editing: create passes no promotion with the location, while edit passes
// the one to change.
const char kPromotionFormLocation[] = "/s/promotions/form";
const char kPromotionsKey[] = "promotions";

QVariantMap promotionMenuEntry(const char *value, const QString &label)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("label"), label}};
}

// The page, its tabs and the flash-sales switch all get their area from here, so they name the
// same one.
QString promotionsArea()
{
    return QString::fromLatin1(kPromotionsKey);
}

// Opens a page without waiting for it to close.
QCoro::Task<void> promotionOpenItems(QPointer<Scope> scope, QString location, QVariant extra)
{
    // The scope is held weakly, because this runs detached and the scope may be gone by the time
    // it is used. The parameters are taken by value so that the coroutine keeps its own copies
    // across the wait.
    if (scope)
        co_await appRouterProvider(*scope)->pushForResult(location, extra);
}
} // namespace

// ------------------------------------------------------------------ rules

QList<MarketingOption> PromotionRules::builtInTabs()
{
    return {{QStringLiteral("live"), PromotionTexts::tabLive()},
            {QStringLiteral("scheduled"), PromotionTexts::tabScheduled()},
            {QStringLiteral("ended"), PromotionTexts::tabEnded()},
            {QStringLiteral("inactive"), PromotionTexts::tabInactive()}};
}

// The entry values must match the strings that choose() compares against; a value unknown there
// does nothing. The list is empty when no flag allows an action.
QVariantList PromotionRules::menu(const SellerPromotion &p)
{
    QVariantList out;
    if (p.canEdit)
        out.append(promotionMenuEntry("edit", PromotionTexts::edit()));
    if (p.canManageItems && p.isFlashSale)
        out.append(promotionMenuEntry("items", PromotionTexts::itemsEntry()));
    if (p.canDelete)
        out.append(promotionMenuEntry("delete", PromotionTexts::remove()));
    return out;
}

// The mask drops the alpha byte, and the width of 6 with a zero fill keeps leading zeros:
// 0xFF0A1B2C becomes 0x0A1B2C and then "#0a1b2c".
QString PromotionRules::colorText(std::optional<quint32> argb)
{
    if (!argb)
        return QString();
    return QStringLiteral("#%1").arg(*argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// Optional values become empty strings or an invalid date, so every key is present in each row.
// "counting" tells whether "deadline" holds a real date, and the raw status stands in when the
// label is empty. "noCoupons" is the inverse of the stackable flag.
QVariantMap PromotionRules::row(const SellerPromotion &p)
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("isFlashSale"), p.isFlashSale},
            {QStringLiteral("statusLabel"), p.statusLabel.isEmpty() ? p.status : p.statusLabel},
            {QStringLiteral("statusColor"), p.statusColor.value_or(QString())},
            {QStringLiteral("isActive"), p.isActive},
            {QStringLiteral("canEdit"), p.canEdit},
            {QStringLiteral("badge"), p.badge.value_or(QString())},
            {QStringLiteral("badgeColor"), colorText(p.colorValue())},
            {QStringLiteral("summary"), p.summary},
            {QStringLiteral("counting"), p.countdownDeadline.has_value()},
            {QStringLiteral("deadline"), p.countdownDeadline.value_or(QDateTime())},
            {QStringLiteral("typeLabel"), p.typeLabel},
            {QStringLiteral("priorityText"),
             p.priority >= 1 ? PromotionTexts::priority(Persian::formatNumber(p.priority)) : QString()},
            {QStringLiteral("noCoupons"), !p.stackableWithCoupons},
            {QStringLiteral("itemsText"), PromotionTexts::items(Persian::formatNumber(p.itemsCount))},
            {QStringLiteral("itemsEnabled"), p.canManageItems},
            {QStringLiteral("dateRange"), CouponRules::dateRangeText(p.startsAt, p.endsAt)},
            {QStringLiteral("menu"), menu(p)}};
}

// The id as text identifies the row for the model, so it must stay the same when other values of
// the promotion change.
QString PromotionRules::key(const SellerPromotion &p)
{
    return QString::number(p.id);
}

// ------------------------------------------------------------------ the page

PromotionsView::PromotionsView(QObject *parent) : MarketingSearchTabsView(promotionsArea(), parent) {}

PromotionsView::~PromotionsView() = default;

QList<MarketingOption> PromotionsView::builtInTabs() const
{
    return PromotionRules::builtInTabs();
}

void PromotionsView::attached(Scope &scope)
{
    // The switch is taken with the meta and search, before any change is told.
    m_flashOnly = marketingFlagProvider(scope, promotionsArea());
    // Connected before the base class attaches, so a change of the switch during that step is also
    // passed on to QML.
    connect(m_flashOnly.get(), &StateHolderBase::stateChanged, this, &PromotionsView::flashOnlyChanged);
    MarketingSearchTabsView::attached(scope);
    // Before attaching, flashOnly() answers false; this makes bindings that were read early ask
    // again.
    emit flashOnlyChanged();
}

bool PromotionsView::flashOnly() const
{
    return m_flashOnly && m_flashOnly->state();
}

// Sets only the shared switch. The property's signal follows from the controller's stateChanged,
// so it is not emitted here.
void PromotionsView::toggleFlashOnly()
{
    if (m_flashOnly)
        m_flashOnly->setState(!m_flashOnly->state());
}

void PromotionsView::create()
{
    if (m_view && scope())
        runDetached(createTask());
}

// Public, so it can be awaited directly; it therefore repeats the checks made by create().
QCoro::Task<void> PromotionsView::createTask()
{
    if (!scope() || !m_view)
        co_return;
    QPointer<PromotionsView> self(this);
    QPointer<Scope> s(scope());
    const QVariant saved = co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kPromotionFormLocation));
    // The self test must come first, since m_view is a member of an object that may be gone. A
    // form closed without a saved promotion gives a variant of another type, and then nothing is
    // reloaded.
    if (!self || !m_view || !s || saved.metaType() != QMetaType::fromType<SellerPromotion>())
        co_return;
    reloadSellerPromotions(*s);
    // A flash sale discounts only the variants added to it: its items open at once.
    const SellerPromotion promotion = saved.value<SellerPromotion>();
    // Detached, so createTask() finishes without waiting for the items page to close. The saved
    // variant is passed on as that page's extra value.
    if (promotion.isFlashSale && promotion.canManageItems)
        runDetached(promotionOpenItems(s, SellerP4Paths::promotionItemsOf(promotion.id), saved));
}

// ------------------------------------------------------------------ one tab

PromotionListView::PromotionListView(QObject *parent) : MarketingSearchListView(promotionsArea(), parent) {}

PromotionListView::~PromotionListView() = default;

// Keeps the list controller of this tab's status for the lookups and updates below, and lets the
// model build its rows from the same controller.
void PromotionListView::follow(Scope &scope, const QString &status)
{
    m_list = sellerPromotionsProvider(scope, status);
    model()->follow<SellerPromotion>(m_list, &PromotionRules::row, &PromotionRules::key);
}

// Searches only the rows loaded so far and returns a copy, which stays usable across a wait even
// if the list changes meanwhile. An unknown id, or a call before follow(), gives nullopt.
std::optional<SellerPromotion> PromotionListView::find(qint64 id) const
{
    if (m_list)
        for (const SellerPromotion &p : m_list->state().items)
            if (p.id == id)
                return p;
    return std::nullopt;
}

// A second tap while a request for the same id is on its way is dropped here, and the task checks
// again for direct callers.
void PromotionListView::setActive(qint64 id, bool active)
{
    if (shown() && !isBusy(id))
        runDetached(setActiveTask(id, active));
}

void PromotionListView::remove(qint64 id)
{
    if (shown() && !isBusy(id))
        runDetached(removeTask(id));
}

void PromotionListView::edit(qint64 id)
{
    if (shown())
        runDetached(editTask(id));
}

void PromotionListView::openItems(qint64 id)
{
    if (shown())
        runDetached(itemsTask(id));
}

void PromotionListView::choose(qint64 id, const QString &value)
{
    if (value == u"edit")
        edit(id);
    else if (value == u"items")
        openItems(id);
    else if (value == u"delete")
        remove(id);
}

// Reads canEdit from the listed promotion, so an id that is no longer listed sends nothing.
QCoro::Task<void> PromotionListView::setActiveTask(qint64 id, bool active)
{
    const std::optional<SellerPromotion> found = find(id);
    if (!found || !found->canEdit || !scope() || !m_view || isBusy(id))
        co_return;
    QPointer<PromotionListView> self(this);
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // Marked before the wait, so another switch or deletion of this id is refused until the answer
    // arrives.
    setBusy(id, true);
    JsonValue body = JsonValue::object();
    body["is_active"] = active;
    std::optional<SellerPromotion> promotion;
    // Keeping the exception lets one check after the try block cover both outcomes before the view
    // is touched.
    std::exception_ptr failure;
    try {
        promotion.emplace(co_await repository->updatePromotion(id, std::move(body)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    // On failure the list is left alone, so the card keeps its old value; on success the server's
    // promotion is handed to the list.
    if (failure)
        Toast::error(m_view, ApiException::wrap(failure));
    else if (m_list)
        m_list->apply(*promotion);
    setBusy(id, false);
}

QCoro::Task<void> PromotionListView::removeTask(qint64 id)
{
    const std::optional<SellerPromotion> found = find(id);
    if (!found || !found->canDelete || !scope() || !m_view || isBusy(id))
        co_return;
    QPointer<PromotionListView> self(this);
    const bool confirmed = co_await askToConfirm(m_view, PromotionTexts::deleteTitle(), PromotionTexts::deleteMessage(found->name),
                                              PromotionTexts::remove(), QStringLiteral("delete"), true);
    // The dialog may stay open for long, so everything is checked again, including whether another
    // request for this id has started meanwhile.
    if (!self || !confirmed || !m_view || !scope() || isBusy(id))
        co_return;
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // Set only after the confirmation, so a cancelled dialog has no busy mark to clear.
    setBusy(id, true);
    std::exception_ptr failure;
    try {
        co_await repository->deletePromotion(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
    } else {
        if (m_list)
            m_list->remove(id);
        Toast::success(m_view, PromotionTexts::deleted());
    }
    setBusy(id, false);
}

// Hands the listed promotion to the form as the extra value. The busy set is not involved, as the
// request is not sent from here.
QCoro::Task<void> PromotionListView::editTask(qint64 id)
{
    const std::optional<SellerPromotion> found = find(id);
    if (!found || !found->canEdit || !scope() || !m_view)
        co_return;
    QPointer<PromotionListView> self(this);
    QPointer<Scope> s(scope());
    const QVariant saved =
        co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kPromotionFormLocation), QVariant::fromValue(*found));
    if (!self || !m_view || !s)
        co_return;
    // Another tab may have to show the edited promotion, for example when its dates changed, so
    // the reload is not limited to this list.
    if (saved.metaType() == QMetaType::fromType<SellerPromotion>())
        reloadSellerPromotions(*s);
}

// Needs both flags, as the menu entry does. The page's result is ignored and the refresh runs
// however the page was closed.
QCoro::Task<void> PromotionListView::itemsTask(qint64 id)
{
    const std::optional<SellerPromotion> found = find(id);
    if (!found || !found->canManageItems || !found->isFlashSale || !scope() || !m_view)
        co_return;
    QPointer<PromotionListView> self(this);
    QPointer<Scope> s(scope());
    co_await appRouterProvider(*s)->pushForResult(SellerP4Paths::promotionItemsOf(id), QVariant::fromValue(*found));
    // Page 1 again, keeping the shown rows until it arrives.
    if (self && m_view && m_list)
        m_list->refresh();
}
