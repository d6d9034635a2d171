#pragma once
// What a customer keeps on the substitute server: carts (one per guest cart token
// and one per signed-in account), saved-for-later lines, coupons and wishlists, and
// the prices they are computed from.
#include "sandbox_server.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// One sellable variant as a cart line prices it: the product card, the variant, the
// seller whose stock it is and the price and stock of that seller's offer.
struct ShopOffer {
    int productId = 0;
    int variantId = 0;
    int listingVariantId = 0;
    SandboxJson card = SandboxJson::object(); // the product card, as product lists send it
    SandboxJson variant = nullptr;            // {"id","label","image","values","sku"} or null
    SandboxJson seller = nullptr;             // the seller reference; null for the marketplace's own stock
    std::string groupKey = "store";
    qint64 freeShippingOver = 0;              // rials; 0: no free-shipping goal
    qint64 unitPrice = 0;                     // rials
    qint64 comparePrice = 0;                  // rials; 0: not discounted
    SandboxJson promotion = nullptr;
    int available = 0;
    int minQty = 1;
    int maxQty = 10;
    bool digital = false;
    int weight = 0;
};

struct ShopLine {
    int id = 0;
    int variantId = 0;
    int listingVariantId = 0; // 0: the best offer of the variant
    int qty = 1;
};

struct ShopCart {
    QList<ShopLine> lines;
    QList<ShopLine> saved;
    QString coupon; // empty: none
};

class SandboxShop : public QObject {
    Q_OBJECT
public:
    // The one shop of a server, created on first use (a child of the server).
    static SandboxShop &of(SandboxServer &server);
    explicit SandboxShop(SandboxServer *server);

    // The signed-in account of the request (its key in the sign-in state), or empty.
    QString accountOf(const SandboxRequest &request) const;

    // The offer a line of this variant is priced from: the given listing variant when
    // it sells this variant, else the variant's best offer; none for an unknown variant.
    std::optional<ShopOffer> offer(int variantId, int listingVariantId = 0) const;
    // The same for a variant of the sample catalogue.
    std::optional<ShopOffer> catalogOffer(int variantId, int listingVariantId) const;
    // The product card of a product id (with "wishlisted" for the account); null when unknown.
    SandboxJson card(int productId, const QString &account = QString()) const;

    // The cart of a request: the account's when signed in (a guest cart named by the
    // request's cart token is merged into it), else the guest cart of the request's
    // token. `token` receives the token of a guest cart that had none.
    ShopCart &cartOf(const SandboxRequest &request, QString *token);
    SandboxJson cartJson(const ShopCart &cart) const;
    int nextLineId() { return m_nextLineId++; }
    // Number of units in the cart.
    int count(const ShopCart &cart) const;

    QList<int> &wishlistOf(const QString &account) { return m_wishlists[account]; }

    // Keeps the counts of the account's profile ("/me") in step with its cart and wishlist.
    void syncCounts(const QString &account);

    // Seeds a signed-in account with a filled cart, saved lines, a coupon and a wishlist.
    void seedSampleCustomer(const QString &account);

    // Whether a coupon code exists (unknown codes are refused; known ones may still
    // not apply to a cart, which the cart's coupon then says).
    bool knowsCoupon(const QString &code) const { return coupon(code) != nullptr; }

private:
    struct Coupon {
        QString code;
        qint64 percent = 0;     // of the goods after promotions
        qint64 amount = 0;      // rials off
        qint64 cap = 0;         // at most this many rials off; 0: no cap
        qint64 minimum = 0;     // rials of goods needed
        bool freeShipping = false;
    };
    const Coupon *coupon(const QString &code) const;
    SandboxJson lineJson(const ShopLine &line, const ShopOffer &offer) const;

    SandboxServer *m_server;
    QHash<QString, ShopCart> m_guestCarts;   // cart token -> cart
    QHash<QString, ShopCart> m_accountCarts; // account -> cart
    QHash<QString, QList<int>> m_wishlists;  // account -> product ids, newest first
    QList<Coupon> m_coupons;
    int m_nextLineId = 1;
};
