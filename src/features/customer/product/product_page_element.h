#pragma once
#include "core/scope/scope_element.h"

#include <QJSValue>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CartBusyItemsController;
class CartController;
class ProductController;
struct ProductState;

// The product page's watch on its state holder (`ProductPage { slug: "abc" }`): the
// page as views read it (product, buy box, bottom bar, the cart line of the shown
// variant), the buyer's choices, adding to the cart and sharing. When the first page
// arrives (also after a failed first load) the recently viewed products are fetched
// again and the route's offer, else its variant, is chosen once.
class ProductPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductPage)
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    // The route's choice, applied once: 0 for none.
    Q_PROPERTY(qint64 initialOffer MEMBER m_initialOffer NOTIFY slugChanged)
    Q_PROPERTY(qint64 initialVariant MEMBER m_initialVariant NOTIFY slugChanged)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool switching READ switching NOTIFY changed)
    Q_PROPERTY(QVariantMap product READ product NOTIFY changed)
    Q_PROPERTY(QVariantMap buyBox READ buyBox NOTIFY changed)
    Q_PROPERTY(QVariantMap bottomBar READ bottomBar NOTIFY changed)
    Q_PROPERTY(qint64 selectedVariantId READ selectedVariantId NOTIFY changed)
    // The cart's line of the variant the bar adds: {id, qty, minimum, maximum, busy};
    // empty while the cart holds none.
    Q_PROPERTY(QVariantMap cartLine READ cartLine NOTIFY cartLineChanged)
    Q_PROPERTY(bool digitalBlocked READ digitalBlocked NOTIFY changed)
public:
    explicit ProductPageElement(QObject *parent = nullptr);
    ~ProductPageElement() override;

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);

    bool hasPage() const;
    bool failed() const;
    QVariantMap error() const;
    bool switching() const;
    QVariantMap product() const { return m_product; }
    QVariantMap buyBox() const { return m_buyBox; }
    QVariantMap bottomBar() const { return m_bottomBar; }
    qint64 selectedVariantId() const;
    QVariantMap cartLine() const { return m_cartLine; }
    bool digitalBlocked() const;
    // Whether the route's choice has been applied.
    bool initialSelectionApplied() const { return m_initialApplied; }
    ProductController *controller() const { return m_controller.get(); }

    // Each returns a promise settled when the page for the choice is in (never rejected).
    Q_INVOKABLE QJSValue selectValue(qint64 attributeId, qint64 valueId);
    Q_INVOKABLE QJSValue selectVariant(qint64 variantId);
    Q_INVOKABLE QJSValue selectOffer(qint64 listingVariantId);
    // Builds the page again (the retry after a failed first load).
    Q_INVOKABLE void retry();
    // Adds the shown variant to the cart (the promise rejects with the failure).
    Q_INVOKABLE QJSValue addToCart();
    // Adds one seller's offer (a map from the offers list) as exactly that offer.
    Q_INVOKABLE QJSValue addOffer(const QVariantMap &offer);
    Q_INVOKABLE void changeQuantity(int qty);
    Q_INVOKABLE QJSValue removeLine();
    // Hands the name and link to the platform's sharing; false when there is no link
    // or no sharing.
    Q_INVOKABLE bool share();

signals:
    void slugChanged();
    void changed();
    void cartLineChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void refresh();
    void updateCartLine();
    const ProductState *page() const;

    QString m_slug;
    qint64 m_initialOffer = 0;
    qint64 m_initialVariant = 0;
    bool m_initialApplied = false;
    bool m_hadPage = false;
    std::shared_ptr<ProductController> m_controller;
    QPointer<CartController> m_cart;
    QPointer<CartBusyItemsController> m_busy;
    QVariantMap m_product;
    QVariantMap m_buyBox;
    QVariantMap m_bottomBar;
    QVariantMap m_cartLine;
};

// One product's offers for a variant, while a sheet shows them.
class ProductOffersElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductOffers)
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY changed)
    // 0 for none (the product's default variant).
    Q_PROPERTY(qint64 variantId READ variantId WRITE setVariantId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList offers READ offers NOTIFY changed)
public:
    explicit ProductOffersElement(QObject *parent = nullptr);
    ~ProductOffersElement() override;
    qint64 productId() const { return m_productId; }
    void setProductId(qint64 id);
    qint64 variantId() const { return m_variantId; }
    void setVariantId(qint64 id);
    bool loading() const;
    bool failed() const;
    QVariantMap error() const;
    QVariantList offers() const;

signals:
    void changed();

protected:
    void attached(Scope &) override { watch(); }

private:
    void watch();
    struct Holder;
    qint64 m_productId = 0;
    qint64 m_variantId = 0;
    std::unique_ptr<Holder> m_holder;
};
