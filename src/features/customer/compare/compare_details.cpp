/*
 * Builds the product comparison table and keeps it in step with the compare list. A list change
 * rebuilds the headers and derives a key from the product ids; a new key switches the table to
 * another shared details request. Each state change of that request rebuilds the rows, which fall
 * back to the summaries or a dash where a full record is absent. Retry and the editing methods
 * change the shared state and let its signals bring the table up to date.
 */
#include "features/customer/compare/compare_details.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/catalog/compare_controller.h"

#include <QPointer>
#include <algorithm>

namespace {
const QString kDash = QStringLiteral("—");

// A count below one is shown as a dash, not as zero.
QString countText(int n)
{
    return n < 1 ? kDash : Persian::formatNumber(n);
}
} // namespace

QString CompareTexts::emptyMessage()
{
    return QStringLiteral("از صفحهٔ هر کالا با دکمهٔ مقایسه تا ") + Persian::toPersianDigits(QString::number(CompareController::maxItems))
        + QStringLiteral(" کالا اضافه کنید.");
}

// Missing optional prices and percents become invalid variants, which QML sees as undefined, so
// they stay distinct from zero. A missing image becomes an empty string.
QVariantMap CompareRules::header(const ProductCard &c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("slug"), c.slug},
            {QStringLiteral("imageUrl"), c.image ? c.image->small() : QString()},
            {QStringLiteral("price"), c.price.amount},
            {QStringLiteral("comparePrice"), c.comparePrice ? QVariant(c.comparePrice->amount) : QVariant()},
            {QStringLiteral("percent"), c.percent ? QVariant(*c.percent) : QVariant()},
            {QStringLiteral("inStock"), c.inStock},
            {QStringLiteral("ratingAverage"), c.rating.average},
            {QStringLiteral("ratingCount"), c.rating.count}};
}

// Sorting makes the key independent of list order: 12, 3, 7 and 7, 12, 3 both give "3,7,12", so
// reordering the list does not ask for new details.
QString CompareRules::detailsKey(const QList<ProductCard> &cards)
{
    QList<qint64> ids;
    for (const ProductCard &c : cards)
        ids.append(c.id);
    // Sorted as numbers, before conversion to text, so 9 comes before 10.
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

// The reverse of detailsKey(). An empty key gives an empty list, and "3,x,7" gives 3 and 7.
QList<qint64> CompareRules::idsOfKey(const QString &key)
{
    QList<qint64> ids;
    for (const QString &piece : key.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QList<CompareRow> CompareRules::rows(const QList<ProductCard> &cards, const QList<Product> &details)
{
    QList<const Product *> detailOf;
    for (const ProductCard &c : cards) {
        const Product *found = nullptr;
        for (const Product &p : details)
            if (p.id == c.id) {
                found = &p;
                break;
            }
        // A null entry is stored for a card without a record, so that detailOf and cards keep the
        // same indexes; row() relies on this.
        detailOf.append(found);
    }
    auto row = [&](const QString &label, auto value) {
        CompareRow r{label, {}};
        for (int i = 0; i < cards.size(); ++i)
            r.values.append(value(cards.at(i), detailOf.at(i)));
        return r;
    };
    QList<CompareRow> out;
    out.append(row(QStringLiteral("امتیاز"), [](const ProductCard &c, const Product *) {
        return c.rating.count < 1 ? kDash : Persian::formatDecimal(c.rating.average, 1);
    }));
    out.append(row(QStringLiteral("موجودی"), [](const ProductCard &c, const Product *) {
        return c.inStock ? QStringLiteral("موجود") : QStringLiteral("ناموجود");
    }));
    out.append(row(QStringLiteral("برند"), [](const ProductCard &, const Product *d) {
        return d && d->brand && !d->brand->name.isEmpty() ? d->brand->name : kDash;
    }));
    out.append(row(QStringLiteral("دسته‌بندی"), [](const ProductCard &, const Product *d) {
        return d && d->category && !d->category->name.isEmpty() ? d->category->name : kDash;
    }));
    out.append(row(QStringLiteral("فروشندگان"), [](const ProductCard &c, const Product *d) {
        if (!d)
            return countText(c.sellersCount);
        // The buy box seller is counted on top of the other offers: 2 other offers and a buy box
        // give 3. Without a full record the summary's own count is used.
        return countText(d->otherOffersCount + (d->buyBox ? 1 : 0));
    }));
    out.append(row(QStringLiteral("گارانتی"), [](const ProductCard &, const Product *d) {
        return d && d->warranty && !d->warranty->trimmed().isEmpty() ? *d->warranty : kDash;
    }));

    // Collects each attribute name once across all products, so one that only some products have
    // still gets a row, with dashes for the others.
    QStringList labels;
    for (const Product *d : detailOf) {
        if (!d)
            continue;
        for (const SpecGroup &g : d->specs)
            for (const SpecItem &item : g.items)
                if (!labels.contains(item.name))
                    labels.append(item.name);
    }
    for (const QString &label : labels)
        out.append(row(label, [&label](const ProductCard &, const Product *d) {
            if (!d)
                return kDash;
            // When a name occurs more than once in a product, the first non-empty value wins.
            for (const SpecGroup &g : d->specs)
                for (const SpecItem &item : g.items)
                    if (item.name == label && !item.value.isEmpty())
                        return Persian::shownDigits(item.value);
            return kDash;
        }));
    return out;
}

// With a limit of four, one product gives "۳"; an empty or full list gives no line.
QString CompareRules::moreLine(int count)
{
    if (count >= CompareController::maxItems || count < 1)
        return QString();
    return QStringLiteral("می‌توانید ") + Persian::toPersianDigits(QString::number(CompareController::maxItems - count))
        + QStringLiteral(" کالای دیگر اضافه کنید.");
}

std::shared_ptr<AsyncValue<QList<Product>>> compareDetailsProvider(Scope &scope, const QString &key)
{
    return scope.watchFamily<AsyncValue<QList<Product>>>(
        QStringLiteral("compareDetails"), key, [](Scope &s, const QString &k) {
            // The loader can run after the repository is gone, so it holds a guarded pointer and
            // reports "cancelled" in that case.
            QPointer<CatalogRepository> repository(catalogRepositoryProvider(s));
            const QList<qint64> ids = CompareRules::idsOfKey(k);
            return new AsyncValue<QList<Product>>([repository, ids] {
                if (!repository)
                    throw ApiException::ofCode(QStringLiteral("cancelled"));
                return repository->compare(ids);
            });
        });
}

CompareTable::CompareTable(QObject *parent) : ScopeElement(parent) {}

CompareTable::~CompareTable()
{
    // Cut before the members are destroyed, so a late state change cannot reach showDetails() on a
    // half-destroyed table. Without a connection this does nothing.
    disconnect(m_link);
}

void CompareTable::attached(Scope &scope)
{
    CompareController *list = compareProvider(scope);
    connect(list, &StateHolderBase::stateChanged, this, &CompareTable::listChanged);
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // Only the invalidation of the details now shown matters. The reload is queued so that it
        // runs after the signal has returned, and clearing the key makes listChanged() take the
        // details anew.
        if (name == Scope::familyName(QStringLiteral("compareDetails"), m_key))
            QMetaObject::invokeMethod(this, [this] {
                m_key.clear();
                listChanged();
            }, Qt::QueuedConnection);
    });
    // Fills the table at once, since the connections above report only later changes.
    listChanged();
}

QString CompareTable::title() const
{
    if (m_cards.isEmpty())
        return CompareTexts::title();
    return CompareTexts::title() + QStringLiteral(" (") + Persian::formatNumber(int(m_cards.size())) + QLatin1Char(')');
}

void CompareTable::listChanged()
{
    // Also reached through a queued call, which may arrive when the table has no usable scope.
    if (!isReady())
        return;
    m_cards = compareProvider(*scope())->state();
    m_headers.clear();
    for (const ProductCard &card : m_cards)
        m_headers.append(CompareRules::header(card));
    const QString key = CompareRules::detailsKey(m_cards);
    // The same key keeps the running request and its connection. Otherwise the old link is cut and
    // the old details released before the new ones are watched; an empty list asks for none.
    if (key != m_key || !m_details) {
        m_key = key;
        disconnect(m_link);
        m_details.reset();
        if (!m_cards.isEmpty()) {
            m_details = compareDetailsProvider(*scope(), key);
            m_link = connect(m_details.get(), &StateHolderBase::stateChanged, this, &CompareTable::showDetails);
        }
    }
    // Needed even with an unchanged key, because the row values follow the list order, which may
    // have changed.
    showDetails();
}

// Held details stay on screen during a reload or after a failed one: loading and failed are set
// only when no value is there. Without details the rows are still built from the summaries.
void CompareTable::showDetails()
{
    QList<Product> details;
    m_loading = false;
    m_failed = false;
    if (m_details) {
        const auto &s = m_details->state();
        if (s.hasValue())
            details = *s.value();
        m_loading = s.loading() && !s.hasValue();
        m_failed = s.hasError() && !s.hasValue();
    }
    m_rows.clear();
    if (!m_cards.isEmpty())
        for (const CompareRow &r : CompareRules::rows(m_cards, details))
            m_rows.append(QVariantMap{{QStringLiteral("label"), r.label}, {QStringLiteral("values"), r.values}});
    emit changed();
}

// Does not fetch by itself: the invalidation comes back through the handler set up in attached(),
// which takes the details again. The key is empty for an empty list, so there is nothing to retry
// then.
void CompareTable::retry()
{
    if (isReady() && !m_key.isEmpty())
        scope()->invalidateFamily(QStringLiteral("compareDetails"), m_key);
}

// Edits the shared compare list, not the table's copy; the table follows through the list's
// stateChanged signal.
void CompareTable::remove(qint64 id)
{
    if (isReady())
        compareProvider(*scope())->remove(id);
}

void CompareTable::clear()
{
    if (isReady())
        compareProvider(*scope())->clear();
}
