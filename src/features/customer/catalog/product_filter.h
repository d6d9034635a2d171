#pragma once
// The one description of a product query: its scope (category, brand, shop, tag,
// promotion, search text), its refinements (brands, attribute values, price range
// in toman, in stock, discounted) and its order. Built from an address's query,
// sent as the query of GET /products and /products/facets, and used as the key of
// a product list's state: two filters are equal exactly when their query keys are.
#include "core/api/json.h"

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrlQuery>
#include <initializer_list>
#include <optional>

class ProductSort {
public:
    // In the order of the sort chips.
    enum Value { newest, bestSelling, cheapest, expensive, mostViewed, topRated };

    constexpr ProductSort(Value value = newest) : m_value(value) {}
    constexpr Value value() const { return m_value; }

    // The value whose wire name equals the text exactly; newest for anything else.
    static ProductSort parse(const QString &text);
    static QList<ProductSort> all();
    QString wireName() const;
    QString label() const;
    // "ProductSort." and the value's name, for logs.
    QString toString() const;

    constexpr bool operator==(const ProductSort &) const = default;

private:
    Value m_value;
};

// A set of ids that remembers the order in which they were added (the applied
// chips follow it); equal to another set with the same ids in any order.
class IdSet {
public:
    IdSet() = default;
    IdSet(std::initializer_list<qint64> ids)
    {
        for (qint64 id : ids)
            insert(id);
    }
    bool contains(qint64 id) const { return m_ids.contains(id); }
    void insert(qint64 id)
    {
        if (!m_ids.contains(id))
            m_ids.append(id);
    }
    // False when the id was not there.
    bool remove(qint64 id) { return m_ids.removeOne(id); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    qsizetype size() const { return m_ids.size(); }
    const QList<qint64> &values() const { return m_ids; }
    QList<qint64>::const_iterator begin() const { return m_ids.cbegin(); }
    QList<qint64>::const_iterator end() const { return m_ids.cend(); }
    QList<qint64>::const_iterator cbegin() const { return m_ids.cbegin(); }
    QList<qint64>::const_iterator cend() const { return m_ids.cend(); }
    bool operator==(const IdSet &other) const
    {
        if (m_ids.size() != other.m_ids.size())
            return false;
        for (qint64 id : m_ids)
            if (!other.contains(id))
                return false;
        return true;
    }

private:
    QList<qint64> m_ids;
};

// Chosen attribute values, in the order the attributes were added.
using AttributeSelection = QList<QPair<qint64, IdSet>>;

// The values a copy changes; a value left out keeps the field. Named in
// alphabetical order for designated initialisers: copyWith({.inStock = true}).
struct ProductFilterChanges {
    std::optional<AttributeSelection> attributes;
    std::optional<QString> brand;
    std::optional<IdSet> brandIds;
    std::optional<QString> category;
    bool clearPrice = false;  // wins over given prices
    bool clearSeller = false; // wins over a given seller
    std::optional<bool> discounted;
    std::optional<bool> inStock;
    std::optional<qint64> maxToman;
    std::optional<qint64> minToman;
    std::optional<QString> promotion;
    std::optional<QString> q;
    std::optional<QString> seller;
    std::optional<ProductSort> sort;
};

class ProductFilter {
public:
    std::optional<QString> category;   // category slug
    std::optional<QString> brand;      // brand slug; used only without brandIds
    IdSet brandIds;
    std::optional<QString> seller;     // shop slug, or a shop id as text
    std::optional<QString> tag;        // only read from an address
    std::optional<QString> promotion;  // promotion slug
    std::optional<QString> q;          // search text
    AttributeSelection attributes;
    std::optional<qint64> minToman;
    std::optional<qint64> maxToman;
    bool inStock = false;
    bool discounted = false;
    ProductSort sort;

    // From an address's query parameters, in their order.
    static ProductFilter fromQuery(const QList<QPair<QString, QString>> &query);
    static ProductFilter fromQuery(const QUrlQuery &query);

    // The request query, in order: the scope texts (none kept as null), the price
    // bounds, "stock" and "off" as flags, "brand", one "f[id]" per chosen attribute
    // and, unless left out, "sort".
    JsonValue toQuery(bool includeSort = true) const;

    ProductFilter copyWith(const ProductFilterChanges &changes) const;
    // The same scope and order without refinements.
    ProductFilter cleared() const;
    // Chosen brands, attribute values, one for a price bound, one each for the flags.
    int activeCount() const;
    bool hasRefinements() const { return activeCount() > 0; }

    // The identity of the filter: toQuery() written as key=value pairs joined by "&"
    // (none as "null", flags as "true"/"false").
    QString key() const;
    QString toString() const { return QStringLiteral("ProductFilter(") + key() + QLatin1Char(')'); }

    bool operator==(const ProductFilter &other) const { return key() == other.key(); }
};

inline size_t qHash(const ProductFilter &filter, size_t seed = 0)
{
    return qHash(filter.key(), seed);
}

Q_DECLARE_METATYPE(ProductFilter)
