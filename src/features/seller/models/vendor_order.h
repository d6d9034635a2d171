#pragma once
// The shop's share of a customer's order: the parcel this shop accepts, packs, ships
// and hands over, with its items, its money split, its deadlines, the receiver's
// delivery data, what the seller may do with it now and the carriers it may be
// shipped with. Read from the server's JSON with the tolerant readers: a missing or
// mistyped key takes its default and never fails the whole order.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct VendorOrderItem {
    QString name;
    std::optional<QString> variantLabel;
    std::optional<QString> sku;
    std::optional<ApiImage> image;
    qint64 quantity = 1;
    Rial unitPrice;
    Rial total;
    Rial commissionAmount;
    Rial sellerAmount;

    static VendorOrderItem fromJson(const JsonValue &json);
    bool operator==(const VendorOrderItem &other) const;
};

struct VendorCustomer {
    std::optional<QString> receiverName;
    std::optional<QString> receiverMobile;
    bool digital = false;
    std::optional<QString> province;
    std::optional<QString> city;
    std::optional<QString> address;
    std::optional<QString> plaque;
    std::optional<QString> unit;
    std::optional<QString> postalCode;
    std::optional<QString> note;

    static VendorCustomer fromJson(const JsonValue &json);
    // Province, city (unless it repeats the province), address, "پلاک …" and "واحد …",
    // joined by "، "; the postal code is not part of it.
    QString fullAddress() const;
    bool operator==(const VendorCustomer &) const = default;
};

// What the seller may do with the order now. A missing flag is false, except the
// two documents, which are offered unless the server says otherwise.
struct VendorOrderActions {
    bool accept = false;
    bool reject = false;
    bool ship = false;
    bool deliver = false;
    bool packingSlip = true;
    bool invoice = true;
    bool archive = false;
    bool unarchive = false;

    // Anything but an object gives the default set.
    static VendorOrderActions fromJson(const JsonValue &json);
    bool anyOrderAction() const { return accept || reject || ship || deliver; }
    bool operator==(const VendorOrderActions &) const = default;
};

struct ShipCarrier {
    QString code;
    QString name;
    bool trackingRequired = true;

    static ShipCarrier fromJson(const JsonValue &json);
    // A list of objects, or an object of code -> name, in the server's order; anything
    // else gives an empty list.
    static QList<ShipCarrier> listFromJson(const JsonValue &json);
    // The carriers offered when the order names none: post, tipax, the shop's courier, other.
    static QList<ShipCarrier> defaults();
    bool operator==(const ShipCarrier &) const = default;
};

// The colour word of a status: "warning", "info", "blue", "success", "danger" or "gray".
QString vendorStatusColor(const QString &status);

struct VendorOrder {
    QString number;
    std::optional<QString> orderNumber;
    QString status;
    QString statusLabel;
    QString statusColor;
    bool isPaid = false;
    std::optional<QString> fulfilmentMode;
    bool isLate = false;
    Rial itemsTotal;
    Rial discountTotal;
    Rial shippingTotal;
    Rial commissionTotal;
    Rial sellerAmountTotal;
    Rial refundedTotal;
    std::optional<QString> shippingMethod;
    std::optional<QString> carrier;
    std::optional<QString> carrierLabel;
    std::optional<QString> trackingCode;
    std::optional<QString> trackingUrl;
    std::optional<QDateTime> acceptBy;
    std::optional<QDateTime> shipBy;
    std::optional<QDateTime> acceptedAt;
    std::optional<QDateTime> shippedAt;
    std::optional<QDateTime> deliveredAt;
    std::optional<QDateTime> cancelledAt;
    std::optional<QDateTime> createdAt;
    std::optional<QString> cancelReason;
    QList<VendorOrderItem> items;
    qint64 itemsCount = 0;
    std::optional<VendorCustomer> customer;
    std::optional<QString> customerName;
    std::optional<QString> timeSlot;
    VendorOrderActions actions;
    QList<ShipCarrier> carriers;
    std::optional<QString> note;
    bool sellerArchived = false;
    std::optional<QDateTime> sellerArchivedAt;
    bool isCod = false;
    Rial codDue;
    bool sellerCollectsCod = false;

    static VendorOrder fromJson(const JsonValue &json);

    bool awaitingAcceptance() const { return status == u"awaiting_acceptance"; }
    bool isProcessing() const { return status == u"processing"; }
    // The deadline running now: accept-by (else ship-by) while awaiting acceptance,
    // ship-by while processing, none otherwise.
    std::optional<QDateTime> activeDeadline() const;
    // "مهلت پذیرش" while awaiting acceptance with an accept-by instant, else "مهلت ارسال".
    QString deadlineLabel() const;
    // Cash on delivery with something left to collect.
    bool collectsCash() const { return isCod && codDue.amount > 0; }
    VendorOrder withCarriers(QList<ShipCarrier> list) const;

    bool operator==(const VendorOrder &other) const;
};
