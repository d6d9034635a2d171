#pragma once
// The products of a list as a QML model: one role, "modelData", holding the card as
// the shared product views read it. A list that grows by a page gets rows inserted,
// so a scrolled view keeps its place; any other change resets the model.
#include "features/customer/catalog/product_models.h"

#include <QAbstractListModel>
#include <QVariantMap>

class ProductCardsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_ids.size()); }

    void setCards(const QList<ProductCard> &cards);

signals:
    void countChanged();

private:
    QList<qint64> m_ids;
    QList<QVariantMap> m_cards;
};
