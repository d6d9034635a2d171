#pragma once
#include "core/async/state_holder.h"
#include "features/customer/catalog/product_models.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Preferences;
class QJSEngine;
class QQmlEngine;
class Scope;

// Up to four products to compare side by side, in the order they were added. Kept
// on this device only: every change is written to the preference "compare_list_v1"
// and the list is read back from it at the next start.
class CompareController : public StateHolder<QList<ProductCard>> {
    Q_OBJECT
    QML_NAMED_ELEMENT(CompareList)
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(bool isFull READ isFull NOTIFY stateChanged)
    Q_PROPERTY(QVariantList ids READ idList NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cards READ cardList NOTIFY stateChanged)
public:
    static constexpr int maxItems = 4;
    static QString preferenceKey() { return QStringLiteral("compare_list_v1"); }

    // Reads the stored list (anything unreadable gives an empty list).
    explicit CompareController(Preferences *preferences, QObject *parent = nullptr);
    static CompareController *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE bool contains(qint64 id) const;
    bool isFull() const { return state().size() >= maxItems; }
    int count() const { return int(state().size()); }
    // True when the card is in the list afterwards (already there, or added); false
    // when the list is full.
    bool add(const ProductCard &card);
    // Removes every card with this id.
    Q_INVOKABLE void remove(qint64 id);
    // False: was there and removed; true: added; none: not there and the list is full.
    std::optional<bool> toggle(const ProductCard &card);
    Q_INVOKABLE void clear();

    // For QML: the card as a map (see productCardToVariant); the result of toggle is
    // true, false or null.
    Q_INVOKABLE bool addCard(const QVariant &card) { return add(cardOf(card)); }
    Q_INVOKABLE QVariant toggleCard(const QVariant &card);

    QVariantList idList() const;
    QVariantList cardList() const;

private:
    static ProductCard cardOf(const QVariant &card);
    void publish(QList<ProductCard> cards);
    Preferences *m_prefs;
};

CompareController *compareProvider(Scope &scope);
