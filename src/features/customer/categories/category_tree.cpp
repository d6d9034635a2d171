#include "category_tree.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "core/widgets/error_display.h"
#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/catalog_variants.h"

CategoryTree::CategoryTree(QObject *parent) : ScopeElement(parent) {}

void CategoryTree::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == QLatin1String("categoriesController"))
            connectTree();
    });
    connectTree();
}

void CategoryTree::connectTree()
{
    if (m_tree)
        disconnect(m_tree, nullptr, this, nullptr);
    m_tree = categoriesControllerProvider(*scope());
    connect(m_tree, &StateHolderBase::stateChanged, this, &CategoryTree::rebuild);
    connect(m_tree, &VersionedContentBase::readyChanged, this, &CategoryTree::rebuild);
    rebuild();
}

void CategoryTree::rebuild()
{
    if (!m_tree)
        return;
    const auto &value = m_tree->value();
    if (value) {
        QVariantList roots = CatalogVariants::categories(*value);
        // The same tree again (a renewal without changes) leaves the views as they are.
        if (!m_loading && !m_failed && roots == m_roots)
            return;
        m_loading = false;
        m_failed = false;
        m_error.clear();
        m_roots = std::move(roots);
    } else {
        m_loading = m_tree->isLoading() || !m_tree->error();
        m_failed = !m_loading;
        m_error = m_tree->error() ? ErrorDisplay::toVariant(*m_tree->error()) : QVariantMap();
        m_roots.clear();
    }
    emit changed();
    emit selectionChanged();
}

void CategoryTree::setSelectedIndex(int index)
{
    if (index == m_selected || index < 0)
        return;
    m_selected = index;
    emit selectionChanged();
}

int CategoryTree::shownIndex() const
{
    if (m_roots.isEmpty())
        return -1;
    return qBound(0, m_selected, int(m_roots.size()) - 1);
}

QVariantMap CategoryTree::selectedRoot() const
{
    const int i = shownIndex();
    return i < 0 ? QVariantMap() : m_roots.at(i).toMap();
}

void CategoryTree::retry()
{
    if (scope())
        scope()->invalidate(QStringLiteral("categoriesController"));
}

void CategoryTree::refresh()
{
    if (!m_tree || m_refreshing)
        return;
    runRefresh();
}

QCoro::Task<void> CategoryTree::runRefresh()
{
    QPointer<CategoryTree> self(this);
    m_refreshing = true;
    emit refreshingChanged();
    QPointer<CategoriesController> tree = m_tree;
    std::optional<ApiException> failure;
    try {
        co_await tree->refresh();
    } catch (const ApiException &e) {
        failure = e;
    } catch (const std::exception &) {
        failure = ApiException::ofCode(QStringLiteral("unknown"));
    }
    if (!self)
        co_return;
    m_refreshing = false;
    emit refreshingChanged();
    if (failure)
        emit refreshFailed(ErrorDisplay::toVariant(*failure));
}
