/*
 * Turns the server's order JSON into value types and answers a few questions about money on the
 * result. The whole-order reader fills its summary with the list card's reader from the same
 * object, then hands each nested array to the reader of its element type. Fields are copied out
 * once; the later questions use only those stored values, so they work on a default-built order
 * too. Optional fields keep "not sent" apart from a real value, and the refund wording relies on
 * that difference.
 */
#include "features/customer/account/models/order_models.h"

#include "features/customer/account/models/account_texts.h"

namespace {
// A value that is an object's "label" or a plain value, as text.
std::optional<QString> labelOrValue(const JsonValue &value)
{
    // Null is settled first, so a missing slot gives none. An object is read by its label alone:
    // one without a usable label is not replaced by its other content.
    if (value.is_null())
        return std::nullopt;
    if (value.is_object())
        return Json::stringOrNull(Json::at(value, "label"));
    return Json::stringOrNull(value);
}

// "name" of an object, else the value as text.
std::optional<QString> nameOrValue(const JsonValue &value)
{
    if (value.is_object())
        return Json::stringOrNull(Json::at(value, "name"));
    return Json::stringOrNull(value);
}

// Counts through the same element list that orderListOf walks, so the number equals the length a
// full read of that value would have.
int countObjects(const JsonValue &value)
{
    return int(Json::mapList(value).size());
}

// Keeps the order of the elements. The reader is a plain function pointer, which is why the static
// fromJson methods can be passed directly.
template <class T>
QList<T> orderListOf(const JsonValue &value, T (*read)(const JsonValue &))
{
    QList<T> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(read(element));
    return out;
}
} // namespace

OrderActions OrderActions::fromJson(const JsonValue &value)
{
    OrderActions a;
    if (!value.is_object())
        return a;
    // Every key is stored, including names no method here asks for, so can() works for new
    // actions. A key sent as false and a key left out both answer false in can(), yet the two flag
    // maps compare as different.
    for (auto it = value.begin(); it != value.end(); ++it)
        a.flags.insert(QString::fromStdString(it.key()), Json::boolean(it.value()));
    return a;
}

OrderCard OrderCard::fromJson(const JsonValue &object)
{
    OrderCard c;
    c.number = Json::string(Json::at(object, "number"));
    c.statusLabel = Json::string(Json::at(object, "status_label"));
    c.statusColor = Json::stringOrNull(Json::at(object, "status_color"));
    c.placedAt = Json::date(Json::at(object, "placed_at"));
    c.grandTotal = Rial::fromJson(Json::at(object, "grand_total"));
    c.itemsCount = int(Json::integer(Json::at(object, "items_count")));
    const JsonValue &preview = Json::at(object, "items_preview");
    // Elements that give no image are skipped, so the list may be shorter than the array sent.
    // Take the number of items from itemsCount, not from its length.
    if (preview.is_array())
        for (const JsonValue &element : preview)
            if (auto image = ApiImage::fromJson(element))
                c.previewImages.append(*image);
    c.paymentStatus = Json::stringOrNull(Json::at(object, "payment_status"));
    c.paymentMethod = Json::stringOrNull(Json::at(object, "payment_method"));
    c.paymentDeadline = Json::date(Json::at(object, "expires_at"));
    c.actions = OrderActions::fromJson(Json::at(object, "actions"));
    return c;
}

OrderItem OrderItem::fromJson(const JsonValue &object)
{
    OrderItem i;
    i.id = Json::integer(Json::at(object, "id"));
    i.name = Json::string(Json::at(object, "name"));
    i.image = ApiImage::fromJson(Json::at(object, "image"));
    i.variantLabel = Json::stringOrNull(Json::at(object, "variant_label"));
    // The fallback of 1 applies only when no number could be read; a quantity read as 0 stays 0.
    i.quantity = int(Json::intOrNull(Json::at(object, "qty")).value_or(1));
    i.unitPrice = Rial::fromJson(Json::at(object, "unit_price"));
    i.total = Rial::fromJson(Json::at(object, "total"));
    i.vendorOrderNumber = Json::stringOrNull(Json::at(object, "vendor_order_number"));
    i.refundedQuantity = int(Json::integer(Json::at(object, "refunded_qty")));
    i.returnable = Json::boolean(Json::at(object, "returnable"));
    i.productSlug = Json::stringOrNull(Json::either(object, "product_slug", "slug"));
    return i;
}

Parcel Parcel::fromJson(const JsonValue &object)
{
    Parcel p;
    p.number = Json::string(Json::at(object, "number"));
    p.seller = SellerRef::fromJson(Json::at(object, "seller"));
    p.statusLabel = Json::string(Json::at(object, "status_label"));
    p.carrier = nameOrValue(Json::at(object, "carrier"));
    p.trackingCode = Json::stringOrNull(Json::at(object, "tracking_code"));
    p.trackingUrl = Json::stringOrNull(Json::at(object, "tracking_url"));
    p.trackingStatus = Json::stringOrNull(Json::at(object, "tracking_status"));
    p.shippedAt = Json::date(Json::at(object, "shipped_at"));
    p.deliveredAt = Json::date(Json::at(object, "delivered_at"));
    // Blank text leaves the slot unset: "  " gives none, while " 9-12 " is stored as "9-12". A
    // caller can therefore test the optional alone before showing it.
    if (auto slot = labelOrValue(Json::at(object, "time_slot"))) {
        const QString trimmed = slot->trimmed();
        if (!trimmed.isEmpty())
            p.timeSlot = trimmed;
    }
    p.codDue = Rial::fromJson(Json::at(object, "cod_due"));
    p.pickup = Json::at(object, "pickup");
    p.actions = OrderActions::fromJson(Json::at(object, "actions"));
    return p;
}

OrderPayment OrderPayment::fromJson(const JsonValue &object)
{
    OrderPayment p;
    // The gateway is a plain string, so one that can't be read ends up empty rather than unset.
    p.gateway = nameOrValue(Json::at(object, "gateway")).value_or(QString());
    p.driver = Json::string(Json::at(object, "driver"));
    p.status = Json::string(Json::at(object, "status"));
    p.amount = Rial::fromJson(Json::at(object, "amount"));
    p.reference = Json::stringOrNull(Json::at(object, "ref_id"));
    p.createdAt = Json::date(Json::at(object, "created_at"));
    return p;
}

OrderHistory OrderHistory::fromJson(const JsonValue &object)
{
    OrderHistory h;
    h.status = Json::string(Json::at(object, "status"));
    h.label = Json::string(Json::at(object, "label"));
    h.note = Json::stringOrNull(Json::at(object, "note"));
    h.at = Json::date(Json::either(object, "at", "created_at"));
    return h;
}

OrderFile OrderFile::fromJson(const JsonValue &object)
{
    OrderFile f;
    f.id = Json::integer(Json::at(object, "id"));
    f.name = Json::string(Json::at(object, "name"));
    // Stays unset when no number was sent, which keeps that case distinct from 0 downloads left.
    if (auto left = Json::intOrNull(Json::at(object, "downloads_left")))
        f.downloadsLeft = int(*left);
    return f;
}

PendingSellerReview PendingSellerReview::fromJson(const JsonValue &object)
{
    PendingSellerReview r;
    r.sellerId = Json::integer(Json::at(object, "seller_id"));
    r.shopName = Json::string(Json::at(object, "shop_name"));
    return r;
}

OrderDetail OrderDetail::fromJson(const JsonValue &object)
{
    OrderDetail d;
    // The order's own object carries the card's keys, so number, status, grand total and actions
    // live in the summary and are not repeated as fields here.
    d.summary = OrderCard::fromJson(object);
    d.items = orderListOf<OrderItem>(Json::at(object, "items"), &OrderItem::fromJson);
    d.parcels = orderListOf<Parcel>(Json::at(object, "parcels"), &Parcel::fromJson);
    const JsonValue &address = Json::at(object, "shipping_address");
    // Without this check a missing address would become an Address with default content instead of
    // none.
    if (address.is_object())
        d.shippingAddress = Address::fromJson(address);
    d.shippingTotal = Rial::fromJson(Json::at(object, "shipping_total"));
    d.taxTotal = Rial::fromJson(Json::at(object, "tax_total"));
    const JsonValue &coupon = Json::at(object, "coupon");
    d.couponCode = Json::stringOrNull(Json::at(coupon, "code"));
    d.couponDiscount = Rial::fromJson(Json::at(coupon, "discount"));
    d.walletPaid = Rial::fromJson(Json::at(object, "wallet_paid"));
    d.payable = Rial::fromJson(Json::at(object, "payable"));
    d.codDue = Rial::fromJson(Json::at(object, "cod_due"));
    d.payments = orderListOf<OrderPayment>(Json::at(object, "payments"), &OrderPayment::fromJson);
    d.history = orderListOf<OrderHistory>(Json::at(object, "histories"), &OrderHistory::fromJson);
    d.timeSlot = labelOrValue(Json::at(object, "time_slot"));
    const JsonValue &gift = Json::at(object, "gift");
    d.isGift = Json::boolean(Json::at(gift, "is_gift"));
    d.giftMessage = Json::stringOrNull(Json::at(gift, "message"));
    d.files = orderListOf<OrderFile>(Json::at(object, "files"), &OrderFile::fromJson);
    d.returnsCount = countObjects(Json::at(object, "returns"));
    d.disputesCount = countObjects(Json::at(object, "disputes"));
    d.pendingSellerReviews = orderListOf<PendingSellerReview>(Json::at(object, "seller_reviews_pending"), &PendingSellerReview::fromJson);
    d.note = Json::stringOrNull(Json::at(object, "note"));
    const JsonValue &bank = Json::at(object, "bank_transfer");
    // Anything but an object leaves the field null, the state awaitsBankTransfer tests for.
    if (bank.is_object())
        d.bankTransfer = bank;
    const JsonValue &refund = Json::at(object, "refund_to");
    d.refundToType = Json::stringOrNull(Json::at(refund, "type"));
    d.refundToLabel = Json::stringOrNull(Json::at(refund, "label"));
    return d;
}

bool OrderDetail::isSnappPay() const
{
    // An unset optional never equals a string, so missing fields simply fall through to the
    // payments. The refund type or the chosen method is enough here, even when nothing has been
    // paid yet.
    if (refundToType == QStringLiteral("snapppay") || summary.isSnappPay())
        return true;
    for (const OrderPayment &p : payments)
        if (p.driver == u"snapppay" && p.status == u"success")
            return true;
    return false;
}

bool OrderDetail::hasPaidMoney() const
{
    // Any non-zero wallet part counts, even while the payment status is something other than
    // "paid".
    if (summary.paymentStatus == QStringLiteral("paid") || walletPaid.amount != 0)
        return true;
    for (const OrderPayment &p : payments)
        if (p.status == u"success")
            return true;
    return false;
}

QString OrderDetail::refundDestination() const
{
    // The server's label wins whenever it is set, even if it disagrees with the refund type. Only
    // without it is one of the two fixed texts chosen.
    if (refundToLabel)
        return *refundToLabel;
    return isSnappPay() ? AccountTexts::refundToSnappPay() : AccountTexts::refundToWallet();
}

std::optional<QString> OrderDetail::refundNote() const
{
    // The check comes first because refundDestination always returns some text, the wallet by
    // default, even for an order nobody has paid.
    if (!hasPaidMoney())
        return std::nullopt;
    return AccountTexts::refundNote(refundDestination());
}

Rial OrderDetail::itemsTotal() const
{
    // Sums the line totals as sent, without shipping, tax or coupon, and without taking off
    // refunded quantities. Lines of 200 and 50 give 250; an order with no lines gives 0.
    qint64 sum = 0;
    for (const OrderItem &i : items)
        sum += i.total.amount;
    return Rial(sum);
}

bool OrderDetail::awaitsBankTransfer() const
{
    // The object test runs first, so an order without instructions answers false before the flag
    // is looked up.
    return bankTransfer.is_object() && Json::boolean(Json::at(bankTransfer, "awaiting"));
}

QMap<QString, int> OrdersPage::countsOf(const JsonValue &meta)
{
    QMap<QString, int> counts;
    const JsonValue &value = Json::at(meta, "counts");
    if (!value.is_object())
        return counts;
    // Keys are kept exactly as sent, so a status the server left out has no entry, which differs
    // from an entry of 0.
    for (auto it = value.begin(); it != value.end(); ++it)
        counts.insert(QString::fromStdString(it.key()), int(Json::integer(it.value())));
    return counts;
}
