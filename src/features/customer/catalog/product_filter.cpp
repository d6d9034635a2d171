/*
 * Converts a product query between its three forms: address parameters, the ProductFilter value
 * and the request's JSON query. fromQuery() reads an address leniently, dropping what it cannot
 * read. toQuery() writes the normalised form, and key() flattens that form to text, on which
 * equality and hashing rest. A change to toQuery() therefore also changes which filters count as
 * equal. copyWith() and cleared() return new filters and leave the original as it was.
 */
#include "features/customer/catalog/product_filter.h"

#include "features/customer/catalog/catalog_texts.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
struct SortName {
    ProductSort::Value value;
    const char *wire;
    const char *name;
};
// The row order is the order all() returns. A new sort needs a row here and a case in label();
// without the row, wireName() would answer "newest" for it.
constexpr SortName kSorts[] = {
    {ProductSort::newest, "newest", "newest"},
    {ProductSort::bestSelling, "best_selling", "bestSelling"},
    {ProductSort::cheapest, "cheapest", "cheapest"},
    {ProductSort::expensive, "expensive", "expensive"},
    {ProductSort::mostViewed, "most_viewed", "mostViewed"},
    {ProductSort::topRated, "top_rated", "topRated"},
};

std::optional<QString> nonEmpty(const QString &text)
{
    // Makes an empty parameter the same as a missing one: "q=" gives no search text.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A whole decimal number (optional sign), else none.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Text beyond the range of qint64 fails the conversion too and gives none, not a clipped
    // number.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString sortedIds(const IdSet &ids)
{
    // Sorts a copy, so the set keeps its own order for the chips. Sets built as 10, 9 and as 9, 10
    // both give "9,10", which makes their filters equal; the sort is by number, not by text.
    QList<qint64> list(ids.cbegin(), ids.cend());
    std::sort(list.begin(), list.end());
    QStringList parts;
    parts.reserve(list.size());
    for (qint64 id : list)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

JsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? JsonValue(text->toStdString()) : JsonValue();
}

JsonValue numberOrNull(const std::optional<qint64> &n)
{
    return n ? JsonValue(*n) : JsonValue();
}
} // namespace

ProductSort ProductSort::parse(const QString &text)
{
    for (const SortName &s : kSorts)
        if (text == QLatin1String(s.wire))
            return s.value;
    return newest;
}

QList<ProductSort> ProductSort::all()
{
    QList<ProductSort> out;
    for (const SortName &s : kSorts)
        out.append(s.value);
    return out;
}

QString ProductSort::wireName() const
{
    for (const SortName &s : kSorts)
        if (s.value == m_value)
            return QString::fromLatin1(s.wire);
    return QStringLiteral("newest");
}

QString ProductSort::toString() const
{
    for (const SortName &s : kSorts)
        if (s.value == m_value)
            return QStringLiteral("ProductSort.") + QLatin1String(s.name);
    return QStringLiteral("ProductSort.newest");
}

QString ProductSort::label() const
{
    switch (m_value) {
    case newest: return CatalogTexts::sortNewest();
    case bestSelling: return CatalogTexts::sortBestSelling();
    case cheapest: return CatalogTexts::sortCheapest();
    case expensive: return CatalogTexts::sortExpensive();
    case mostViewed: return CatalogTexts::sortMostViewed();
    case topRated: return CatalogTexts::sortTopRated();
    }
    return CatalogTexts::sortNewest();
}

ProductFilter ProductFilter::fromQuery(const QUrlQuery &query)
{
    // Full decoding matters for the attribute keys: "f%5B3%5D" must arrive as "f[3]" to match the
    // pattern.
    return fromQuery(query.queryItems(QUrl::FullyDecoded));
}

ProductFilter ProductFilter::fromQuery(const QList<QPair<QString, QString>> &query)
{
    static const QRegularExpression attributeKey(QStringLiteral("^f\\[([0-9]+)\\]$"));
    ProductFilter f;
    // The first value of a key counts, as with a map built from the query.
    auto value = [&query](const char *key) -> QString {
        for (const auto &item : query)
            if (item.first == QLatin1String(key))
                return item.second;
        return {};
    };

    for (const auto &item : query) {
        const auto match = attributeKey.match(item.first);
        if (!match.hasMatch())
            continue;
        const std::optional<qint64> id = wholeNumber(match.captured(1));
        if (!id)
            continue; // too many digits for an id
        IdSet values;
        // Parts that are not numbers are skipped, so "5,x,7" gives 5 and 7. If none is left, the
        // attribute stays with an empty set, which toQuery() omits.
        for (const QString &part : item.second.split(QLatin1Char(',')))
            if (const std::optional<qint64> v = wholeNumber(part))
                values.insert(*v);
        // Each attribute id is held once. A repeated key replaces the earlier values but keeps its
        // place: "f[3]=1,2" followed by "f[3]=5" leaves 5 alone. This differs from the plain keys,
        // where the first value counts.
        auto existing = std::find_if(f.attributes.begin(), f.attributes.end(), [&](const auto &a) { return a.first == *id; });
        if (existing != f.attributes.end())
            existing->second = values;
        else
            f.attributes.append({*id, values});
    }

    const QString brand = value("brand");
    // "brand" serves two purposes. "4,9" is read as brand ids, but one part that is not a number
    // turns the whole text into a slug, so "4,acme" becomes the slug "4,acme" and no ids are kept.
    if (!brand.isEmpty()) {
        IdSet ids;
        bool allNumbers = true;
        for (const QString &part : brand.split(QLatin1Char(','))) {
            const std::optional<qint64> id = wholeNumber(part);
            if (!id) {
                allNumbers = false;
                break;
            }
            ids.insert(*id);
        }
        if (allNumbers)
            f.brandIds = ids;
        else
            f.brand = brand;
    }
    f.category = nonEmpty(value("category"));
    f.seller = nonEmpty(value("seller"));
    f.tag = nonEmpty(value("tag"));
    f.promotion = nonEmpty(value("promotion"));
    f.q = nonEmpty(value("q"));
    f.minToman = wholeNumber(value("min_toman"));
    f.maxToman = wholeNumber(value("max_toman"));
    // Only the exact text "1" switches a flag on; "true" or a missing key leaves it off.
    f.inStock = value("stock") == u"1";
    f.discounted = value("off") == u"1";
    f.sort = ProductSort::parse(value("sort"));
    return f;
}

JsonValue ProductFilter::toQuery(bool includeSort) const
{
    JsonValue out = JsonValue::object();
    out["category"] = textOrNull(category);
    out["seller"] = textOrNull(seller);
    out["tag"] = textOrNull(tag);
    out["promotion"] = textOrNull(promotion);
    out["q"] = textOrNull(q);
    out["min_toman"] = numberOrNull(minToman);
    out["max_toman"] = numberOrNull(maxToman);
    out["stock"] = inStock;
    out["off"] = discounted;
    // Ids win over the slug because both share one key. While ids are chosen, the slug appears
    // neither in the request nor in the filter's identity.
    if (!brandIds.isEmpty())
        out["brand"] = sortedIds(brandIds).toStdString();
    else if (brand)
        out["brand"] = brand->toStdString();
    // An attribute with no values left is skipped, so a filter whose last value was removed equals
    // one that never had the attribute.
    for (const auto &[attribute, values] : attributes)
        if (!values.isEmpty())
            out[QStringLiteral("f[%1]").arg(attribute).toStdString()] = sortedIds(values).toStdString();
    if (includeSort)
        out["sort"] = sort.wireName().toStdString();
    return out;
}

ProductFilter ProductFilter::copyWith(const ProductFilterChanges &c) const
{
    // An absent change means "keep", so a change cannot express "set to none". That is why the
    // seller and the price bounds have their own clear flags.
    ProductFilter f = *this;
    if (c.attributes)
        f.attributes = *c.attributes;
    if (c.brand)
        f.brand = c.brand;
    if (c.brandIds)
        f.brandIds = *c.brandIds;
    if (c.category)
        f.category = c.category;
    if (c.discounted)
        f.discounted = *c.discounted;
    if (c.inStock)
        f.inStock = *c.inStock;
    if (c.maxToman)
        f.maxToman = c.maxToman;
    if (c.minToman)
        f.minToman = c.minToman;
    if (c.promotion)
        f.promotion = c.promotion;
    if (c.q)
        f.q = c.q;
    if (c.seller)
        f.seller = c.seller;
    if (c.sort)
        f.sort = *c.sort;
    // The clear flags come after the assignments; moved above them, a seller or price given in the
    // same call would survive.
    if (c.clearSeller)
        f.seller.reset();
    if (c.clearPrice) {
        f.minToman.reset();
        f.maxToman.reset();
    }
    return f;
}

ProductFilter ProductFilter::cleared() const
{
    // Starts from a default filter and copies only the scope and the order, so a refinement added
    // later is cleared without a change here. The brand slug is scope and stays, while the brand
    // ids are a refinement and go.
    ProductFilter f;
    f.category = category;
    f.brand = brand;
    f.seller = seller;
    f.tag = tag;
    f.promotion = promotion;
    f.q = q;
    f.sort = sort;
    return f;
}

int ProductFilter::activeCount() const
{
    // Two brands, one attribute with three values, both price bounds and "in stock" give 2 + 3 + 1
    // + 1 = 7. The two bounds count once together, and scope such as a brand slug is not counted.
    int count = int(brandIds.size());
    for (const auto &[attribute, values] : attributes)
        count += int(values.size());
    if (minToman || maxToman)
        ++count;
    if (inStock)
        ++count;
    if (discounted)
        ++count;
    return count;
}

QString ProductFilter::key() const
{
    // Includes the sort, so the same products in another order have another key.
    const JsonValue query = toQuery();
    QString out;
    out.reserve(160);
    for (auto it = query.begin(); it != query.end(); ++it) {
        if (!out.isEmpty())
            out.append(QLatin1Char('&'));
        out.append(QString::fromStdString(it.key()));
        out.append(QLatin1Char('='));
        out.append(it.value().is_null() ? QStringLiteral("null") : Json::textOf(it.value()));
    }
    return out;
}
