/*
 * Compares the incoming products with the held ones by id and picks the mildest notice that fits:
 * changed rows, inserted rows or a full reset. The ids and the card maps are parallel lists, so
 * they must grow and clear together.
 */
#include "features/customer/products/product_cards_model.h"

#include "features/customer/catalog/catalog_variants.h"

int ProductCardsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ProductCardsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size() || role != Qt::UserRole)
        return {};
    return m_cards.at(index.row());
}

QHash<int, QByteArray> ProductCardsModel::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

void ProductCardsModel::setCards(const QList<ProductCard> &cards)
{
    // True when the held ids are a prefix of the new ones. With 1, 2 held, the list 1, 2, 3
    // extends it, while 2, 1, 3 or just 1 leads to a reset.
    bool extends = cards.size() >= m_ids.size();
    for (qsizetype i = 0; extends && i < m_ids.size(); ++i)
        extends = cards.at(i).id == m_ids.at(i);
    if (extends && cards.size() == m_ids.size()) {
        // Same products: refresh the cards in place (prices or stock may have moved).
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QVariantMap card = CatalogVariants::card(cards.at(i));
            if (card != m_cards.at(i)) {
                m_cards[i] = card;
                emit dataChanged(index(int(i)), index(int(i)));
            }
        }
        return;
    }
    if (extends) {
        const int first = int(m_ids.size());
        // The last row is inclusive: with 20 cards held and 40 given, rows 20 to 39 are inserted.
        beginInsertRows({}, first, int(cards.size()) - 1);
        for (qsizetype i = first; i < cards.size(); ++i) {
            m_ids.append(cards.at(i).id);
            m_cards.append(CatalogVariants::card(cards.at(i)));
        }
        endInsertRows();
    } else {
        beginResetModel();
        m_ids.clear();
        m_cards.clear();
        m_ids.reserve(cards.size());
        m_cards.reserve(cards.size());
        for (const ProductCard &c : cards) {
            m_ids.append(c.id);
            m_cards.append(CatalogVariants::card(c));
        }
        endResetModel();
    }
    emit countChanged();
}
