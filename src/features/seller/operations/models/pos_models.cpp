/*
 * Turns the server's point-of-sale answers into plain values and the typed delivery address back
 * into a request body. Each fromJson() reads its own keys and passes nested objects and lists to
 * the reader of the nested type, so a customer pulls in its addresses and those their province and
 * city. Defaults chosen while reading steer the later questions: the stock fields, for instance,
 * feed stockKnown(), on which the quantity limit and the warning both rest. Nothing here keeps
 * shared state.
 */
#include "features/seller/operations/models/pos_models.h"

#include "core/utils/persian.h"
#include "features/seller/operations/models/pos_texts.h"

#include <QStringList>
#include <algorithm>

namespace {
// Runs the given reader over the items Json::mapList yields, keeping their order, so the list
// fields differ only in the element reader they pass.
template <class T>
QList<T> posListOf(const JsonValue &value, T (*read)(const JsonValue &))
{
    QList<T> out;
    for (const JsonValue &item : Json::mapList(value))
        out.append(read(item));
    return out;
}
} // namespace

PosShippingMethod PosShippingMethod::fromJson(const JsonValue &json)
{
    PosShippingMethod m;
    m.id = Json::integer(Json::at(json, "id"));
    m.name = Json::string(Json::at(json, "name"));
    m.calcType = Json::string(Json::at(json, "calc_type"));
    m.calcTypeLabel = Json::string(Json::at(json, "calc_type_label"));
    m.isPickup = Json::boolean(Json::at(json, "is_pickup"));
    // Defaults to true while is_pickup defaults to false, so a method that says nothing of either
    // makes asksAddress() true and the address is asked for.
    m.needsAddress = Json::boolean(Json::at(json, "needs_address"), true);
    m.codAllowed = Json::boolean(Json::at(json, "cod_allowed"));
    m.storeMethod = Json::boolean(Json::at(json, "store_method"));
    m.deliveryEstimate = Json::stringOrNull(Json::at(json, "delivery_estimate"));
    m.baseCost = rialOf(json, "base_cost");
    return m;
}

PosPaymentKind PosPaymentKind::fromJson(const JsonValue &json)
{
    PosPaymentKind k;
    k.key = Json::string(Json::at(json, "key"));
    const JsonValue &label = Json::at(json, "label");
    // Only a null label gives way to the key, which is why the key is read first; an empty text
    // sent as the label is not replaced here.
    k.label = label.is_null() ? k.key : Json::string(label);
    k.sellerCollected = Json::boolean(Json::at(json, "seller_collected"), true);
    return k;
}

// The five known keys get fixed short texts even when the server sent a label of its own. Any
// other key shows its label, and as that falls back to the key while reading, an unknown "voucher"
// without a label shows as "voucher".
QString PosPaymentKind::shortLabel() const
{
    if (key == u"cash")
        return PosTexts::payCash();
    if (key == u"card")
        return PosTexts::payCard();
    if (key == u"transfer")
        return PosTexts::payTransfer();
    if (key == u"cod")
        return PosTexts::payCod();
    if (key == u"link")
        return PosTexts::payLink();
    return label;
}

PosOptions PosOptions::fromJson(const JsonValue &json)
{
    PosOptions o;
    o.payments = posListOf<PosPaymentKind>(Json::at(json, "payments"), &PosPaymentKind::fromJson);
    o.shippingMethods = posListOf<PosShippingMethod>(Json::at(json, "shipping_methods"), &PosShippingMethod::fromJson);
    o.usesStoreMethods = Json::boolean(Json::at(json, "uses_store_methods"));
    o.sellerCollectedNote = Json::stringOrNull(Json::at(json, "seller_collected_note"));
    o.customersNote = Json::stringOrNull(Json::at(json, "customers_note"));
    return o;
}

std::optional<PosShippingMethod> PosOptions::method(std::optional<qint64> id) const
{
    if (!id)
        return std::nullopt;
    // A linear search that hands back a copy, so the result stays valid after these options are
    // replaced.
    for (const PosShippingMethod &m : shippingMethods)
        if (m.id == *id)
            return m;
    return std::nullopt;
}

PosQuoteLine PosQuoteLine::fromJson(const JsonValue &json)
{
    PosQuoteLine l;
    l.name = Json::string(Json::at(json, "name"));
    l.variantLabel = Json::stringOrNull(Json::at(json, "variant_label"));
    l.qty = Json::integer(Json::at(json, "qty"), 1);
    l.total = rialOf(json, "total");
    return l;
}

// The amounts are taken as the server sent them; none is computed from the others or checked
// against the lines, so grandTotal is the server's word.
PosQuote PosQuote::fromJson(const JsonValue &json)
{
    PosQuote q;
    q.lines = posListOf<PosQuoteLine>(Json::at(json, "lines"), &PosQuoteLine::fromJson);
    // Looks inside "customer" without testing it first: when it is missing, the inner lookup finds
    // nothing and the flag stays false.
    q.customerIsNew = Json::boolean(Json::at(Json::at(json, "customer"), "is_new"));
    q.shippingMethodName = Json::stringOrNull(Json::at(Json::at(json, "shipping_method"), "name"));
    q.subtotal = rialOf(json, "subtotal");
    q.productDiscount = rialOf(json, "product_discount");
    q.manualDiscount = rialOf(json, "manual_discount");
    q.shippingTotal = rialOf(json, "shipping_total");
    q.taxTotal = rialOf(json, "tax_total");
    q.grandTotal = rialOf(json, "grand_total");
    return q;
}

std::optional<PosPaymentLink> PosPaymentLink::maybe(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    const std::optional<QString> url = Json::stringOrNull(Json::at(value, "pay_url"));
    if (!url)
        return std::nullopt;
    // Only the address decides whether there is a link; the expiry is read afterwards and plays no
    // part in that choice.
    return PosPaymentLink{*url, Json::date(Json::at(value, "expires_at"))};
}

PosOrderResult PosOrderResult::fromJson(const JsonValue &json)
{
    PosOrderResult r;
    const JsonValue &order = Json::at(json, "order");
    r.number = Json::string(Json::at(order, "number"));
    r.status = Json::string(Json::at(order, "status"));
    r.statusLabel = Json::string(Json::at(order, "status_label"));
    // With no value sent the order counts as collected by the seller, so awaitsOnlinePayment() is
    // false even for "pending_payment".
    r.sellerCollected = Json::boolean(Json::at(order, "seller_collected"), true);
    r.customerName = Json::stringOrNull(Json::at(Json::at(order, "customer"), "name"));
    // The amount is read only from a real object; without an order the total is a default Rial.
    r.grandTotal = order.is_object() ? rialOf(order, "grand_total") : Rial();
    r.vendorOrderNumber = Json::stringOrNull(Json::at(Json::at(json, "vendor_order"), "number"));
    // The link and its error are read independently of each other, so a caller has to allow for
    // both being absent.
    r.paymentLink = PosPaymentLink::maybe(Json::at(json, "payment_link"));
    r.paymentLinkError = Json::stringOrNull(Json::at(json, "payment_link_error"));
    return r;
}

PosAddress PosAddress::fromJson(const JsonValue &json)
{
    PosAddress a;
    a.id = Json::integer(Json::at(json, "id"));
    a.title = Json::stringOrNull(Json::at(json, "title"));
    a.receiverName = Json::stringOrNull(Json::at(json, "receiver_name"));
    a.province = OpsNamedRef::maybe(Json::at(json, "province"));
    a.city = OpsNamedRef::maybe(Json::at(json, "city"));
    a.address = Json::string(Json::at(json, "address"));
    a.isDefault = Json::boolean(Json::at(json, "is_default"));
    return a;
}

QString PosAddress::oneLine() const
{
    // Gathering the parts first and joining them last keeps separators strictly between parts:
    // with a province and an address but no city there is one separator, and with nothing to show
    // the result is an empty text.
    QStringList parts;
    if (province && !province->name.isEmpty())
        parts << province->name;
    if (city && !city->name.isEmpty())
        parts << city->name;
    if (!address.isEmpty())
        parts << address;
    return parts.join(PosTexts::addressJoin());
}

PosCustomer PosCustomer::fromJson(const JsonValue &json)
{
    PosCustomer c;
    c.id = Json::integer(Json::at(json, "id"));
    c.name = Json::string(Json::at(json, "name"));
    c.mobile = Json::stringOrNull(Json::at(json, "mobile"));
    c.ordersWithShop = Json::integer(Json::at(json, "orders_with_shop"));
    c.addresses = posListOf<PosAddress>(Json::at(json, "addresses"), &PosAddress::fromJson);
    return c;
}

PosVariant PosVariant::fromJson(const JsonValue &json)
{
    PosVariant v;
    v.id = Json::integer(Json::at(json, "id"));
    // The key is chosen by presence, not by value: a "product_name" that is there but null is
    // still the one read, and "name" is not consulted.
    const bool hasProductName = json.is_object() && json.contains("product_name");
    v.productName = Json::string(Json::at(json, hasProductName ? "product_name" : "name"));
    v.variantLabel = Json::stringOrNull(Json::at(json, "variant_label"));
    v.image = ApiImage::fromJson(Json::at(json, "image"));
    v.price = rialOf(json, "price");
    v.promotionName = Json::stringOrNull(Json::at(Json::at(json, "promotion"), "name"));
    // Tracking defaults to true, but a missing "stock" stays none rather than 0. stockKnown() is
    // then false, so the variant is neither capped by stock nor warned about.
    v.tracksStock = Json::boolean(Json::at(json, "track_stock"), true);
    v.stock = Json::intOrNull(Json::at(json, "stock"));
    v.allowsBackorder = Json::boolean(Json::at(json, "allow_backorder"));
    v.purchasable = Json::boolean(Json::at(json, "purchasable"), true);
    return v;
}

QString PosVariant::title() const
{
    if (variantLabel && !variantLabel->isEmpty())
        return productName + PosTexts::titleDash() + *variantLabel;
    return productName;
}

qint64 PosVariant::maxQuantity() const
{
    // A known stock of 7 without backorder gives 7. A stock of 0 gives 1, so the upper limit never
    // drops below a single piece, though overStock(1) still reports that piece as too many. With
    // backorder, or with the stock unknown, the limit is 10000.
    if (stockKnown() && !allowsBackorder)
        return std::max<qint64>(1, *stock);
    return 10000;
}

std::optional<QString> PosVariant::stockWarning(qint64 quantity) const
{
    if (!stockKnown())
        return std::nullopt;
    // The order of the tests matters, since a stock of 0 would also pass the two below. For a
    // stock of 2, a quantity of 5 gives "only 2 in stock" and a quantity of 1 gives "few left"; a
    // stock of 5 with a quantity of 1 gives no warning. Backorder changes only the wording of the
    // first case.
    if (*stock < 1)
        return allowsBackorder ? PosTexts::outOfStockBackorder() : PosTexts::outOfStock();
    if (*stock < quantity)
        return PosTexts::onlyInStock(*stock);
    if (*stock <= 3)
        return PosTexts::fewLeft(*stock);
    return std::nullopt;
}

bool PosAddressDraft::isComplete() const
{
    // The ids are tested for being set, not for their value. The receiver and the postal code are
    // not needed for completeness.
    return provinceId && cityId && !addressText.trimmed().isEmpty();
}

// Does not call isComplete() itself: an unfinished draft still gives a body, with null for a
// missing province or city.
JsonValue PosAddressDraft::toJson() const
{
    JsonValue out = JsonValue::object();
    // Both arms are wrapped in JsonValue because a number and nullptr have no common type for the
    // conditional operator.
    out["province_id"] = provinceId ? JsonValue(*provinceId) : JsonValue(nullptr);
    out["city_id"] = cityId ? JsonValue(*cityId) : JsonValue(nullptr);
    out["address"] = addressText.trimmed().toStdString();
    const QString receiver = receiverName.trimmed();
    out["receiver_name"] = receiver.isEmpty() ? JsonValue(nullptr) : JsonValue(receiver.toStdString());
    // Emptiness is judged after normalising and trimming, so a field holding only spaces is not
    // sent as a text.
    const QString mobile = Persian::normaliseMobile(receiverMobile).trimmed();
    out["receiver_mobile"] = mobile.isEmpty() ? JsonValue(nullptr) : JsonValue(mobile.toStdString());
    // Separators typed into the code are dropped, so "12345-67890" goes out as "1234567890", and a
    // text without digits becomes null.
    const QString postal = Persian::digitsOnly(postalCode);
    out["postal_code"] = postal.isEmpty() ? JsonValue(nullptr) : JsonValue(postal.toStdString());
    out["save"] = save;
    // Tests that both are set, not that they are non-zero, so a coordinate of 0.0 is still sent
    // while half a pair is left out.
    if (lat && lng) {
        out["lat"] = *lat;
        out["lng"] = *lng;
    }
    return out;
}
