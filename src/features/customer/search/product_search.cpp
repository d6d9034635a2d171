/*
 * Turns the search controller's state into properties for QML and passes the user's actions back
 * to that controller. Each state change runs rebuild(), which converts the suggestions into plain
 * lists and emits the one signal shared by the properties; the other getters read the controller's
 * state at the moment they are called. Submitting a search also goes through the controller first,
 * and then moves the router to the results page.
 */
#include "features/customer/search/product_search.h"

#include "core/api/api_exception.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/error_display.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/search/product_search_controller.h"
#include "features/customer/search/search_texts.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

ProductSearch::ProductSearch(ProductSearchController *controller, Scope *scope, QObject *parent)
    : QObject(parent), m_controller(controller), m_scope(scope)
{
    connect(m_controller, &StateHolderBase::stateChanged, this, &ProductSearch::rebuild);
    rebuild();
}

ProductSearch *ProductSearch::create(QQmlEngine *engine, QJSEngine *)
{
    auto *view = productSearchViewProvider(*Scope::of(engine));
    // QML would otherwise be free to take ownership of the object returned for a singleton, while
    // this one belongs to the C++ side and is handed out again by the provider.
    QJSEngine::setObjectOwnership(view, QJSEngine::CppOwnership);
    return view;
}

void ProductSearch::rebuild()
{
    // Converted once per state change, so that reading the two list properties costs no
    // conversion. With no suggestions held, both lists become empty.
    const auto &value = m_controller->state().suggestions.value();
    m_categories = value ? CatalogVariants::categories(value->categories) : QVariantList();
    m_products = value ? CatalogVariants::cards(value->products) : QVariantList();
    emit changed();
}

QString ProductSearch::query() const
{
    return m_controller->state().query;
}

QString ProductSearch::trimmedQuery() const
{
    return m_controller->state().query.trimmed();
}

bool ProductSearch::hasQuery() const
{
    return m_controller->state().hasQuery();
}

QStringList ProductSearch::recent() const
{
    return m_controller->state().recent;
}

QString ProductSearch::panel() const
{
    const auto &s = m_controller->state().suggestions;
    // The order matters: loading and failure decide the panel only until the suggestions have
    // settled. After that a reload or a failure falls through to the tests on the value, so the
    // panel does not flip back to the skeleton.
    if (s.loading() && !s.settled())
        return QStringLiteral("skeleton");
    if (s.hasError() && !s.settled())
        return QStringLiteral("error");
    if (!s.hasValue())
        return QStringLiteral("none");
    if (s.value()->products.isEmpty() && s.value()->categories.isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("results");
}

QVariant ProductSearch::error() const
{
    if (const auto failure = m_controller->state().suggestions.errorAs<ApiException>())
        return ErrorDisplay::toVariant(*failure);
    return {};
}

QString ProductSearch::totalText() const
{
    const auto &value = m_controller->state().suggestions.value();
    // A total of zero gives no text at all, not a count of zero.
    if (!value || value->total < 1)
        return {};
    return Persian::count(value->total, SearchTexts::itemsNoun());
}

QString ProductSearch::searchForText() const
{
    return SearchTexts::searchFor(trimmedQuery());
}

QString ProductSearch::allResultsText() const
{
    return SearchTexts::allResults(trimmedQuery());
}

QVariantList ProductSearch::categories() const
{
    return m_categories;
}

QVariantList ProductSearch::products() const
{
    return m_products;
}

void ProductSearch::queryChanged(const QString &text)
{
    m_controller->onQueryChanged(text);
}

void ProductSearch::clear()
{
    m_controller->clear();
}

void ProductSearch::removeRecent(const QString &text)
{
    m_controller->removeRecent(text);
}

void ProductSearch::clearRecent()
{
    m_controller->clearRecent();
}

bool ProductSearch::submit(const QString &text)
{
    const QString q = text.trimmed();
    if (q.isEmpty())
        return false;
    // Works on the trimmed text, so "  abc " is recorded and routed as "abc".
    m_controller->commit(q);
    // The search page is taken off only after the QML that called this has returned.
    QPointer<Router> router(appRouterProvider(*m_scope));
    const QString location = Routes::searchPath(q);
    QTimer::singleShot(0, this, [router, location] {
        if (!router)
            return;
        // With a page to pop, the results take the place of the search page; when nothing can be
        // popped, go() leads there instead.
        if (router->pop())
            router->push(location);
        else
            router->go(location);
    });
    return true;
}

ProductSearch *productSearchViewProvider(Scope &scope)
{
    return scope.kept<ProductSearch>(QStringLiteral("productSearchView"), [](Scope &s) {
        // The view stores plain pointers to the controller and the scope, so both have to outlive
        // it.
        return new ProductSearch(productSearchProvider(s), &s);
    });
}
