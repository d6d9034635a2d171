/*
 * Turns the JSON answers of the checkout into value structs, from the outside in: CheckoutInfo,
 * Quote and PlaceResult read their own keys and hand nested objects and lists to the fromJson of
 * the inner types. Parsing keeps no state between calls. The order of reads matters where one
 * field supplies another's default: Gateway needs its instalment offer first, TimeSlot its full
 * flag, and Quote its groups before its time slots. The remaining methods are lookups over the
 * parsed values, and the parser itself uses some of them.
 */
#include "features/customer/checkout/checkout_models.h"

namespace {
// Fits types whose fromJson returns the type itself. One that returns an optional, such as
// PickupPoint, has to be read on its own, because append needs a real value.
template <class T>
QList<T> listOf(const JsonValue &value)
{
    QList<T> out;
    for (const JsonValue &element : Json::mapList(value))
        out.append(T::fromJson(element));
    return out;
}

// Amounts in this file are read through here, so costs, totals and balances share one parsing
// rule, that of Rial::parseInt.
Rial money(const JsonValue &object, const char *key)
{
    return Rial(Rial::parseInt(Json::at(object, key)));
}

// Read as text and trimmed; none when empty.
std::optional<QString> trimmedText(const JsonValue &value)
{
    const std::optional<QString> text = Json::stringOrNull(value);
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}
} // namespace

// ---------------------------------------------------------------- gateways

std::optional<QString> InstallmentOffer::text(const JsonValue &value)
{
    return trimmedText(value);
}

std::optional<InstallmentOffer> InstallmentOffer::fromJson(const JsonValue &value)
{
    // Gateway::fromJson takes the mere presence of an offer as its default for isInstallment, so
    // returning an empty offer here would turn ordinary gateways into instalment ones.
    if (!value.is_object())
        return std::nullopt;
    InstallmentOffer o;
    o.available = Json::boolean(Json::at(value, "available"), true);
    o.title = text(Json::at(value, "title"));
    o.description = text(Json::at(value, "description"));
    o.message = text(Json::at(value, "message"));
    return o;
}

Gateway Gateway::fromJson(const JsonValue &object)
{
    Gateway g;
    // Read before the rest because three later fields fall back on it. With an offer of available
    // false and message "x", and none of the gateway's own keys given, the gateway ends up with
    // isInstallment true, available false and unavailableReason "x".
    g.installment = InstallmentOffer::fromJson(Json::at(object, "installment"));
    g.id = Json::integer(Json::at(object, "id"));
    g.name = Json::string(Json::at(object, "name"));
    g.driver = Json::string(Json::at(object, "driver"));
    const JsonValue &logo = Json::at(object, "logo");
    // The logo may be an object holding a "url" or the value itself.
    g.logo = Json::stringOrNull(logo.is_object() ? Json::at(logo, "url") : logo);
    g.isOnline = Json::boolean(Json::at(object, "is_online"), true);
    g.description = Json::stringOrNull(Json::at(object, "description"));
    g.isInstallment = Json::boolean(Json::at(object, "is_installment"), g.installment.has_value());
    // The gateway's own flag wins over the offer's; without either, the gateway counts as
    // available.
    g.available = Json::boolean(Json::at(object, "available"), g.installment ? g.installment->available : true);
    g.unavailableReason = trimmedText(Json::at(object, "unavailable_reason"));
    // The offer's message only fills a gap. Availability is not checked here, so a reason can be
    // set on an available gateway; decide by the available flag, not by the reason.
    if (!g.unavailableReason && g.installment)
        g.unavailableReason = g.installment->message;
    return g;
}

// ---------------------------------------------------------------- shipping

std::optional<PickupPoint> PickupPoint::fromJson(const JsonValue &value)
{
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        PickupPoint p;
        p.label = text;
        return p;
    }
    if (!value.is_object())
        return std::nullopt;
    PickupPoint p;
    p.name = Json::stringOrNull(Json::at(value, "name"));
    p.province = Json::stringOrNull(Json::at(value, "province"));
    p.city = Json::stringOrNull(Json::at(value, "city"));
    p.address = Json::stringOrNull(Json::at(value, "address"));
    p.phone = Json::stringOrNull(Json::at(value, "phone"));
    p.label = Json::string(Json::at(value, "label"));
    // display() leaves out the phone, so a point with a phone but no label, name or place is
    // dropped as having nothing to show.
    if (p.display().isEmpty())
        return std::nullopt;
    return p;
}

QString PickupPoint::display() const
{
    if (!label.isEmpty())
        return label;
    QStringList parts;
    // Pointers to the optionals let one loop test and join them without copying. Unset and empty
    // parts are skipped, so name "A" and city "B" alone give "A، B" with no stray separator.
    for (const auto *part : {&name, &province, &city, &address})
        if (*part && !(*part)->isEmpty())
            parts << **part;
    return parts.join(QStringLiteral("، "));
}

ShippingMethod ShippingMethod::fromJson(const JsonValue &object)
{
    ShippingMethod m;
    m.id = Json::integer(Json::at(object, "id"));
    m.name = Json::string(Json::at(object, "name"));
    m.description = Json::stringOrNull(Json::at(object, "description"));
    m.pickup = PickupPoint::fromJson(Json::at(object, "pickup"));
    m.cost = money(object, "cost");
    // Taken from the answer, not derived from the cost: a cost of zero does not set it.
    m.isFree = Json::boolean(Json::at(object, "is_free"));
    m.minDays = Json::intOrNull(Json::at(object, "min_days"));
    m.maxDays = Json::intOrNull(Json::at(object, "max_days"));
    m.needsTimeSlot = Json::boolean(Json::at(object, "needs_time_slot"));
    return m;
}

QuoteGroup QuoteGroup::fromJson(const JsonValue &object)
{
    QuoteGroup g;
    const JsonValue &key = Json::at(object, "key");
    // TimeSlotGroup::fromJson uses the same fallback, so a parcel and its slots still match by key
    // when neither carries one. Change both together.
    g.key = key.is_null() ? QStringLiteral("store") : Json::string(key);
    g.label = Json::string(Json::at(object, "label"));
    const JsonValue &seller = Json::at(object, "seller");
    if (seller.is_object())
        g.shopName = Json::stringOrNull(Json::at(seller, "shop_name"));
    g.itemsCount = Json::integer(Json::at(object, "items_count"));
    g.methods = listOf<ShippingMethod>(Json::at(object, "methods"));
    g.selectedMethodId = Json::intOrNull(Json::at(object, "selected_method_id"));
    g.physical = Json::boolean(Json::at(object, "physical"), true);
    return g;
}

std::optional<ShippingMethod> QuoteGroup::selected() const
{
    if (!selectedMethodId)
        return std::nullopt;
    // The selected id is not checked against the list while parsing, so it can name a method that
    // isn't there: id 7 with methods 3 and 5 gives none. If ids repeat, the first match is
    // returned, as a copy.
    for (const ShippingMethod &m : methods)
        if (m.id == *selectedMethodId)
            return m;
    return std::nullopt;
}

QString QuoteGroup::displayLabel() const
{
    if (!label.isEmpty())
        return label;
    if (shopName)
        return *shopName;
    return QStringLiteral("کلوارو");
}

// ---------------------------------------------------------------- time slots

TimeSlot TimeSlot::fromJson(const JsonValue &object)
{
    TimeSlot s;
    s.value = Json::string(Json::at(object, "value"));
    s.label = Json::string(Json::at(object, "label"));
    s.full = Json::boolean(Json::at(object, "full"));
    // A full slot can't be selected even when the answer marks it available, so full must be read
    // first.
    s.selectable = Json::boolean(Json::at(object, "available"), true) && !s.full;
    s.note = Json::stringOrNull(Json::at(object, "note"));
    return s;
}

TimeSlotDay TimeSlotDay::fromJson(const JsonValue &object)
{
    TimeSlotDay d;
    d.dateJalali = Json::string(Json::at(object, "date_jalali"));
    d.weekday = Json::string(Json::at(object, "weekday"));
    d.label = Json::string(Json::at(object, "label"));
    d.sub = Json::string(Json::at(object, "sub"));
    // Qt defines the word slots as a macro by default, hence a member name that differs from the
    // key.
    d.daySlots = listOf<TimeSlot>(Json::at(object, "slots"));
    return d;
}

TimeSlotGroup TimeSlotGroup::fromJson(const JsonValue &object)
{
    TimeSlotGroup g;
    const JsonValue &key = Json::at(object, "key");
    g.key = key.is_null() ? QStringLiteral("store") : Json::string(key);
    g.label = Json::string(Json::at(object, "label"));
    g.methodId = Json::intOrNull(Json::at(object, "method_id"));
    g.days = listOf<TimeSlotDay>(Json::at(object, "days"));
    return g;
}

bool TimeSlotGroup::offers(const QString &value) const
{
    // The search covers every day, so a value that is full on one day still counts if another day
    // has it selectable.
    for (const TimeSlotDay &day : days)
        for (const TimeSlot &slot : day.daySlots)
            if (slot.value == value && slot.selectable)
                return true;
    return false;
}

// ---------------------------------------------------------------- quote

QuoteTotals QuoteTotals::fromJson(const JsonValue &value)
{
    QuoteTotals t;
    // Totals are not optional: an answer without them leaves a default-constructed set, which
    // callers cannot tell apart from the totals alone.
    if (!value.is_object())
        return t;
    t.shippingTotal = money(value, "shipping_total");
    t.taxTotal = money(value, "tax_total");
    t.grandTotal = money(value, "grand_total");
    t.walletApplicable = money(value, "wallet_applicable");
    t.payable = money(value, "payable");
    return t;
}

Quote Quote::fromJson(const JsonValue &object)
{
    Quote q;
    q.groups = listOf<QuoteGroup>(Json::at(object, "groups"));
    q.codAllowed = Json::boolean(Json::at(object, "cod_allowed"));
    q.complete = Json::boolean(Json::at(object, "complete"));
    q.missing = Json::stringList(Json::at(object, "missing"));
    q.totals = QuoteTotals::fromJson(Json::at(object, "totals"));
    const JsonValue &gateways = Json::at(object, "gateways");
    // Keeps "not sent" apart from "sent but empty": anything but an array leaves the optional
    // unset, while an empty array gives an empty list.
    if (gateways.is_array())
        q.gateways = listOf<Gateway>(gateways);

    // Slots come in two shapes: a list of groups, or one bare list of days. The grouped form wins
    // whenever it is an array, even an empty one, and the bare list is then ignored.
    const JsonValue &grouped = Json::at(object, "time_slot_groups");
    const JsonValue &single = Json::at(object, "time_slots");
    if (grouped.is_array()) {
        // A group without days has nothing to pick, so keeping it would leave the customer with a
        // missing slot that can't be filled.
        for (const TimeSlotGroup &g : listOf<TimeSlotGroup>(grouped))
            if (!g.days.isEmpty())
                q.timeSlotGroups.append(g);
    } else if (single.is_array()) {
        const QList<TimeSlotDay> days = listOf<TimeSlotDay>(single);
        if (!days.isEmpty()) {
            TimeSlotGroup g;
            std::optional<QString> key = Json::stringOrNull(Json::at(object, "time_slot_group"));
            // Without a named group, the days go to the first group whose selected method needs a
            // slot. If "store" has a method that needs none and "b" has one that does, the key
            // becomes "b"; if no group qualifies, it falls back to "store".
            if (!key) {
                for (const QuoteGroup &group : q.groups) {
                    const auto method = group.selected();
                    if (method && method->needsTimeSlot) {
                        key = group.key;
                        break;
                    }
                }
            }
            g.key = key.value_or(QStringLiteral("store"));
            g.label.clear();
            // displayLabel() gives a name even to an unlabelled group. When no group has this key,
            // the label stays empty.
            for (const QuoteGroup &group : q.groups)
                if (group.key == g.key)
                    g.label = group.displayLabel();
            // The bare list names no method, so methodId stays unset in this shape.
            g.days = days;
            q.timeSlotGroups.append(g);
            q.singleSlot = true;
        }
    }
    return q;
}

int Quote::physicalParcels() const
{
    int n = 0;
    // Counts parcels, not items: a physical group of four items adds one.
    for (const QuoteGroup &g : groups)
        if (g.physical)
            ++n;
    return n;
}

// ---------------------------------------------------------------- info and placing

CheckoutInfo CheckoutInfo::fromJson(const JsonValue &object)
{
    CheckoutInfo info;
    info.addresses = listOf<Address>(Json::at(object, "addresses"));
    // The default ids are kept as sent and not checked against the lists, so look them up before
    // relying on them.
    info.defaultAddressId = Json::intOrNull(Json::at(object, "default_address_id"));
    info.gateways = listOf<Gateway>(Json::at(object, "gateways"));
    info.defaultGatewayId = Json::intOrNull(Json::at(object, "default_gateway_id"));
    info.walletBalance = money(object, "wallet_balance");
    info.digitalOnly = Json::boolean(Json::at(object, "digital_only"));
    const JsonValue &cart = Json::at(object, "cart");
    // Cart::fromJson is handed an object in every case; an empty one stands in when the answer has
    // no cart object.
    info.cart = Cart::fromJson(cart.is_object() ? cart : JsonValue::object());
    info.invoiceTypes = Json::stringList(Json::at(object, "invoice_types"));
    return info;
}

std::optional<BankTransferInfo> BankTransferInfo::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    BankTransferInfo b;
    b.instructions = trimmedText(Json::at(value, "instructions"));
    b.awaiting = Json::boolean(Json::at(value, "awaiting"));
    b.cardNumber = trimmedText(Json::at(value, "card_number"));
    b.cardNumberDisplay = trimmedText(Json::at(value, "card_number_display"));
    b.iban = trimmedText(Json::at(value, "iban"));
    b.ibanDisplay = trimmedText(Json::at(value, "iban_display"));
    b.accountHolder = trimmedText(Json::at(value, "account_holder"));
    b.bankName = trimmedText(Json::at(value, "bank_name"));
    b.amount = money(value, "amount");
    // The date and its Jalali text are read separately, so either can be present without the
    // other.
    b.deadline = Json::date(Json::at(value, "deadline"));
    b.deadlineJalali = trimmedText(Json::at(value, "deadline_jalali"));
    b.receiptNote = trimmedText(Json::at(value, "receipt_note"));
    return b;
}

PlaceResult PlaceResult::fromJson(const JsonValue &object)
{
    PlaceResult r;
    r.orderNumber = Json::string(Json::at(object, "order_number"));
    r.paymentRequired = Json::boolean(Json::at(object, "payment_required"));
    // The payment link, the transfer details and paymentRequired are read independently and not
    // checked against each other, so test each optional before using it.
    r.pay = PayLink::fromJson(Json::at(object, "pay"));
    r.bankTransfer = BankTransferInfo::fromJson(Json::at(object, "bank_transfer"));
    return r;
}
