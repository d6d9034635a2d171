#include "features/seller/products/state/sp_products_state.h"

#include "core/api/api_exception.h"
#include "core/async/shared_pending.h"
#include "core/scope/scope.h"
#include "features/seller/products/data/seller_products_repository.h"

#include <QCoroSignal>

namespace {
SellerProductsRepository &spRepositoryOf(const QPointer<SellerProductsRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

std::optional<QString> spTextOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Hands a list made by a watch its own handle, so that it knows when no view holds it.
template <class L>
std::shared_ptr<L> spHandled(std::shared_ptr<L> list)
{
    if (list)
        list->setHandle(std::weak_ptr<const void>(list));
    return list;
}
} // namespace

QStringList spProductTabKeys()
{
    return {QString(), QStringLiteral("published"), QStringLiteral("pending"), QStringLiteral("draft"),
            QStringLiteral("rejected"), QStringLiteral("archived")};
}

QString spCountKeyOf(const QString &tabKey)
{
    return tabKey.isEmpty() ? QStringLiteral("all") : tabKey;
}

// ------------------------------------------------------------------ filter, selection, revision, meta

SpProductsFilter SpProductsFilter::copyWith(QString newQuery) const
{
    SpProductsFilter next = *this;
    next.query = std::move(newQuery);
    return next;
}

SpProductsFilter SpProductsFilter::withFilters(std::optional<qint64> newCategory,
                                               std::optional<QString> newCategoryName,
                                               std::optional<bool> newInStock,
                                               std::optional<QString> newKind) const
{
    SpProductsFilter next = *this;
    next.category = newCategory;
    next.categoryName = std::move(newCategoryName);
    next.inStock = newInStock;
    next.kind = std::move(newKind);
    return next;
}

SpProductsFilter SpProductsFilterController::setQuery(const QString &text)
{
    publish(state().copyWith(text.trimmed()));
    return state();
}

SpProductsFilter SpProductsFilterController::setFilters(std::optional<qint64> category,
                                                        std::optional<QString> categoryName,
                                                        std::optional<bool> inStock, std::optional<QString> kind)
{
    publish(state().withFilters(category, std::move(categoryName), inStock, std::move(kind)));
    return state();
}

void SpProductsFilterController::publish(SpProductsFilter next)
{
    if (next == state())
        return;
    setState(std::move(next));
}

void SpSelectionController::toggle(qint64 id)
{
    QSet<qint64> next = state();
    if (!next.remove(id))
        next.insert(id);
    setState(std::move(next));
}

void SpSelectionController::clear()
{
    setState(QSet<qint64>());
}

qint64 SpProductsRevisionController::bump()
{
    const qint64 next = state() + 1;
    setState(next);
    return next;
}

std::optional<qint64> SpProductsMeta::count(const QString &key) const
{
    for (const auto &entry : counts)
        if (entry.first == key)
            return entry.second;
    return std::nullopt;
}

// ------------------------------------------------------------------ product tab lists

SpProductsController::SpProductsController(QString statusKey, SellerProductsRepository *repository,
                                           SpProductsFilterController *filter,
                                           SpProductsRevisionController *revision, SpProductsMetaController *meta,
                                           QObject *parent)
    : SpWatchedList<SpListItem>(parent)
    , m_statusKey(std::move(statusKey))
    , m_repository(repository)
    , m_filter(filter)
    , m_meta(meta)
{
    restartOn(filter);
    restartOn(revision);
}

QCoro::Task<PagedList<SpListItem>> SpProductsController::fetch(int page)
{
    QPointer<SpProductsController> self(this);
    QPointer<SpProductsMetaController> meta = m_meta;
    const quint64 load = loadNumber();
    const SpProductsFilter filter = m_filter ? m_filter->state() : SpProductsFilter();
    SpListPage got = co_await spRepositoryOf(m_repository)
                         .list(spTextOrNone(m_statusKey), filter.kind, filter.category, filter.inStock,
                               spTextOrNone(filter.query), page);
    // Counts and plan of a load that the list no longer takes (its tab let go, a bump
    // or another filter since it began) would bring back figures already replaced.
    if (self && stillTakes(load) && meta && (!got.counts.isEmpty() || got.plan))
        meta->setState(SpProductsMeta{std::move(got.counts), std::move(got.plan)});
    co_return std::move(got.items);
}

// ------------------------------------------------------------------ text, catalogue filter

QString SpTextController::set(const QString &text)
{
    const QString next = text.trimmed();
    if (next != state())
        setState(next);
    return next;
}

void SpCatalogFilterController::setQuery(const QString &text)
{
    SpCatalogFilter next = state();
    next.query = text.trimmed();
    publish(std::move(next));
}

void SpCatalogFilterController::setBrand(std::optional<qint64> id, std::optional<QString> name)
{
    SpCatalogFilter next = state();
    next.brandId = id;
    next.brandName = std::move(name);
    publish(std::move(next));
}

void SpCatalogFilterController::setCategory(std::optional<qint64> id, std::optional<QString> name)
{
    SpCatalogFilter next = state();
    next.categoryId = id;
    next.categoryName = std::move(name);
    publish(std::move(next));
}

void SpCatalogFilterController::publish(SpCatalogFilter next)
{
    if (next == state())
        return;
    setState(std::move(next));
}

// ------------------------------------------------------------------ catalogue, media, imports

SpCatalogController::SpCatalogController(SellerProductsRepository *repository,
                                         std::shared_ptr<SpCatalogFilterController> filter, QObject *parent)
    : SpWatchedList<SpCatalogItem>(parent), m_repository(repository), m_filter(std::move(filter))
{
    restartOn(m_filter.get());
}

QCoro::Task<PagedList<SpCatalogItem>> SpCatalogController::fetch(int page)
{
    const SpCatalogFilter filter = m_filter ? m_filter->state() : SpCatalogFilter();
    co_return co_await spRepositoryOf(m_repository)
        .catalog(filter.brandId, filter.categoryId, page, spTextOrNone(filter.query));
}

SpMediaController::SpMediaController(SellerProductsRepository *repository, std::shared_ptr<SpTextController> query,
                                     QObject *parent)
    : SpWatchedList<SpMedia>(parent), m_repository(repository), m_query(std::move(query))
{
    restartOn(m_query.get());
}

QCoro::Task<PagedList<SpMedia>> SpMediaController::fetch(int page)
{
    const QString query = m_query ? m_query->state() : QString();
    co_return co_await spRepositoryOf(m_repository).media(spTextOrNone(query), page);
}

SpImportsController::SpImportsController(SellerProductsRepository *repository, QObject *parent)
    : SpWatchedList<SpImport>(parent), m_repository(repository)
{
}

QCoro::Task<PagedList<SpImport>> SpImportsController::fetch(int page)
{
    co_return co_await spRepositoryOf(m_repository).imports(page);
}

// ------------------------------------------------------------------ brand authorisations

SpBrandAuthController::SpBrandAuthController(SellerProductsRepository *repository,
                                             std::shared_ptr<SpTextController> status,
                                             std::shared_ptr<SpRequestableBrandsController> requestable,
                                             QObject *parent)
    : SpWatchedList<SpBrandAuthorization>(parent)
    , m_repository(repository)
    , m_status(std::move(status))
    , m_requestable(std::move(requestable))
{
    restartOn(m_status.get());
}

QCoro::Task<PagedList<SpBrandAuthorization>> SpBrandAuthController::fetch(int page)
{
    QPointer<SpBrandAuthController> self(this);
    const quint64 load = loadNumber();
    const QString status = m_status ? m_status->state() : QString();
    PagedList<SpBrandAuthorization> got =
        co_await spRepositoryOf(m_repository).brandAuthorizations(page, spTextOrNone(status));
    // Any page that carries the brands replaces them, while the list still takes it.
    if (self && stillTakes(load) && m_requestable && got.meta.is_object() && got.meta.contains("requestable_brands"))
        m_requestable->setState(SpIdName::list(got.meta["requestable_brands"]));
    co_return got;
}

// ------------------------------------------------------------------ form options

struct SpFormOptionsHolder::Outcome {
    PendingSignal signal;
    bool done = false;
    std::optional<SpFormOptions> value;
    std::exception_ptr failure;
};

struct SpFormOptionsHolder::Slot {
    std::shared_ptr<Outcome> current;
};

namespace {
QCoro::Task<SpFormOptions> spLoadFormOptions(QPointer<SellerProductsRepository> repository,
                                             std::shared_ptr<SpFormOptionsHolder::Outcome> outcome)
{
    try {
        outcome->value.emplace(co_await spRepositoryOf(repository).formOptions());
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
    emit outcome->signal.finished();
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    // A copy: the task's promise moves from a reference it is given.
    SpFormOptions options = *outcome->value;
    co_return options;
}
} // namespace

SpFormOptionsHolder::SpFormOptionsHolder(SellerProductsRepository *repository, QObject *parent)
    : SpFormOptionsHolder(repository, std::make_shared<Slot>(), parent)
{
}

SpFormOptionsHolder::SpFormOptionsHolder(SellerProductsRepository *repository, std::shared_ptr<Slot> slot,
                                         QObject *parent)
    : AsyncValue<SpFormOptions>(
          [repository = QPointer<SellerProductsRepository>(repository), slot] {
              auto outcome = std::make_shared<Outcome>();
              slot->current = outcome;
              return spLoadFormOptions(repository, outcome);
          },
          parent)
    , m_slot(std::move(slot))
{
}

QCoro::Task<SpFormOptions> SpFormOptionsHolder::options()
{
    const std::shared_ptr<Outcome> outcome = m_slot->current;
    if (!outcome->done)
        co_await qCoro(&outcome->signal, &PendingSignal::finished);
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    SpFormOptions options = *outcome->value;
    co_return options;
}

// ------------------------------------------------------------------ providers

SpProductsFilterController *spProductsFilterProvider(Scope &scope)
{
    return scope.kept<SpProductsFilterController>(QStringLiteral("spProductsFilter"),
                                                  [](Scope &) { return new SpProductsFilterController; });
}

SpSelectionController *spSelectionProvider(Scope &scope)
{
    return scope.kept<SpSelectionController>(QStringLiteral("spSelection"),
                                             [](Scope &) { return new SpSelectionController; });
}

SpProductsRevisionController *spProductsRevisionProvider(Scope &scope)
{
    return scope.kept<SpProductsRevisionController>(QStringLiteral("spProductsRevision"),
                                                    [](Scope &) { return new SpProductsRevisionController; });
}

SpProductsMetaController *spProductsMetaProvider(Scope &scope)
{
    return scope.kept<SpProductsMetaController>(QStringLiteral("spProductsMeta"),
                                                [](Scope &) { return new SpProductsMetaController; });
}

std::shared_ptr<SpProductsController> spProductsProvider(Scope &scope, const QString &statusKey)
{
    return spHandled(scope.watchFamily<SpProductsController>(
        QStringLiteral("spProducts"), statusKey, [](Scope &s, const QString &key) {
            return new SpProductsController(key, sellerProductsRepositoryProvider(s), spProductsFilterProvider(s),
                                            spProductsRevisionProvider(s), spProductsMetaProvider(s));
        }));
}

std::shared_ptr<SpCatalogFilterController> spCatalogFilterProvider(Scope &scope)
{
    return scope.watch<SpCatalogFilterController>(QStringLiteral("spCatalogFilter"),
                                                  [](Scope &) { return new SpCatalogFilterController; });
}

std::shared_ptr<SpCatalogController> spCatalogProvider(Scope &scope)
{
    return spHandled(scope.watch<SpCatalogController>(QStringLiteral("spCatalog"), [](Scope &s) {
        return new SpCatalogController(sellerProductsRepositoryProvider(s), spCatalogFilterProvider(s));
    }));
}

std::shared_ptr<SpTextController> spMediaQueryProvider(Scope &scope)
{
    return scope.watch<SpTextController>(QStringLiteral("spMediaQuery"), [](Scope &) { return new SpTextController; });
}

std::shared_ptr<SpMediaController> spMediaProvider(Scope &scope)
{
    return spHandled(scope.watch<SpMediaController>(QStringLiteral("spMedia"), [](Scope &s) {
        return new SpMediaController(sellerProductsRepositoryProvider(s), spMediaQueryProvider(s));
    }));
}

std::shared_ptr<SpImportsController> spImportsProvider(Scope &scope)
{
    return spHandled(scope.watch<SpImportsController>(
        QStringLiteral("spImports"), [](Scope &s) { return new SpImportsController(sellerProductsRepositoryProvider(s)); }));
}

std::shared_ptr<SpTextController> spBrandAuthStatusProvider(Scope &scope)
{
    return scope.watch<SpTextController>(QStringLiteral("spBrandAuthStatus"),
                                         [](Scope &) { return new SpTextController; });
}

std::shared_ptr<SpRequestableBrandsController> spRequestableBrandsProvider(Scope &scope)
{
    return scope.watch<SpRequestableBrandsController>(QStringLiteral("spRequestableBrands"),
                                                      [](Scope &) { return new SpRequestableBrandsController; });
}

std::shared_ptr<SpBrandAuthController> spBrandAuthProvider(Scope &scope)
{
    return spHandled(scope.watch<SpBrandAuthController>(QStringLiteral("spBrandAuth"), [](Scope &s) {
        return new SpBrandAuthController(sellerProductsRepositoryProvider(s), spBrandAuthStatusProvider(s),
                                         spRequestableBrandsProvider(s));
    }));
}

std::shared_ptr<SpFormOptionsHolder> spFormOptionsProvider(Scope &scope)
{
    return scope.watch<SpFormOptionsHolder>(QStringLiteral("spFormOptions"), [](Scope &s) {
        return new SpFormOptionsHolder(sellerProductsRepositoryProvider(s));
    });
}
