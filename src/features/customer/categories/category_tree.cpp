/*
 * Feeds the categories tab: rebuild turns the versioned content into plain maps, and the selection
 * is resolved against those maps whenever it is read.
 */
#include "category_tree.h"

#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/catalog_variants.h"

CategoryTree::CategoryTree(QObject *parent) : ContentElement(QStringLiteral("categoriesController"), parent) {}

VersionedContentBase *CategoryTree::provide(Scope &scope)
{
    return categoriesControllerProvider(scope);
}

void CategoryTree::rebuild()
{
    auto *tree = static_cast<CategoriesController *>(content());
    if (!tree)
        return;
    const auto &value = tree->value();
    if (value) {
        QVariantList roots = CatalogVariants::categories(*value);
        // The same tree again (a renewal without changes) leaves the views as they are.
        if (!loading() && !failed() && roots == m_roots)
            return;
        setWithValue();
        m_roots = std::move(roots);
    } else {
        setWithoutValue();
        m_roots.clear();
    }
    emit changed();
    // The shown index and the selected root are derived from the roots, so new roots can change
    // them while m_selected stays the same.
    emit selectionChanged();
}

void CategoryTree::setSelectedIndex(int index)
{
    // Only a negative index is refused; one past the last root is stored and clamped on reading.
    if (index == m_selected || index < 0)
        return;
    m_selected = index;
    emit selectionChanged();
}

int CategoryTree::shownIndex() const
{
    if (m_roots.isEmpty())
        return -1;
    // With 3 roots a chosen index of 5 shows 2. The empty case must return earlier, as qBound
    // needs a minimum not above its maximum.
    return qBound(0, m_selected, int(m_roots.size()) - 1);
}

QVariantMap CategoryTree::selectedRoot() const
{
    const int i = shownIndex();
    return i < 0 ? QVariantMap() : m_roots.at(i).toMap();
}
