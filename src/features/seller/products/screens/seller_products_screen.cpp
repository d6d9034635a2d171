#include "features/seller/products/screens/seller_products_screen.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/link_opener.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/models/seller_product.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/screens/products_screen_texts.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/products/widgets/bulk_sheets.h"
#include "features/seller/products/widgets/product_tile.h"
#include "features/seller/products/widgets/quick_sheets.h"
#include "features/seller/products/widgets/save_outcome.h"
#include "features/seller/state/seller_abilities.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <algorithm>

namespace {
const char kProductsConfirmContent[] = "qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml";

void pushLocation(SellerProductsView *view, const QString &location)
{
    if (view && view->scopeOf())
        appRouterProvider(*view->scopeOf())->pushForResult(location);
}

// Marks a row busy for the life of one flow.
struct RowGuard {
    QPointer<SellerProductsView> view;
    qint64 id = 0;
    ~RowGuard()
    {
        if (view)
            view->endRow(id);
    }
};

struct BulkGuard {
    QPointer<SellerProductsView> view;
    ~BulkGuard()
    {
        if (view)
            view->endBulk();
    }
};

// A failure of a row's flow: the plan-limit sheet for a full plan, else its toast;
// dropped once the screen is gone.
QCoro::Task<void> reportRowFailure(QPointer<SellerProductsView> view, std::exception_ptr error)
{
    if (!view || !view->shown())
        co_return;
    if (isPlanLimitError(error)) {
        co_await showPlanLimitSheet(view->view(), error);
        co_return;
    }
    Toast::error(view->view(), ApiException::wrap(error));
}

QCoro::Task<bool> confirmProducts(QQuickItem *context, QString title, QString message)
{
    QVariantMap settings{{QStringLiteral("scrollable"), false}, {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("confirmLabel"), ProductsScreenTexts::remove()},
                           {QStringLiteral("destructive"), true}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kProductsConfirmContent)),
                                                      std::move(settings), std::move(properties));
    co_return answer.toBool();
}

QCoro::Task<void> duplicateRow(QPointer<SellerProductsView> view, SpListItem item)
{
    RowGuard guard{view, item.id()};
    std::exception_ptr failure;
    try {
        SellerProductsRepository *repository = sellerProductsRepositoryProvider(*view->scopeOf());
        const SpProductSave saved = co_await repository->duplicate(item.id());
        if (!view)
            co_return;
        view->reload();
        if (!view->shown())
            co_return;
        std::optional<QString> fallback = ProductsScreenTexts::copyMade();
        SpSaveMeta meta = saved.meta;
        co_await showSaveOutcome(view->view(), std::move(meta), std::move(fallback));
        if (view && view->shown() && saved.form.id)
            pushLocation(view, SellerP4Paths::productEditOf(*saved.form.id));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await reportRowFailure(view, failure);
}

QCoro::Task<void> deleteRow(QPointer<SellerProductsView> view, SpListItem item)
{
    RowGuard guard{view, item.id()};
    std::exception_ptr failure;
    try {
        QString title = ProductsScreenTexts::deleteTitle(item.row.name);
        QString message = item.isOffer() ? ProductsScreenTexts::deleteOffer() : ProductsScreenTexts::deleteProduct();
        const bool confirmed = co_await confirmProducts(view->view(), std::move(title), std::move(message));
        if (!confirmed || !view || !view->shown())
            co_return;
        SellerProductsRepository *repository = sellerProductsRepositoryProvider(*view->scopeOf());
        co_await repository->deleteProduct(item.id());
        if (!view)
            co_return;
        view->reload();
        if (view->shown())
            Toast::success(view->view(), ProductsScreenTexts::deleted());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await reportRowFailure(view, failure);
}

// Quick price or stock of one variant of the row; the lists reload once it was saved.
QCoro::Task<void> quickRow(QPointer<SellerProductsView> view, SpListItem item, bool price)
{
    RowGuard guard{view, item.id()};
    std::exception_ptr failure;
    try {
        SellerProductRow row = item.row;
        const bool saved = price ? co_await showQuickPriceSheet(view->view(), std::move(row))
                                 : co_await showQuickStockSheet(view->view(), std::move(row));
        if (saved && view)
            view->reload();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_await reportRowFailure(view, failure);
}

QCoro::Task<void> bulkFlow(QPointer<SellerProductsView> view, QString kind)
{
    BulkGuard guard{view};
    const QList<qint64> ids = view->selectionInOrder();
    if (ids.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        SellerProductsRepository *repository = sellerProductsRepositoryProvider(*view->scopeOf());
        const qint64 count = ids.size();
        QList<qint64> sent = ids;
        std::optional<SpBulkResult> result;
        if (kind == u"price") {
            const std::optional<SpBulkPriceInput> input = co_await showBulkPriceSheet(view->view(), count);
            if (!input || !view || !view->shown())
                co_return;
            QString mode = input->mode;
            std::optional<QString> direction = input->direction;
            QString value = input->value;
            result = co_await repository->bulkPrice(std::move(sent), std::move(mode), std::move(direction),
                                                    std::move(value), input->rounding);
        } else if (kind == u"stock") {
            std::shared_ptr<SpFormOptionsHolder> holder = spFormOptionsProvider(*view->scopeOf());
            const SpFormOptions options = co_await holder->options();
            if (!view || !view->shown())
                co_return;
            QList<SpWarehouse> warehouses = options.warehouses;
            const std::optional<SpBulkStockInput> input =
                co_await showBulkStockSheet(view->view(), count, options.defaultWarehouseId, std::move(warehouses));
            if (!input || !view || !view->shown())
                co_return;
            QString mode = input->mode;
            std::optional<QList<qint64>> productIds = std::move(sent);
            std::optional<QList<qint64>> variantIds;
            result = co_await repository->bulkStock(std::move(mode), input->quantity, std::move(productIds),
                                                    std::move(variantIds), input->warehouseId);
        } else if (kind == u"delete") {
            const bool confirmed = co_await confirmBulkDelete(view->view(), count);
            if (!confirmed || !view || !view->shown())
                co_return;
            result = co_await repository->bulkDelete(std::move(sent));
        }
        if (!result || !view || !view->shown())
            co_return;
        view->clearSelection();
        view->reload();
        SpBulkResult shown = *result;
        co_await showBulkResult(view->view(), std::move(shown));
    } catch (...) {
        failure = std::current_exception();
    }
    // The selection stays for another try.
    if (failure && view && view->shown())
        Toast::error(view->view(), ApiException::wrap(failure));
}

QCoro::Task<void> filterFlow(QPointer<SellerProductsView> view)
{
    Scope *scope = view->scopeOf();
    SpProductsFilterController *filter = spProductsFilterProvider(*scope);
    std::optional<SpFormOptions> options = spFormOptionsProvider(*scope)->value();
    SpProductsFilter current = filter->state();
    const std::optional<SpProductsFilter> chosen =
        co_await showProductsFilterSheet(view->view(), std::move(current), std::move(options));
    if (!chosen || !view || !view->shown() || !view->scopeOf())
        co_return;
    spProductsFilterProvider(*view->scopeOf())
        ->setFilters(chosen->category, chosen->categoryName, chosen->inStock, chosen->kind);
}

QCoro::Task<void> doneAtOnce()
{
    co_return;
}
} // namespace

// ------------------------------------------------------------------ rules

QString SellerProductsRules::tabText(const QString &label, std::optional<qint64> count)
{
    const qint64 n = count.value_or(0);
    if (n < 1)
        return label;
    return label + QStringLiteral(" (") + Persian::formatNumber(n) + QStringLiteral(")");
}

QVariantList SellerProductsRules::tabs(const SpProductsMeta &meta)
{
    QVariantList out;
    for (const auto &[key, label] : SellerProductRow::statusTable()) {
        const std::optional<qint64> count = meta.count(SellerProductRow::countKey(key));
        out.append(QVariantMap{{QStringLiteral("key"), key},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("text"), tabText(label, count)},
                               {QStringLiteral("count"), count.value_or(0)}});
    }
    return out;
}

int SellerProductsRules::filtersInUse(const SpProductsFilter &filter)
{
    return (filter.kind ? 1 : 0) + (filter.category ? 1 : 0) + (filter.inStock ? 1 : 0);
}

QVariantList SellerProductsRules::tools(bool products, bool inventory)
{
    QVariantList out;
    auto add = [&out](const QString &label, const char *route) {
        out.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("route"), QString::fromLatin1(route)}});
    };
    if (products) {
        add(ProductsScreenTexts::catalog(), "/s/catalog");
        add(ProductsScreenTexts::importExport(), "/s/import");
        add(ProductsScreenTexts::brandAuthorizations(), "/s/brand-authorizations");
        add(ProductsScreenTexts::media(), "/s/media");
    }
    if (inventory)
        add(ProductsScreenTexts::inventory(), "/s/inventory");
    return out;
}

QString SellerProductsRules::selectionText(qint64 count)
{
    return Persian::formatNumber(count) + ProductsScreenTexts::selectedSuffix();
}

// ------------------------------------------------------------------ one tab's list

SellerProductsListElement::SellerProductsListElement(QObject *parent)
    : ScopeElement(parent), m_model(new PagedListModel(this))
{
}

void SellerProductsListElement::setStatusKey(const QString &key)
{
    if (key == m_statusKey)
        return;
    m_statusKey = key;
    emit statusKeyChanged();
    watch();
}

void SellerProductsListElement::attached(Scope &)
{
    watch();
}

void SellerProductsListElement::watch()
{
    if (!isReady())
        return;
    m_list = spProductsProvider(*scope(), m_statusKey);
    m_model->follow<SpListItem>(m_list, &SpProductTile::row, &SpProductTile::key);
}

std::optional<SpListItem> SellerProductsListElement::item(qint64 id) const
{
    if (!m_list)
        return std::nullopt;
    for (const SpListItem &item : m_list->state().items)
        if (item.id() == id)
            return item;
    return std::nullopt;
}

// ------------------------------------------------------------------ the screen's state

SellerProductsView::SellerProductsView(QObject *parent) : ScopeElement(parent) {}

SellerProductsView::~SellerProductsView() = default;

void SellerProductsView::setView(QQuickItem *item)
{
    if (item == m_view)
        return;
    m_view = item;
    emit viewChanged();
}

void SellerProductsView::attached(Scope &scope)
{
    m_filter = spProductsFilterProvider(scope);
    m_selection = spSelectionProvider(scope);
    m_meta = spProductsMetaProvider(scope);
    m_revision = spProductsRevisionProvider(scope);
    m_options = spFormOptionsProvider(scope);
    connect(m_filter, &StateHolderBase::stateChanged, this, &SellerProductsView::filterChanged);
    connect(m_meta, &StateHolderBase::stateChanged, this, &SellerProductsView::metaChanged);
    connect(m_selection, &StateHolderBase::stateChanged, this, [this] {
        const QSet<qint64> &held = m_selection->state();
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [&held](qint64 id) { return !held.contains(id); }),
                      m_order.end());
        emit selectionChanged();
    });
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerProductsView::readSession);
    readSession();
    emit filterChanged();
    emit metaChanged();
    emit selectionChanged();
}

void SellerProductsView::readSession()
{
    if (!isReady())
        return;
    const AuthState session = authStateProvider(*scope());
    m_products = sellerAllows(session, QStringLiteral("products"));
    m_inventory = sellerAllows(session, QStringLiteral("inventory"));
    emit sessionChanged();
}

QVariantList SellerProductsView::tabs() const
{
    return SellerProductsRules::tabs(m_meta ? m_meta->state() : SpProductsMeta());
}

bool SellerProductsView::planShown() const
{
    return m_meta && SpPlanUsage::shown(m_meta->state().plan);
}

QVariantMap SellerProductsView::plan() const
{
    return planShown() ? SpPlanUsage::map(*m_meta->state().plan) : QVariantMap();
}

QString SellerProductsView::query() const
{
    return m_filter ? m_filter->state().query : QString();
}

int SellerProductsView::filterCount() const
{
    return m_filter ? SellerProductsRules::filtersInUse(m_filter->state()) : 0;
}

int SellerProductsView::selectionCount() const
{
    return m_selection ? int(m_selection->state().size()) : 0;
}

QVariantMap SellerProductsView::selected() const
{
    QVariantMap out;
    if (m_selection)
        for (qint64 id : m_selection->state())
            out.insert(QString::number(id), true);
    return out;
}

QVariantMap SellerProductsView::busy() const
{
    QVariantMap out;
    for (qint64 id : m_busy)
        out.insert(QString::number(id), true);
    return out;
}

QList<qint64> SellerProductsView::selectionInOrder() const
{
    if (!m_selection)
        return {};
    QList<qint64> out = m_order;
    // Ids selected before this screen came (the selection outlives it) go first, by id.
    QList<qint64> earlier;
    for (qint64 id : m_selection->state())
        if (!m_order.contains(id))
            earlier.append(id);
    std::sort(earlier.begin(), earlier.end());
    return earlier + out;
}

void SellerProductsView::setQuery(const QString &text)
{
    if (m_filter)
        m_filter->setQuery(text);
}

void SellerProductsView::toggle(qint64 id)
{
    if (!m_selection)
        return;
    if (!m_selection->state().contains(id))
        m_order.append(id);
    m_selection->toggle(id);
}

void SellerProductsView::clearSelection()
{
    if (m_selection)
        m_selection->clear();
}

void SellerProductsView::reload()
{
    if (m_revision)
        m_revision->bump();
}

void SellerProductsView::tap(QObject *list, qint64 id)
{
    if (selecting()) {
        toggle(id);
        return;
    }
    auto *source = qobject_cast<SellerProductsListElement *>(list);
    if (!source)
        return;
    if (const std::optional<SpListItem> item = source->item(id))
        open(*item);
}

void SellerProductsView::open(const SpListItem &item)
{
    if (item.isOffer() || item.canEditOffer) {
        if (item.masterId)
            pushLocation(this, SellerP4Paths::offerOf(*item.masterId));
        return;
    }
    if (item.canEdit) {
        pushLocation(this, SellerP4Paths::productEditOf(item.id()));
        return;
    }
    Toast::info(m_view, ProductsScreenTexts::notEditable());
}

void SellerProductsView::newProduct()
{
    const std::optional<SpPlan> plan = m_meta ? m_meta->state().plan : std::nullopt;
    if (!plan || !plan->reached) {
        pushLocation(this, QStringLiteral("/s/p/new"));
        return;
    }
    ToastRequest request;
    request.message = ProductsScreenTexts::planFull();
    request.icon = QStringLiteral("workspace_premium");
    request.actionLabel = ProductsScreenTexts::upgrade();
    request.target = QStringLiteral("/s/plans");
    QPointer<SellerProductsView> self(this);
    request.action = [self] { pushLocation(self, QStringLiteral("/s/plans")); };
    Toast::show(m_view, std::move(request));
}

bool SellerProductsView::beginRow(qint64 id)
{
    if (m_busy.contains(id))
        return false;
    m_busy.insert(id);
    emit busyChanged();
    return true;
}

void SellerProductsView::endRow(qint64 id)
{
    if (m_busy.remove(id))
        emit busyChanged();
}

bool SellerProductsView::beginBulk()
{
    if (m_bulkRunning)
        return false;
    m_bulkRunning = true;
    emit busyChanged();
    return true;
}

void SellerProductsView::endBulk()
{
    m_bulkRunning = false;
    emit busyChanged();
}

QJSValue SellerProductsView::openFilters()
{
    if (!isReady())
        return QmlPromise::start(this, doneAtOnce());
    return QmlPromise::start(this, filterFlow(QPointer<SellerProductsView>(this)));
}

QJSValue SellerProductsView::bulk(const QString &kind)
{
    if (!isReady() || selectionInOrder().isEmpty() || !beginBulk())
        return QmlPromise::start(this, doneAtOnce());
    return QmlPromise::start(this, bulkFlow(QPointer<SellerProductsView>(this), kind));
}

QJSValue SellerProductsView::rowAction(QObject *list, qint64 id, const QString &action)
{
    auto *source = qobject_cast<SellerProductsListElement *>(list);
    const std::optional<SpListItem> item = source ? source->item(id) : std::nullopt;
    if (!isReady() || !item || m_busy.contains(id))
        return QmlPromise::start(this, doneAtOnce());
    if (action == u"edit") {
        open(*item);
    } else if (action == u"view") {
        if (item->url && !item->url->isEmpty())
            if (LinkOpener *opener = linkOpenerProvider(*scope()))
                opener->openWeb(QUrl(item->url->trimmed(), QUrl::StrictMode));
    } else if (action == u"duplicate") {
        beginRow(id);
        return QmlPromise::start(this, duplicateRow(QPointer<SellerProductsView>(this), *item));
    } else if (action == u"price" || action == u"stock") {
        beginRow(id);
        return QmlPromise::start(this, quickRow(QPointer<SellerProductsView>(this), *item, action == u"price"));
    } else if (action == u"delete") {
        beginRow(id);
        return QmlPromise::start(this, deleteRow(QPointer<SellerProductsView>(this), *item));
    }
    return QmlPromise::start(this, doneAtOnce());
}
