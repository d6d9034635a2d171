#pragma once
// The state of the seller's product list and of the lists around it.
//
// Kept for the application's life (they survive leaving the product list): the list
// filter, the selection of rows for bulk actions, the revision counter and the meta
// that every status tab shares (counts per status and the plan usage).
// Held while a view watches them: one product list per status tab, the catalogue
// search with its filter, the media library with its search text, the imports, the
// brand authorisations with their status filter and the brands that may be asked for,
// and the editor's form options.
//
// Every product list starts again from an empty first page whenever the filter
// changes or the revision is bumped; an answer of a load started before is dropped.
// Counts and plan are written only from an answer that its list still takes.
#include "core/async/async_value.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_list_item.h"
#include "features/seller/products/models/sp_save.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Scope;
class SellerProductsRepository;

// The keys of the status tabs, in order; the empty key is the tab of every status.
QStringList spProductTabKeys();
// The key under which a tab's count arrives: "all" for the empty key.
QString spCountKeyOf(const QString &tabKey);

// The actions of a product row's menu.
enum class SpRowAction { edit, duplicate, price, stock, view, remove };

// ------------------------------------------------------------------ product lists

struct SpProductsFilter {
    QString query;                       // searched in names and codes; trimmed, empty for none
    std::optional<QString> kind;         // "own" or "offer"; none for both
    std::optional<qint64> category;      // category id
    std::optional<QString> categoryName; // shown only, never sent
    std::optional<bool> inStock;         // true in stock, false out of stock, none both

    // Another query; the rest kept.
    SpProductsFilter copyWith(QString newQuery) const;
    // The four filters replaced (a none clears its value); the query kept.
    SpProductsFilter withFilters(std::optional<qint64> newCategory, std::optional<QString> newCategoryName,
                                 std::optional<bool> newInStock, std::optional<QString> newKind) const;
    bool operator==(const SpProductsFilter &) const = default;
};

// Publishes only a filter that differs from the one held.
class SpProductsFilterController : public StateHolder<SpProductsFilter> {
public:
    using StateHolder<SpProductsFilter>::StateHolder;
    // The query becomes the trimmed text; gives the filter now held.
    SpProductsFilter setQuery(const QString &text);
    SpProductsFilter setFilters(std::optional<qint64> category, std::optional<QString> categoryName,
                                std::optional<bool> inStock, std::optional<QString> kind);

private:
    void publish(SpProductsFilter next);
};

// The ids of the selected rows. Every change publishes a new set.
class SpSelectionController : public StateHolder<QSet<qint64>> {
public:
    using StateHolder<QSet<qint64>>::StateHolder;
    // Removes the id when it is held, else adds it.
    void toggle(qint64 id);
    void clear();
};

// Counts every change made to the seller's products; each bump reloads every
// product list.
class SpProductsRevisionController : public StateHolder<qint64> {
public:
    using StateHolder<qint64>::StateHolder;
    // Publishes the revision plus one and gives it.
    qint64 bump();
};

struct SpProductsMeta {
    QList<QPair<QString, qint64>> counts; // status key -> count, in the server's order; "all" for every status
    std::optional<SpPlan> plan;           // none: not known

    // The count of a status key; none when it was not counted.
    std::optional<qint64> count(const QString &key) const;
    bool operator==(const SpProductsMeta &) const = default;
};

// Written only by the product lists' page loads.
using SpProductsMetaController = StateHolder<SpProductsMeta>;

// The base of the lists a view watches: it tells whether a view still holds the list
// (set by its provider) and starts the list again from an empty first page when a
// holder it follows publishes.
template <class T>
class SpWatchedList : public PagedNotifier<T> {
public:
    using PagedNotifier<T>::PagedNotifier;

    // The handle that the views share; the list counts as held while it lives.
    void setHandle(std::weak_ptr<const void> handle)
    {
        m_handle = std::move(handle);
        m_handled = true;
    }

protected:
    // Whether the answer of load `number` may still be written beside the list: a
    // view still holds the list and the list still takes that load.
    bool stillTakes(quint64 number) const { return held() && this->takesLoad(number); }

    void restartOn(StateHolderBase *source)
    {
        if (source)
            QObject::connect(source, &StateHolderBase::stateChanged, this, [this] { restart(); });
    }

private:
    bool held() const { return !m_handled || !m_handle.expired(); }
    // A list let go (and not yet deleted) asks for nothing more.
    void restart()
    {
        if (!held())
            return;
        this->setState(this->startState());
        this->refresh();
    }

    std::weak_ptr<const void> m_handle;
    bool m_handled = false;
};

// One status tab's list (the empty key: every status).
class SpProductsController : public SpWatchedList<SpListItem> {
public:
    SpProductsController(QString statusKey, SellerProductsRepository *repository, SpProductsFilterController *filter,
                         SpProductsRevisionController *revision, SpProductsMetaController *meta,
                         QObject *parent = nullptr);
    const QString &statusKey() const { return m_statusKey; }

protected:
    QCoro::Task<PagedList<SpListItem>> fetch(int page) override;

private:
    QString m_statusKey;
    QPointer<SellerProductsRepository> m_repository;
    QPointer<SpProductsFilterController> m_filter;
    QPointer<SpProductsMetaController> m_meta;
};

// ------------------------------------------------------------------ lists around them

// One text, stored trimmed: the media library's search, the brand authorisations'
// status tab (empty: every status).
class SpTextController : public StateHolder<QString> {
public:
    using StateHolder<QString>::StateHolder;
    // Publishes the trimmed text when it differs from the one held; gives it.
    QString set(const QString &text);
};

struct SpCatalogFilter {
    QString query; // trimmed, empty for none
    std::optional<qint64> brandId;
    std::optional<QString> brandName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;

    bool operator==(const SpCatalogFilter &) const = default;
};

// Publishes only a filter that differs from the one held.
class SpCatalogFilterController : public StateHolder<SpCatalogFilter> {
public:
    using StateHolder<SpCatalogFilter>::StateHolder;
    // The trimmed text; brand and category kept.
    void setQuery(const QString &text);
    // The brand pair replaced (either may be none); the rest kept.
    void setBrand(std::optional<qint64> id, std::optional<QString> name);
    void setCategory(std::optional<qint64> id, std::optional<QString> name);

private:
    void publish(SpCatalogFilter next);
};

class SpCatalogController : public SpWatchedList<SpCatalogItem> {
public:
    SpCatalogController(SellerProductsRepository *repository, std::shared_ptr<SpCatalogFilterController> filter,
                        QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SpCatalogItem>> fetch(int page) override;

private:
    QPointer<SellerProductsRepository> m_repository;
    std::shared_ptr<SpCatalogFilterController> m_filter;
};

class SpMediaController : public SpWatchedList<SpMedia> {
public:
    SpMediaController(SellerProductsRepository *repository, std::shared_ptr<SpTextController> query,
                      QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SpMedia>> fetch(int page) override;

private:
    QPointer<SellerProductsRepository> m_repository;
    std::shared_ptr<SpTextController> m_query;
};

class SpImportsController : public SpWatchedList<SpImport> {
public:
    explicit SpImportsController(SellerProductsRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SpImport>> fetch(int page) override;

private:
    QPointer<SellerProductsRepository> m_repository;
};

// The brands the seller may ask an authorisation for, as the last list answer that
// carried them gave them.
using SpRequestableBrandsController = StateHolder<QList<SpIdName>>;

class SpBrandAuthController : public SpWatchedList<SpBrandAuthorization> {
public:
    SpBrandAuthController(SellerProductsRepository *repository, std::shared_ptr<SpTextController> status,
                          std::shared_ptr<SpRequestableBrandsController> requestable, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SpBrandAuthorization>> fetch(int page) override;

private:
    QPointer<SellerProductsRepository> m_repository;
    std::shared_ptr<SpTextController> m_status;
    std::shared_ptr<SpRequestableBrandsController> m_requestable;
};

// The product editor's options, loaded when first watched: none while loading or
// after a failure.
class SpFormOptionsHolder : public AsyncValue<SpFormOptions> {
public:
    explicit SpFormOptionsHolder(SellerProductsRepository *repository, QObject *parent = nullptr);

    // The options once loaded; the failure of the load is thrown. A holder let go
    // meanwhile still gives the outcome of its load.
    QCoro::Task<SpFormOptions> options();

    struct Outcome;
    struct Slot;

private:
    SpFormOptionsHolder(SellerProductsRepository *repository, std::shared_ptr<Slot> slot, QObject *parent);
    std::shared_ptr<Slot> m_slot;
};

// ------------------------------------------------------------------ providers

SpProductsFilterController *spProductsFilterProvider(Scope &scope);
SpSelectionController *spSelectionProvider(Scope &scope);
SpProductsRevisionController *spProductsRevisionProvider(Scope &scope);
SpProductsMetaController *spProductsMetaProvider(Scope &scope);
std::shared_ptr<SpProductsController> spProductsProvider(Scope &scope, const QString &statusKey);

std::shared_ptr<SpCatalogFilterController> spCatalogFilterProvider(Scope &scope);
std::shared_ptr<SpCatalogController> spCatalogProvider(Scope &scope);
std::shared_ptr<SpTextController> spMediaQueryProvider(Scope &scope);
std::shared_ptr<SpMediaController> spMediaProvider(Scope &scope);
std::shared_ptr<SpImportsController> spImportsProvider(Scope &scope);
std::shared_ptr<SpTextController> spBrandAuthStatusProvider(Scope &scope);
std::shared_ptr<SpRequestableBrandsController> spRequestableBrandsProvider(Scope &scope);
std::shared_ptr<SpBrandAuthController> spBrandAuthProvider(Scope &scope);
std::shared_ptr<SpFormOptionsHolder> spFormOptionsProvider(Scope &scope);
