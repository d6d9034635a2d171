#pragma once
// The point of sale's values: its options (payment kinds and shipping methods), the
// server's quote of the order being built, the placed order with its payment link,
// the customers and variants its two searches find, and the delivery address typed
// at the counter. Every reader is tolerant: a missing or mistyped key takes its
// default and never fails; amounts are rials.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/seller/operations/models/ops_named_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct PosShippingMethod {
    qint64 id = 0;
    QString name;
    // "flat", "free", "pickup", "per_kg", "price_tiers", "weight_tiers"
    QString calcType;
    QString calcTypeLabel;
    bool isPickup = false;
    bool needsAddress = true;
    bool codAllowed = false; // cash on delivery may be offered with it
    bool storeMethod = false; // one of the shop's general methods
    std::optional<QString> deliveryEstimate;
    Rial baseCost;

    static PosShippingMethod fromJson(const JsonValue &json);
    // The delivery address is asked for (and required) with this method.
    bool asksAddress() const { return needsAddress && !isPickup; }
    bool operator==(const PosShippingMethod &) const = default;
};

struct PosPaymentKind {
    // "cash", "card", "transfer", "cod", "link"; others carried through
    QString key;
    QString label; // the key when the answer has no label
    bool sellerCollected = true;

    static PosPaymentKind fromJson(const JsonValue &json);
    QString shortLabel() const;
    bool operator==(const PosPaymentKind &) const = default;
};

struct PosOptions {
    QList<PosPaymentKind> payments;
    QList<PosShippingMethod> shippingMethods;
    bool usesStoreMethods = false; // the shop's methods stand in for the seller's
    std::optional<QString> sellerCollectedNote;
    std::optional<QString> customersNote;

    static PosOptions fromJson(const JsonValue &json);
    // The first method with the id; none for none or an id not held.
    std::optional<PosShippingMethod> method(std::optional<qint64> id) const;
    bool operator==(const PosOptions &) const = default;
};

struct PosQuoteLine {
    QString name;
    std::optional<QString> variantLabel;
    qint64 qty = 1;
    Rial total;

    static PosQuoteLine fromJson(const JsonValue &json);
    bool operator==(const PosQuoteLine &) const = default;
};

struct PosQuote {
    QList<PosQuoteLine> lines;
    bool customerIsNew = false; // the server's view: "is_new" of "customer"
    std::optional<QString> shippingMethodName;
    Rial subtotal;
    Rial productDiscount;
    Rial manualDiscount;
    Rial shippingTotal;
    Rial taxTotal;
    Rial grandTotal;

    static PosQuote fromJson(const JsonValue &json);
    bool operator==(const PosQuote &) const = default;
};

struct PosPaymentLink {
    QString payUrl;
    std::optional<QDateTime> expiresAt;

    // A link only for an object whose "pay_url" reads as a non-empty text.
    static std::optional<PosPaymentLink> maybe(const JsonValue &value);
    bool operator==(const PosPaymentLink &) const = default;
};

struct PosOrderResult {
    QString number;
    QString status; // "pending_payment" while an online payment is awaited
    QString statusLabel;
    bool sellerCollected = true;
    std::optional<QString> customerName;
    Rial grandTotal;
    std::optional<QString> vendorOrderNumber;
    std::optional<PosPaymentLink> paymentLink;
    std::optional<QString> paymentLinkError;

    static PosOrderResult fromJson(const JsonValue &json);
    bool awaitsOnlinePayment() const { return status == u"pending_payment" && !sellerCollected; }
    bool operator==(const PosOrderResult &) const = default;
};

struct PosAddress {
    qint64 id = 0;
    std::optional<QString> title;
    std::optional<QString> receiverName;
    std::optional<OpsNamedRef> province;
    std::optional<OpsNamedRef> city;
    QString address;
    bool isDefault = false;

    static PosAddress fromJson(const JsonValue &json);
    // Province, city and address text, those present and not empty, joined by "، ".
    QString oneLine() const;
    bool operator==(const PosAddress &) const = default;
};

struct PosCustomer {
    qint64 id = 0;
    QString name;
    std::optional<QString> mobile;
    qint64 ordersWithShop = 0;
    QList<PosAddress> addresses;

    static PosCustomer fromJson(const JsonValue &json);
    bool operator==(const PosCustomer &) const = default;
};

struct PosVariant {
    qint64 id = 0;
    QString productName; // "product_name", else "name"
    std::optional<QString> variantLabel;
    std::optional<ApiImage> image;
    Rial price;
    std::optional<QString> promotionName;
    bool tracksStock = true;
    std::optional<qint64> stock;
    bool allowsBackorder = false;
    bool purchasable = true;

    static PosVariant fromJson(const JsonValue &json);
    // The product's name, then " — " and the variant's label when it has one.
    QString title() const;
    // The stock is known and counts: tracked, with a value.
    bool stockKnown() const { return tracksStock && stock.has_value(); }
    // A quantity above the stock that may not be sold short.
    bool overStock(qint64 quantity) const { return stockKnown() && !allowsBackorder && quantity > *stock; }
    // The most a line of it may hold: its stock (at least 1) when that binds, else 10000.
    qint64 maxQuantity() const;
    // What the cart says of the stock for a quantity: out of stock (on backorder or
    // not), fewer than asked, or few left (3 or fewer); none otherwise.
    std::optional<QString> stockWarning(qint64 quantity) const;
    bool operator==(const PosVariant &) const = default;
};

// The delivery address typed at the counter.
struct PosAddressDraft {
    std::optional<qint64> provinceId;
    std::optional<QString> provinceName;
    std::optional<qint64> cityId;
    std::optional<QString> cityName;
    QString addressText;
    QString receiverName;
    QString receiverMobile;
    QString postalCode;
    bool save = false; // keep it among the customer's addresses
    std::optional<double> lat;
    std::optional<double> lng;

    // Province, city and a non-blank address.
    bool isComplete() const;
    // province_id, city_id, address (trimmed), receiver_name (trimmed or null),
    // receiver_mobile (normalised or null), postal_code (its ASCII digits or null),
    // save, then lat and lng only when both are there.
    JsonValue toJson() const;
    bool operator==(const PosAddressDraft &) const = default;
};
