#pragma once
// The customer's orders as the server describes them: the card of the orders list,
// the whole order with its lines, parcels, payments, history and files, and what
// the customer may do with an order or a parcel. Statuses are shown by the server's
// label and colour word; only the few codes named below are compared here.
#include "core/api/api_image.h"
#include "core/api/api_response.h"
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/customer/account/address_models.h"
#include "features/customer/catalog/product_models.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <optional>

// Action name -> allowed, from the server's "actions" object.
struct OrderActions {
    QMap<QString, bool> flags;

    // Accepts any value; anything but an object allows nothing.
    static OrderActions fromJson(const JsonValue &value);
    bool can(const QString &name) const { return flags.value(name, false); }
    bool pay() const { return can(QStringLiteral("pay")); }
    bool reviewSellers() const { return can(QStringLiteral("review_sellers")); }
    bool operator==(const OrderActions &) const = default;
};

struct OrderCard {
    QString number;
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QDateTime> placedAt;
    Rial grandTotal;
    int itemsCount = 0;
    QList<ApiImage> previewImages;
    std::optional<QString> paymentStatus;
    std::optional<QString> paymentMethod;
    std::optional<QDateTime> paymentDeadline;
    OrderActions actions;

    static OrderCard fromJson(const JsonValue &object);
    bool isSnappPay() const { return paymentMethod == QStringLiteral("snapppay"); }
    bool isBankTransfer() const { return paymentMethod == QStringLiteral("bank_transfer"); }
    bool operator==(const OrderCard &) const = default;
};

struct OrderItem {
    qint64 id = 0;
    QString name;
    std::optional<ApiImage> image;
    std::optional<QString> variantLabel;
    int quantity = 1;
    Rial unitPrice;
    Rial total;
    std::optional<QString> vendorOrderNumber; // the parcel that carries the line
    int refundedQuantity = 0;
    bool returnable = false;
    std::optional<QString> productSlug;

    static OrderItem fromJson(const JsonValue &object);
    bool operator==(const OrderItem &) const = default;
};

struct Parcel {
    QString number;
    std::optional<SellerRef> seller;
    QString statusLabel;
    std::optional<QString> carrier;
    std::optional<QString> trackingCode;
    std::optional<QString> trackingUrl;
    std::optional<QString> trackingStatus;
    std::optional<QDateTime> shippedAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<QString> timeSlot; // trimmed; none when blank
    Rial codDue;
    // The pick-up point as sent (a label text or an object; null without one); the
    // checkout's pick-up point reader makes it a value.
    JsonValue pickup;
    OrderActions actions;

    static Parcel fromJson(const JsonValue &object);
    bool operator==(const Parcel &) const = default;
};

struct OrderPayment {
    QString gateway;
    QString driver;
    QString status;
    Rial amount;
    std::optional<QString> reference;
    std::optional<QDateTime> createdAt;

    static OrderPayment fromJson(const JsonValue &object);
    bool operator==(const OrderPayment &) const = default;
};

struct OrderHistory {
    QString status;
    QString label;
    std::optional<QString> note;
    std::optional<QDateTime> at;

    static OrderHistory fromJson(const JsonValue &object);
    bool operator==(const OrderHistory &) const = default;
};

struct OrderFile {
    qint64 id = 0;
    QString name;
    std::optional<int> downloadsLeft;

    static OrderFile fromJson(const JsonValue &object);
    bool operator==(const OrderFile &) const = default;
};

struct PendingSellerReview {
    qint64 sellerId = 0;
    QString shopName;

    static PendingSellerReview fromJson(const JsonValue &object);
    bool operator==(const PendingSellerReview &) const = default;
};

struct OrderDetail {
    OrderCard summary;
    QList<OrderItem> items;
    QList<Parcel> parcels;
    std::optional<Address> shippingAddress;
    Rial shippingTotal;
    Rial taxTotal;
    std::optional<QString> couponCode;
    Rial couponDiscount;
    Rial walletPaid;
    Rial payable;
    Rial codDue;
    QList<OrderPayment> payments;
    QList<OrderHistory> history;
    std::optional<QString> timeSlot; // not trimmed
    bool isGift = false;
    std::optional<QString> giftMessage;
    QList<OrderFile> files;
    int returnsCount = 0;
    int disputesCount = 0;
    QList<PendingSellerReview> pendingSellerReviews;
    std::optional<QString> note;
    // The bank-transfer instructions as sent (null unless an object); the checkout's
    // bank-transfer reader makes them a value.
    JsonValue bankTransfer;
    std::optional<QString> refundToType;
    std::optional<QString> refundToLabel;

    static OrderDetail fromJson(const JsonValue &object);

    // Paid by SnappPay: refunded to SnappPay credit, its payment method, or a
    // successful SnappPay payment.
    bool isSnappPay() const;
    // Money was taken: paid, part paid from the wallet, or a successful payment.
    bool hasPaidMoney() const;
    // Where a refund goes, in words.
    QString refundDestination() const;
    // "مبلغ پرداختی … بازمی‌گردد." when money was taken; none otherwise.
    std::optional<QString> refundNote() const;
    Rial itemsTotal() const;
    // The bank transfer still waits for the customer's payment.
    bool awaitsBankTransfer() const;
    bool operator==(const OrderDetail &) const = default;
};

// One answer of the orders list: a page of cards and the counts per status key.
struct OrdersPage {
    PagedList<OrderCard> page;
    QMap<QString, int> counts; // empty when the answer had none

    // The counts of the meta data's "counts" object (unreadable values are 0).
    static QMap<QString, int> countsOf(const JsonValue &meta);
};

Q_DECLARE_METATYPE(OrderCard)
Q_DECLARE_METATYPE(OrderDetail)
