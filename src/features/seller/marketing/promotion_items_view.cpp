/*
 * Loads and changes the items of one promotion, and drives the sheets, confirmations and toasts
 * around those changes. The controller talks to the repository and updates its paged list only
 * after the server has answered; the view obtains that controller from the scope, feeds it to the
 * list model and runs each user action as a detached coroutine. An action marks itself as running,
 * asks the user, calls the controller, clears the mark and shows the outcome. Since the page or
 * the view may disappear at any wait, both are checked again after it.
 */
#include "features/seller/marketing/promotion_items_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/product_picker.h"
#include "features/seller/marketing/promotion_item_texts.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/marketing/seller_promotion.h"
#include "features/seller/widgets/int_field.h"

#include <QUrl>

namespace {
const char kItemValuesForm[] = "qrc:/Kelvaro/features/seller/marketing/ItemValuesForm.qml";

// The promotion an opener passed, when the value is one.
std::optional<SellerPromotion> passedPromotionOf(const QVariant &value)
{
    // The type must match exactly: a map or a null value coming from QML is not converted and
    // counts as no promotion.
    if (value.metaType() == QMetaType::fromType<SellerPromotion>())
        return value.value<SellerPromotion>();
    return std::nullopt;
}
} // namespace

// ------------------------------------------------------------------ the list

PromotionItemsController::PromotionItemsController(qint64 promotionId, SellerMarketingRepository *repository,
                                                   QObject *parent)
    : PagedNotifier<SellerPromotionItem>(parent), m_promotionId(promotionId), m_repository(repository)
{
}

// Fetches one page and picks the promotion's summary out of its meta on the way. The base class
// receives the page itself, so the summary is the only state written here.
QCoro::Task<PagedList<SellerPromotionItem>> PromotionItemsController::fetch(int page)
{
    QPointer<PromotionItemsController> self(this);
    // Read before the wait, so that it identifies this load even if another one starts meanwhile.
    const quint64 load = loadNumber();
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    PagedList<SellerPromotionItem> got = co_await m_repository->promotionItems(m_promotionId, page);
    // The summary is stored only if the controller still exists and still accepts this load, which
    // keeps a late answer from replacing a newer summary. The page is returned either way.
    if (self && takesLoad(load)) {
        // A page without a promotion object leaves the earlier summary in place instead of
        // emptying it.
        const JsonValue &summary = Json::at(got.meta, "promotion");
        if (summary.is_object())
            m_summary = summary;
    }
    co_return got;
}

// The item shown in the list is the one the server returned, not one assembled from the arguments.
// If the request throws, the prepend is never reached and the list stays as it was.
QCoro::Task<SellerPromotionItem> PromotionItemsController::add(std::optional<qint64> quota,
                                                               std::optional<qint64> specialPriceToman, qint64 variantId)
{
    QPointer<PromotionItemsController> self(this);
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    SellerPromotionItem item = co_await m_repository->addPromotionItem(m_promotionId, quota, specialPriceToman, variantId);
    // The request may outlive the controller, so the list is touched only while it exists; the
    // caller gets the item in both cases.
    if (self)
        prepend(item);
    co_return item;
}

QCoro::Task<SellerPromotionItem> PromotionItemsController::edit(qint64 itemId, std::optional<qint64> quota,
                                                                std::optional<qint64> specialPriceToman)
{
    QPointer<PromotionItemsController> self(this);
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    SellerPromotionItem item = co_await m_repository->updatePromotionItem(m_promotionId, itemId, quota, specialPriceToman);
    // Matches by the requested id and puts in the server's item, so values the server adjusted
    // show up as well. An id that is not in the list changes nothing.
    if (self)
        replaceWhere([itemId](const SellerPromotionItem &i) { return i.id == itemId; },
                     [item](const SellerPromotionItem &) { return item; });
    co_return item;
}

QCoro::Task<void> PromotionItemsController::remove(qint64 itemId)
{
    QPointer<PromotionItemsController> self(this);
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // The row leaves only after this wait succeeds; a refused deletion throws here and keeps it
    // visible.
    co_await m_repository->deletePromotionItem(m_promotionId, itemId);
    if (self)
        removeWhere([itemId](const SellerPromotionItem &i) { return i.id == itemId; });
}

std::shared_ptr<PromotionItemsController> promotionItemsProvider(Scope &scope, qint64 promotionId)
{
    // The id as text is the family key, so promotion 42 is looked up under "42" and two pages on
    // it share one controller. The factory uses the captured number and has no need to parse the
    // key back.
    return scope.watchFamily<PromotionItemsController>(
        QStringLiteral("promotionItems"), QString::number(promotionId), [promotionId](Scope &s, const QString &) {
            return new PromotionItemsController(promotionId, sellerMarketingRepositoryProvider(s));
        });
}

// ------------------------------------------------------------------ the page

PromotionItemsView::PromotionItemsView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

PromotionItemsView::~PromotionItemsView() = default;

void PromotionItemsView::setPromotionId(qint64 id)
{
    // The flag tells "never set" from "set to 0": the id starts at 0, so comparing ids alone would
    // swallow a first assignment of 0.
    if (m_idSet && id == m_promotionId)
        return;
    m_promotionId = id;
    m_idSet = true;
    emit promotionIdChanged();
    watch();
}

void PromotionItemsView::setPromotion(const QVariant &promotion)
{
    m_promotion = promotion;
    emit subtitleChanged();
}

void PromotionItemsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Scope and id can arrive in either order. Both paths call watch(), which does nothing until the
// two are present.
void PromotionItemsView::attached(Scope &)
{
    watch();
}

// Switches the view to the list of the current id; it runs again whenever the id changes.
void PromotionItemsView::watch()
{
    if (!isReady() || !m_idSet)
        return;
    // Busy marks belong to the items of the list being left, so they do not carry over to the new
    // one.
    m_busy.clear();
    emit busyChanged();
    // Without this, the previous list could go on announcing subtitle changes while someone else
    // keeps it alive. On the first run the connection is empty and the call has no effect.
    disconnect(m_listLink);
    m_list = promotionItemsProvider(*scope(), m_promotionId);
    // The summary arrives with the pages, so a state change of the list may also change the
    // subtitle.
    m_listLink = connect(m_list.get(), &StateHolderBase::stateChanged, this, &PromotionItemsView::subtitleChanged);
    m_model->follow<SellerPromotionItem>(m_list, &ItemValuesRules::row, &ItemValuesRules::key);
    emit subtitleChanged();
}

QString PromotionItemsView::subtitle() const
{
    // The passed promotion wins even after a summary has loaded, so the subtitle is there before
    // the first answer. Without either source it is empty.
    if (const std::optional<SellerPromotion> passed = passedPromotionOf(m_promotion))
        return passed->name;
    return m_list ? Json::string(Json::at(m_list->summary(), "name")) : QString();
}

QVariantList PromotionItemsView::busyIds() const
{
    return m_busy.list();
}

void PromotionItemsView::setBusy(qint64 id, bool on)
{
    if (m_busy.set(id, on))
        emit busyChanged();
}

// Searches only the items loaded so far. It returns a copy, which lets the tasks keep using the
// item across waits while the list changes.
std::optional<SellerPromotionItem> PromotionItemsView::find(qint64 id) const
{
    if (m_list)
        for (const SellerPromotionItem &item : m_list->state().items)
            if (item.id == id)
                return item;
    return std::nullopt;
}

void PromotionItemsView::add()
{
    // The task repeats these checks, because it is public and can also be started directly.
    if (m_view && m_list && !m_adding)
        runDetached(addTask());
}

void PromotionItemsView::addVariant(const QVariantMap &row)
{
    // A row with a variantId key is read by that key, otherwise by id: {variantId: 7, id: 5} gives
    // 7 and {id: 5} gives 5. A missing or unreadable number becomes 0 and is refused by the next
    // check.
    const qint64 id = row.value(row.contains(QStringLiteral("variantId")) ? QStringLiteral("variantId") : QStringLiteral("id")).toLongLong();
    if (!m_view || !m_list || m_adding || id <= 0)
        return;
    // An empty label is passed on as no label, so the heading receives a real absence instead of
    // an empty text.
    const QString label = row.value(QStringLiteral("variantLabel")).toString();
    runDetached(addVariantTask(id, row.value(QStringLiteral("productName")).toString(),
                               label.isEmpty() ? std::nullopt : std::optional<QString>(label),
                               Rial::fromVariant(row.value(QStringLiteral("price")))));
}

void PromotionItemsView::edit(qint64 id)
{
    if (m_view && !isBusy(id))
        runDetached(editTask(id));
}

void PromotionItemsView::remove(qint64 id)
{
    if (m_view && !isBusy(id))
        runDetached(removeTask(id));
}

void PromotionItemsView::choose(qint64 id, const QString &value)
{
    if (value == u"edit")
        edit(id);
    else if (value == u"delete")
        remove(id);
}

// The texts are taken by value because the coroutine is suspended while the sheet is open, and
// references to the caller's temporaries could end before it resumes.
QCoro::Task<std::optional<ItemValues>> PromotionItemsView::askValues(QString title, QString heading, Rial regular,
                                                                      std::optional<qint64> specialPriceToman,
                                                                      std::optional<qint64> quota, qint64 sold)
{
    QPointer<PromotionItemsView> self(this);
    QVariantMap settings{{QStringLiteral("title"), title},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("itemValuesSheet")}};
    // These keys must match the property names of the QML form. Both optional values travel as
    // field text and come back as text.
    QVariantMap properties{{QStringLiteral("heading"), heading},
                           {QStringLiteral("regularPrice"), regular.amount},
                           {QStringLiteral("specialText"), intFieldText(specialPriceToman)},
                           {QStringLiteral("quotaText"), intFieldText(quota)},
                           {QStringLiteral("sold"), sold}};
    QUrl content(QString::fromLatin1(kItemValuesForm));
    const QVariant answer = co_await showSheetAndWait(m_view, std::move(content), std::move(settings), std::move(properties));
    if (!self || !m_view || !answer.isValid())
        co_return std::nullopt;
    // The sheet gives the texts it accepted; they are read here by the same rules.
    const QVariantMap texts = answer.toMap();
    // Uses the same regular price and sold count that the sheet was given, so both sides judge by
    // equal limits.
    const ItemValuesCheck check = ItemValuesRules::check(texts.value(QStringLiteral("special")).toString(),
                                                         texts.value(QStringLiteral("quota")).toString(), regular, sold);
    if (!check.ok())
        co_return std::nullopt;
    co_return check.values;
}

QCoro::Task<void> PromotionItemsView::addTask()
{
    if (!m_view || !m_list || m_adding)
        co_return;
    QPointer<PromotionItemsView> self(this);
    // One flag covers picking, asking and sending, so a second add cannot start for any variant
    // meanwhile.
    m_adding = true;
    const std::optional<InventoryRow> row = co_await showVariantSearchSheet(m_view);
    if (!self)
        co_return;
    // Must be cleared before addVariantTask() is awaited, since that task returns at once while
    // the flag is set.
    m_adding = false;
    if (!row || !m_view)
        co_return;
    co_await addVariantTask(row->id, row->productName, row->variantLabel, row->price);
}

QCoro::Task<void> PromotionItemsView::addVariantTask(qint64 variantId, QString productName,
                                                     std::optional<QString> variantLabel, Rial price)
{
    if (!m_view || !m_list || m_adding)
        co_return;
    QPointer<PromotionItemsView> self(this);
    // Holds the list this action began with. If the page switches to another promotion while the
    // sheet is open, the item still goes to the original one.
    std::shared_ptr<PromotionItemsController> list = m_list;
    m_adding = true;
    // A new item starts with both fields empty and nothing sold, hence the two empty values and
    // the 0.
    const std::optional<ItemValues> values =
        co_await askValues(PromotionItemTexts::addSheetTitle(), ItemValuesRules::heading(productName, variantLabel), price,
                           std::nullopt, std::nullopt, 0);
    if (!self)
        co_return;
    if (!values || !m_view) {
        m_adding = false;
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await list->add(values->quota, values->specialPriceToman, variantId);
    } catch (...) {
        // The error is kept rather than handled here, so that success and failure share the checks
        // and the clean-up below.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before the page is checked; otherwise a vanished page would leave adding blocked for
    // this view.
    m_adding = false;
    if (!m_view)
        co_return;
    if (failure)
        Toast::error(m_view, ItemValuesRules::failureMessage(ApiException::wrap(failure)));
    else
        Toast::success(m_view, PromotionItemTexts::added());
}

QCoro::Task<void> PromotionItemsView::editTask(qint64 id)
{
    // An id that is not loaded, or an item the server does not let the seller edit, ends the task
    // silently.
    const std::optional<SellerPromotionItem> found = find(id);
    if (!found || !found->canEdit || !m_view || !m_list || isBusy(id))
        co_return;
    QPointer<PromotionItemsView> self(this);
    std::shared_ptr<PromotionItemsController> list = m_list;
    // Set before the sheet opens, not just for the request, so the same item cannot be edited or
    // deleted meanwhile. Other items stay available.
    setBusy(id, true);
    const std::optional<ItemValues> values =
        co_await askValues(PromotionItemTexts::editSheetTitle(), ItemValuesRules::heading(found->productName, found->variantLabel),
                           found->price, found->specialPriceToman, found->quota, found->sold);
    if (!self)
        co_return;
    if (!values || !m_view) {
        // Closing the sheet without values has to release the item too, or its later actions would
        // be refused.
        setBusy(id, false);
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await list->edit(id, values->quota, values->specialPriceToman);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(id, false);
    if (!m_view)
        co_return;
    if (failure)
        Toast::error(m_view, ItemValuesRules::failureMessage(ApiException::wrap(failure)));
    else
        Toast::success(m_view, PromotionItemTexts::saved());
}

QCoro::Task<void> PromotionItemsView::removeTask(qint64 id)
{
    const std::optional<SellerPromotionItem> found = find(id);
    if (!found || !found->canDelete || !m_view || !m_list || isBusy(id))
        co_return;
    QPointer<PromotionItemsView> self(this);
    std::shared_ptr<PromotionItemsController> list = m_list;
    setBusy(id, true);
    // Nothing is sent until the user confirms; a declined question only releases the item.
    const bool confirmed = co_await askToConfirm(m_view, PromotionItemTexts::deleteTitle(),
                                                 PromotionItemTexts::deleteMessage(found->productName),
                                                 PromotionItemTexts::remove(), QStringLiteral("delete"), true);
    if (!self)
        co_return;
    if (!confirmed || !m_view) {
        setBusy(id, false);
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await list->remove(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    setBusy(id, false);
    if (!m_view)
        co_return;
    // No values were entered here, so the error goes to the toast directly instead of through the
    // wording used for item values.
    if (failure)
        Toast::error(m_view, ApiException::wrap(failure));
    else
        Toast::success(m_view, PromotionItemTexts::deleted());
}
