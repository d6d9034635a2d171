/*
 * Loads the data behind one scope and flattens it into a map for QML. When the element is
 * attached, kind and slug pick one provider, and watch() keeps its holder together with two
 * closures that hide the value's type from the rest of the class. Each state change then runs
 * read(), which recovers the type by dynamic_cast, builds a fresh map and signals the change. Both
 * kind and slug must be set before attachment, because the provider is chosen only there.
 */
#include "features/customer/products/scope_header_model.h"

#include "core/async/async_value.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/catalog/content_repository.h"
#include "features/customer/products/product_list_texts.h"

ScopeHeaderModel::ScopeHeaderModel(QObject *parent)
    : ScopeElement(parent)
{
}

ScopeHeaderModel::~ScopeHeaderModel() = default;

template <class T>
void ScopeHeaderModel::watch(std::shared_ptr<AsyncValue<T>> holder)
{
    // The closures capture the raw pointer and rely on m_holder, set below, to keep the value
    // alive. A failure counts only while no value is held, so a failed reload over existing
    // content is not a failure here.
    AsyncValue<T> *value = holder.get();
    m_failed = [value] { return value->state().hasError() && !value->state().hasValue(); };
    m_reload = [value] { value->reload(); };
    m_holder = std::move(holder);
}

void ScopeHeaderModel::attached(Scope &scope)
{
    if (m_slug.isEmpty())
        return;
    if (m_kind == u"category")
        watch(categoryDetailProvider(scope, m_slug));
    else if (m_kind == u"brand")
        watch(brandProvider(scope, m_slug));
    else if (m_kind == u"promotion")
        watch(promotionProvider(scope, m_slug));
    else if (m_kind == u"seller")
        watch(sellerDetailProvider(scope, m_slug));
    // An empty slug or an unlisted kind ends with no holder, and the content stays empty.
    if (!m_holder)
        return;
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &ScopeHeaderModel::read);
    // The holder may already have its value, and then no further signal would announce it.
    read();
}

QString ScopeHeaderModel::title() const
{
    const QString name = m_content.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return {};
    return m_kind == u"seller" ? ProductListTexts::shopProducts(name) : name;
}

void ScopeHeaderModel::retry()
{
    // m_failed is empty until watch() has run, so the holder has to be tested first.
    if (m_holder && m_failed())
        m_reload();
}

void ScopeHeaderModel::read()
{
    QVariantMap c;
    if (auto *category = dynamic_cast<AsyncValue<CategoryDetail> *>(m_holder.get()); category && category->value()) {
        const CategoryDetail &d = *category->value();
        QVariantList crumbs;
        for (const Crumb &crumb : d.category.breadcrumbs)
            crumbs.append(QVariantMap{{QStringLiteral("name"), crumb.name}, {QStringLiteral("slug"), crumb.slug}});
        c.insert(QStringLiteral("name"), d.category.name);
        c.insert(QStringLiteral("crumbs"), crumbs);
        c.insert(QStringLiteral("children"), CatalogVariants::categories(d.children));
    } else if (auto *brand = dynamic_cast<AsyncValue<Brand> *>(m_holder.get()); brand && brand->value()) {
        const Brand &b = *brand->value();
        c.insert(QStringLiteral("name"), b.name);
        c.insert(QStringLiteral("nameEn"), b.nameEn.value_or(QString()));
        c.insert(QStringLiteral("logo"), b.logo ? QVariant::fromValue(*b.logo) : QVariant());
        c.insert(QStringLiteral("countText"), b.count > 0 ? Persian::count(b.count, ProductListTexts::itemsNoun()) : QString());
    } else if (auto *seller = dynamic_cast<AsyncValue<SellerDetail> *>(m_holder.get()); seller && seller->value()) {
        c.insert(QStringLiteral("name"), seller->value()->card.shopName);
    } else if (auto *promotion = dynamic_cast<AsyncValue<Promotion> *>(m_holder.get()); promotion && promotion->value()) {
        const Promotion &p = *promotion->value();
        c.insert(QStringLiteral("name"), p.name);
        c.insert(QStringLiteral("badge"), p.badge);
        c.insert(QStringLiteral("color"), p.color.value_or(QString()));
        c.insert(QStringLiteral("endsAt"), p.endsAt ? QVariant(*p.endsAt) : QVariant());
        c.insert(QStringLiteral("image"), p.image ? QVariant::fromValue(*p.image) : QVariant());
    }
    // Replaces the whole map, so no key of an earlier read survives; without a value it becomes
    // empty and ready turns false.
    m_content = c;
    emit changed();
}
