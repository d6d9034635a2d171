#pragma once
// What the checkout endpoints answer with: the checkout's starting point, the
// server's price quote for the customer's choices, the payment methods on offer and
// the answer to placing the order. The server computes every price, method, slot and
// gateway; the client only reads these values. All are immutable.
#include "core/api/json.h"
#include "core/utils/rial.h"
#include "features/customer/account/address_models.h"
#include "features/customer/cart/cart_models.h"
#include "shared/payment/payment_models.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// A buy-now-pay-later offer attached to a gateway.
struct InstallmentOffer {
    bool available = true;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> message; // why the offer is not available

    // None unless the value is an object.
    static std::optional<InstallmentOffer> fromJson(const JsonValue &value);
    // The value as text, trimmed; none when that leaves nothing.
    static std::optional<QString> text(const JsonValue &value);
    bool operator==(const InstallmentOffer &) const = default;
};

// A payment method.
struct Gateway {
    qint64 id = 0;
    QString name;
    QString driver; // "cod", "bank_transfer", "offline", or an online service
    std::optional<QString> logo;
    bool isOnline = true;
    std::optional<QString> description;
    bool isInstallment = false;
    bool available = true;
    std::optional<QString> unavailableReason;
    std::optional<InstallmentOffer> installment;

    static Gateway fromJson(const JsonValue &object);
    bool isBankTransfer() const { return driver == u"bank_transfer" || driver == u"offline"; }
    bool isCod() const { return driver == u"cod"; }
    bool operator==(const Gateway &) const = default;
};

// Where a parcel can be collected.
struct PickupPoint {
    std::optional<QString> name;
    std::optional<QString> province;
    std::optional<QString> city;
    std::optional<QString> address;
    std::optional<QString> phone;
    QString label;

    // A non-empty text becomes a point labelled with it; an object gives a point when
    // its display is not empty; anything else gives none.
    static std::optional<PickupPoint> fromJson(const JsonValue &value);
    // The label, else name, province, city and address joined by "، " (never the phone).
    QString display() const;
    bool operator==(const PickupPoint &) const = default;
};

struct ShippingMethod {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    std::optional<PickupPoint> pickup;
    Rial cost;
    bool isFree = false;
    std::optional<qint64> minDays;
    std::optional<qint64> maxDays;
    bool needsTimeSlot = false;

    static ShippingMethod fromJson(const JsonValue &object);
    bool operator==(const ShippingMethod &) const = default;
};

// One part of the order (one seller's parcel).
struct QuoteGroup {
    QString key = QStringLiteral("store");
    QString label;
    std::optional<QString> shopName;
    qint64 itemsCount = 0;
    QList<ShippingMethod> methods;
    std::optional<qint64> selectedMethodId;
    bool physical = true;

    static QuoteGroup fromJson(const JsonValue &object);
    // The method the server chose or kept; none without a selection or such a method.
    std::optional<ShippingMethod> selected() const;
    // The label, else the shop's name, else the marketplace's name.
    QString displayLabel() const;
    bool operator==(const QuoteGroup &) const = default;
};

struct TimeSlot {
    QString value;
    QString label;
    bool selectable = true;
    bool full = false;
    std::optional<QString> note;

    static TimeSlot fromJson(const JsonValue &object);
    bool operator==(const TimeSlot &) const = default;
};

struct TimeSlotDay {
    QString dateJalali;
    QString weekday;
    QString label;
    QString sub;
    QList<TimeSlot> daySlots; // "slots"

    static TimeSlotDay fromJson(const JsonValue &object);
    bool operator==(const TimeSlotDay &) const = default;
};

// The delivery slots offered for one group's method.
struct TimeSlotGroup {
    QString key = QStringLiteral("store");
    QString label;
    std::optional<qint64> methodId;
    QList<TimeSlotDay> days;

    static TimeSlotGroup fromJson(const JsonValue &object);
    // Some day holds a selectable slot of that value.
    bool offers(const QString &value) const;
    bool operator==(const TimeSlotGroup &) const = default;
};

struct QuoteTotals {
    Rial shippingTotal;
    Rial taxTotal;
    Rial grandTotal;
    Rial walletApplicable;
    Rial payable;

    static QuoteTotals fromJson(const JsonValue &value);
    bool operator==(const QuoteTotals &) const = default;
};

// The server's price quote for the customer's current choices.
struct Quote {
    QList<QuoteGroup> groups;
    bool codAllowed = false;
    bool complete = false;
    QStringList missing;
    QuoteTotals totals;
    std::optional<QList<Gateway>> gateways;
    QList<TimeSlotGroup> timeSlotGroups;
    bool singleSlot = false; // the slots came as one list: placing sends one value

    static Quote fromJson(const JsonValue &object);
    int physicalParcels() const;
    bool operator==(const Quote &) const = default;
};

// What a checkout starts from.
struct CheckoutInfo {
    QList<Address> addresses;
    std::optional<qint64> defaultAddressId;
    QList<Gateway> gateways;
    std::optional<qint64> defaultGatewayId;
    Rial walletBalance;
    bool digitalOnly = false;
    Cart cart;
    QStringList invoiceTypes;

    static CheckoutInfo fromJson(const JsonValue &object);
    bool operator==(const CheckoutInfo &) const = default;
};

// Card-to-card transfer instructions of an order.
struct BankTransferInfo {
    std::optional<QString> instructions;
    bool awaiting = false;
    std::optional<QString> cardNumber;
    std::optional<QString> cardNumberDisplay;
    std::optional<QString> iban;
    std::optional<QString> ibanDisplay;
    std::optional<QString> accountHolder;
    std::optional<QString> bankName;
    Rial amount;
    std::optional<QDateTime> deadline;
    std::optional<QString> deadlineJalali;
    std::optional<QString> receiptNote;

    // None unless the value is an object; texts are trimmed, empty ones are none.
    static std::optional<BankTransferInfo> fromJson(const JsonValue &value);
    bool operator==(const BankTransferInfo &) const = default;
};

// The answer to placing an order.
struct PlaceResult {
    QString orderNumber;
    bool paymentRequired = false;
    std::optional<PayLink> pay;
    std::optional<BankTransferInfo> bankTransfer;

    static PlaceResult fromJson(const JsonValue &object);
    bool operator==(const PlaceResult &) const = default;
};

Q_DECLARE_METATYPE(PlaceResult)
