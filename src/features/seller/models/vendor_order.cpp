/*
 * Reads an order with its items, receiver, permitted actions and carriers from the server's JSON,
 * and derives the delivery address, the status colour and the running deadline.
 * VendorOrder::fromJson is the entry and hands the nested parts to the readers of their own types.
 * Optional texts pass through one helper, so an empty string and a missing key look the same
 * afterwards. Some fields fall back on others read earlier, so the order of the statements
 * matters. The results are plain values; no state of an order is kept between calls.
 */
#include "features/seller/models/vendor_order.h"

#include "features/seller/orders/vendor_order_texts.h"

namespace {
// Gives a reference either to the argument or to a static empty object, so the readers can look up
// keys without checking the shape first and without copying the answer.
const JsonValue &objectOr(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    return json.is_object() ? json : empty;
}

// Absent, null or empty gives none.
std::optional<QString> optText(const JsonValue &value)
{
    const auto text = Json::stringOrNull(value);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// Every amount in this file is read through here, so a change in how money is parsed needs one
// edit.
Rial money(const JsonValue &value)
{
    return Rial::fromJson(value);
}
} // namespace

VendorOrderItem VendorOrderItem::fromJson(const JsonValue &json)
{
    const JsonValue &j = objectOr(json);
    VendorOrderItem item;
    item.name = Json::string(Json::at(j, "name"));
    item.variantLabel = optText(Json::at(j, "variant_label"));
    item.sku = optText(Json::at(j, "sku"));
    item.image = ApiImage::fromJson(Json::at(j, "image"));
    // A line without a quantity counts as one piece, which also feeds the sum used for itemsCount.
    // The amounts below are taken as sent; total is not worked out from unit price and quantity.
    item.quantity = Json::integer(Json::at(j, "quantity"), 1);
    item.unitPrice = money(Json::at(j, "unit_price"));
    item.total = money(Json::at(j, "total"));
    item.commissionAmount = money(Json::at(j, "commission_amount"));
    item.sellerAmount = money(Json::at(j, "seller_amount"));
    return item;
}

// Written out by hand, so a new field has to be added here too, or two items differing only in it
// would compare equal.
bool VendorOrderItem::operator==(const VendorOrderItem &o) const
{
    return name == o.name && variantLabel == o.variantLabel && sku == o.sku && image == o.image
        && quantity == o.quantity && unitPrice == o.unitPrice && total == o.total
        && commissionAmount == o.commissionAmount && sellerAmount == o.sellerAmount;
}

VendorCustomer VendorCustomer::fromJson(const JsonValue &json)
{
    const JsonValue &j = objectOr(json);
    VendorCustomer c;
    c.receiverName = optText(Json::at(j, "receiver_name"));
    c.receiverMobile = optText(Json::at(j, "receiver_mobile"));
    c.digital = Json::boolean(Json::at(j, "digital"));
    c.province = optText(Json::at(j, "province"));
    c.city = optText(Json::at(j, "city"));
    c.address = optText(Json::at(j, "address"));
    c.plaque = optText(Json::at(j, "plaque"));
    c.unit = optText(Json::at(j, "unit"));
    c.postalCode = optText(Json::at(j, "postal_code"));
    c.note = optText(Json::at(j, "note"));
    return c;
}

// Skips the parts that are not set, so separators stand only between present ones, and no parts
// give an empty string. It tests presence, not emptiness: fromJson turns empty texts into none,
// and a customer filled in another way must do the same to avoid blank segments.
QString VendorCustomer::fullAddress() const
{
    QStringList parts;
    if (province)
        parts << *province;
    // Compares the optionals themselves: a city equal to its province is left out, while a city
    // without a province differs from none and is added.
    if (city && city != province)
        parts << *city;
    if (address)
        parts << *address;
    if (plaque)
        parts << VendorOrderTexts::plaquePrefix() + *plaque;
    if (unit)
        parts << VendorOrderTexts::unitPrefix() + *unit;
    return parts.join(QStringLiteral("، "));
}

VendorOrderActions VendorOrderActions::fromJson(const JsonValue &json)
{
    VendorOrderActions a;
    // Returns the initial values of the struct. The defaults passed for the two documents below
    // must agree with those, or a missing "actions" object and an empty one would give different
    // sets.
    if (!json.is_object())
        return a;
    a.accept = Json::boolean(Json::at(json, "accept"));
    a.reject = Json::boolean(Json::at(json, "reject"));
    a.ship = Json::boolean(Json::at(json, "ship"));
    a.deliver = Json::boolean(Json::at(json, "deliver"));
    a.packingSlip = Json::boolean(Json::at(json, "packing_slip"), true);
    a.invoice = Json::boolean(Json::at(json, "invoice"), true);
    a.archive = Json::boolean(Json::at(json, "archive"));
    a.unarchive = Json::boolean(Json::at(json, "unarchive"));
    return a;
}

namespace {
// An unknown or empty code asks for a tracking code; just these two are exempt.
bool trackingByDefault(const QString &code)
{
    return code != u"courier" && code != u"other";
}
} // namespace

ShipCarrier ShipCarrier::fromJson(const JsonValue &json)
{
    const JsonValue &j = objectOr(json);
    ShipCarrier c;
    c.code = Json::string(Json::either(j, "code", "key"));
    // The code doubles as the default name, so it has to be read first.
    c.name = Json::string(Json::either(j, "name", "label"), c.code);
    const JsonValue &required = Json::at(j, "tracking_required");
    // A flag the server sent wins over the rule by code. Without one, "courier" gives false and
    // "post" gives true.
    c.trackingRequired = required.is_null() ? trackingByDefault(c.code) : Json::boolean(required, true);
    return c;
}

QList<ShipCarrier> ShipCarrier::listFromJson(const JsonValue &json)
{
    QList<ShipCarrier> out;
    // Entries of the list that are not objects are skipped, so the result can be shorter than the
    // list sent.
    if (json.is_array()) {
        for (const JsonValue &entry : json)
            if (entry.is_object())
                out.append(fromJson(entry));
    } else if (json.is_object()) {
        // In this form the key is the code and the value the name: {"courier": null} gives code
        // and name "courier" with no tracking needed. There is no place for a tracking flag here,
        // so the code alone decides it.
        for (auto it = json.begin(); it != json.end(); ++it) {
            ShipCarrier c;
            c.code = QString::fromStdString(it.key());
            c.name = it.value().is_null() ? c.code : Json::textOf(it.value());
            c.trackingRequired = trackingByDefault(c.code);
            out.append(c);
        }
    }
    return out;
}

// The braces fill code, name and trackingRequired in the order they are declared. The flags repeat
// what trackingByDefault gives for these codes, so keep the two in step. VendorOrder::fromJson
// does not use this list; an order without carriers keeps an empty one.
QList<ShipCarrier> ShipCarrier::defaults()
{
    using T = VendorOrderTexts;
    return {{QStringLiteral("post"), T::carrierPost(), true},
            {QStringLiteral("tipax"), T::carrierTipax(), true},
            {QStringLiteral("courier"), T::carrierCourier(), false},
            {QStringLiteral("other"), T::carrierOther(), false}};
}

// A status not listed here, an empty one included, gives "gray".
QString vendorStatusColor(const QString &status)
{
    if (status == u"awaiting_acceptance")
        return QStringLiteral("warning");
    if (status == u"processing")
        return QStringLiteral("info");
    if (status == u"shipped")
        return QStringLiteral("blue");
    if (status == u"delivered" || status == u"completed")
        return QStringLiteral("success");
    if (status == u"cancelled")
        return QStringLiteral("danger");
    return QStringLiteral("gray");
}

VendorOrder VendorOrder::fromJson(const JsonValue &json)
{
    const JsonValue &j = objectOr(json);
    VendorOrder o;
    o.number = Json::string(Json::at(j, "number"));
    o.orderNumber = optText(Json::at(j, "order_number"));
    o.status = Json::string(Json::at(j, "status"));
    // The raw status stands in for a missing label, and the next line picks the colour from it, so
    // status must be set before both.
    o.statusLabel = Json::string(Json::at(j, "status_label"), o.status);
    // An empty colour counts as missing. A colour the server did send is kept unchecked, so it
    // need not be one of the words vendorStatusColor gives.
    o.statusColor = optText(Json::at(j, "status_color")).value_or(vendorStatusColor(o.status));
    o.isPaid = Json::boolean(Json::at(j, "is_paid"));
    o.fulfilmentMode = optText(Json::at(j, "fulfilment_mode"));
    o.isLate = Json::boolean(Json::at(j, "is_late"));
    o.itemsTotal = money(Json::at(j, "items_total"));
    o.discountTotal = money(Json::at(j, "discount_total"));
    o.shippingTotal = money(Json::at(j, "shipping_total"));
    o.commissionTotal = money(Json::at(j, "commission_total"));
    o.sellerAmountTotal = money(Json::at(j, "seller_amount_total"));
    o.refundedTotal = money(Json::at(j, "refunded_total"));
    o.shippingMethod = optText(Json::at(j, "shipping_method"));
    o.carrier = optText(Json::at(j, "carrier"));
    o.carrierLabel = optText(Json::at(j, "carrier_label"));
    o.trackingCode = optText(Json::at(j, "tracking_code"));
    o.trackingUrl = optText(Json::at(j, "tracking_url"));
    o.acceptBy = Json::date(Json::at(j, "accept_by"));
    o.shipBy = Json::date(Json::at(j, "ship_by"));
    o.acceptedAt = Json::date(Json::at(j, "accepted_at"));
    o.shippedAt = Json::date(Json::at(j, "shipped_at"));
    o.deliveredAt = Json::date(Json::at(j, "delivered_at"));
    o.cancelledAt = Json::date(Json::at(j, "cancelled_at"));
    o.createdAt = Json::date(Json::at(j, "created_at"));
    o.cancelReason = optText(Json::at(j, "cancel_reason"));
    // Read in place: the items are not copied out of the answer first.
    if (const JsonValue &items = Json::at(j, "items"); items.is_array()) {
        o.items.reserve(qsizetype(items.size()));
        for (const JsonValue &item : items)
            if (item.is_object())
                o.items.append(VendorOrderItem::fromJson(item));
    }
    // Adds up pieces, not lines: quantities 2 and 3 give 5. The sum is used only when
    // "items_count" yields no number, and is 0 when there are no items.
    qint64 pieces = 0;
    for (const VendorOrderItem &item : std::as_const(o.items))
        pieces += item.quantity;
    o.itemsCount = Json::intOrNull(Json::at(j, "items_count")).value_or(pieces);
    // Anything but an object leaves the customer unset, which keeps "no customer data" apart from
    // a customer whose fields are all empty.
    if (Json::at(j, "customer").is_object())
        o.customer = VendorCustomer::fromJson(Json::at(j, "customer"));
    o.customerName = optText(Json::at(j, "customer_name"));
    // Must follow the reading of the customer, whose receiver name fills in for a missing or empty
    // "customer_name".
    if (!o.customerName && o.customer)
        o.customerName = o.customer->receiverName;
    o.timeSlot = optText(Json::at(j, "time_slot"));
    o.actions = VendorOrderActions::fromJson(Json::at(j, "actions"));
    o.carriers = ShipCarrier::listFromJson(Json::at(j, "carriers"));
    o.note = optText(Json::either(j, "note", "seller_note"));
    o.sellerArchivedAt = Json::date(Json::at(j, "seller_archived_at"));
    // Without an explicit flag, a non-null archive date marks the order as archived. The raw value
    // is tested, not the parsed date, so a date that cannot be parsed still counts. An explicit
    // false wins over the date.
    o.sellerArchived = Json::boolean(Json::at(j, "seller_archived"), !Json::at(j, "seller_archived_at").is_null());
    o.isCod = Json::boolean(Json::at(j, "is_cod"));
    o.codDue = money(Json::at(j, "cod_due"));
    o.sellerCollectsCod = Json::boolean(Json::at(j, "seller_collects_cod"));
    return o;
}

// The result can be none even in the two running states, when the dates concerned were not sent.
std::optional<QDateTime> VendorOrder::activeDeadline() const
{
    if (awaitingAcceptance())
        return acceptBy ? acceptBy : shipBy;
    if (isProcessing())
        return shipBy;
    return std::nullopt;
}

// Tests the same condition as activeDeadline, so text and date speak of the same deadline: an
// order awaiting acceptance with only a ship-by date gets the ship text. Other statuses get that
// text too, though activeDeadline has no date for them.
QString VendorOrder::deadlineLabel() const
{
    return awaitingAcceptance() && acceptBy ? VendorOrderTexts::acceptDeadline() : VendorOrderTexts::shipDeadline();
}

// Replaces the whole list rather than merging into it; this order stays unchanged.
VendorOrder VendorOrder::withCarriers(QList<ShipCarrier> list) const
{
    VendorOrder copy = *this;
    copy.carriers = std::move(list);
    return copy;
}

// Covers each field by hand. A field added to the struct must be added here as well, or a change
// in it alone goes unnoticed by comparisons.
bool VendorOrder::operator==(const VendorOrder &o) const
{
    return number == o.number && orderNumber == o.orderNumber && status == o.status && statusLabel == o.statusLabel
        && statusColor == o.statusColor && isPaid == o.isPaid && fulfilmentMode == o.fulfilmentMode
        && isLate == o.isLate && itemsTotal == o.itemsTotal && discountTotal == o.discountTotal
        && shippingTotal == o.shippingTotal && commissionTotal == o.commissionTotal
        && sellerAmountTotal == o.sellerAmountTotal && refundedTotal == o.refundedTotal
        && shippingMethod == o.shippingMethod && carrier == o.carrier && carrierLabel == o.carrierLabel
        && trackingCode == o.trackingCode && trackingUrl == o.trackingUrl && acceptBy == o.acceptBy
        && shipBy == o.shipBy && acceptedAt == o.acceptedAt && shippedAt == o.shippedAt
        && deliveredAt == o.deliveredAt && cancelledAt == o.cancelledAt && createdAt == o.createdAt
        && cancelReason == o.cancelReason && items == o.items && itemsCount == o.itemsCount
        && customer == o.customer && customerName == o.customerName && timeSlot == o.timeSlot
        && actions == o.actions && carriers == o.carriers && note == o.note && sellerArchived == o.sellerArchived
        && sellerArchivedAt == o.sellerArchivedAt && isCod == o.isCod && codDue == o.codDue
        && sellerCollectsCod == o.sellerCollectsCod;
}
