#pragma once
#include "core/scope/scope_element.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

template <class T>
class AsyncValue;
struct ProductCard;

// The buyer's recently viewed products as the product page's strip shows them: the
// cards once fetched; nothing during the first load, after a failure or for an empty
// list. When the list is fetched again (the page invalidates it once the server has
// recorded the visit) the cards shown stay until the new answer is in.
class RecentlyViewedElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(RecentlyViewed)
    // Card maps as product tiles read them.
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
public:
    explicit RecentlyViewedElement(QObject *parent = nullptr);
    ~RecentlyViewedElement() override;

    QVariantList products() const { return m_products; }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void update();

    std::shared_ptr<AsyncValue<QList<ProductCard>>> m_value;
    QVariantList m_products;
};
