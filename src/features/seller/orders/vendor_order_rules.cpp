#include "features/seller/orders/vendor_order_rules.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/separator.h"
#include "core/utils/server_clock.h"
#include "features/seller/orders/vendor_order_texts.h"


namespace {
QString isolatedCode(const QString &text)
{
    return Persian::ltr(Persian::toPersianDigits(text));
}

QString toman(Rial amount)
{
    return amount.formatToman();
}

// The minus sign U+2212 and a space before a deduction; the right-to-left mark keeps
// the sign at the start of the amount in right-to-left text.
QString minus(Rial amount)
{
    return QStringLiteral("\u200F\u2212 ") + toman(amount);
}

QString joined(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(separator);
}

QVariant instant(const std::optional<QDateTime> &at)
{
    return at ? QVariant(*at) : QVariant();
}

QVariantMap keyValue(const char *key, const QString &label, const QString &value)
{
    return {{QStringLiteral("key"), QLatin1String(key)}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QVariantMap summaryRow(const char *key, const QString &label, const QString &value, const char *tone = "")
{
    QVariantMap row = keyValue(key, label, value);
    row.insert(QStringLiteral("tone"), QLatin1String(tone));
    return row;
}
} // namespace

namespace VendorOrderRules {
QVariantMap checkShipment(bool trackingRequired, const QString &trackingCode, const QString &trackingUrl,
                          const QString &note)
{
    const QString codeText = Persian::toLatinDigits(trackingCode.trimmed());
    if (trackingRequired && codeText.isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("codeError"), VendorOrderTexts::trackingRequired()}};
    const QString link = trackingUrl.trimmed();
    if (!link.isEmpty() && !link.startsWith(QLatin1String("http://")) && !link.startsWith(QLatin1String("https://")))
        return {{QStringLiteral("ok"), false}, {QStringLiteral("warning"), VendorOrderTexts::linkScheme()}};
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("trackingCode"), codeText},
            {QStringLiteral("trackingUrl"), link},
            {QStringLiteral("note"), note.trimmed()}};
}

QVariantMap checkRejection(const QString &reason, const QString &note)
{
    const QString trimmed = note.trimmed();
    if (reason == u"other" && trimmed.isEmpty())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("warning"), VendorOrderTexts::otherNeedsNote()}};
    return {{QStringLiteral("ok"), true}, {QStringLiteral("reason"), reason}, {QStringLiteral("note"), trimmed}};
}

QString initialCarrier(const QList<ShipCarrier> &offered, const std::optional<QString> &current)
{
    if (current)
        for (const ShipCarrier &c : offered)
            if (c.code == *current)
                return c.code;
    return offered.isEmpty() ? QString() : offered.first().code;
}

QString deadlineText(std::chrono::milliseconds remaining)
{
    using namespace std::chrono;
    if (remaining <= 0ms)
        return VendorOrderTexts::deadlinePassed();
    if (remaining < hours(24))
        return Countdown::format(remaining, true);
    const qint64 days = duration_cast<hours>(remaining).count() / 24;
    const qint64 hoursLeft = duration_cast<hours>(remaining).count() % 24;
    return Persian::formatInteger(days) + VendorOrderTexts::daysAnd() + Persian::formatInteger(hoursLeft) + VendorOrderTexts::hoursWord();
}

bool deadlineUrgent(std::chrono::milliseconds remaining)
{
    return remaining < std::chrono::minutes(60);
}

QString itemsLine(const QList<VendorOrderItem> &items)
{
    QStringList names;
    for (const VendorOrderItem &item : items)
        names << (item.quantity >= 2 ? item.name + QStringLiteral(" ×") + Persian::formatInteger(item.quantity)
                                     : item.name);
    return names.join(QStringLiteral("، "));
}

QString dialNumber(const QString &mobile)
{
    QString out;
    for (const QChar c : Persian::toLatinDigits(mobile))
        if (c.isDigit() || c == u'+')
            out += c;
    return out;
}

QVariantMap row(const VendorOrder &o)
{
    const std::optional<QDateTime> deadline = o.activeDeadline();
    const QString created = o.createdAt ? JalaliFormat::formatDateTime(*o.createdAt) : QString();
    return {
        {QStringLiteral("number"), o.number},
        {QStringLiteral("title"), VendorOrderTexts::parcelPrefix() + isolatedCode(o.number)},
        {QStringLiteral("late"), o.isLate},
        {QStringLiteral("statusLabel"), o.statusLabel},
        {QStringLiteral("statusColor"), o.statusColor},
        {QStringLiteral("meta"), joined({created, Persian::formatInteger(o.itemsCount) + VendorOrderTexts::piecesSuffix(),
                                         o.customerName.value_or(QString()), o.shippingMethod.value_or(QString())},
                                        Separator::text())},
        {QStringLiteral("itemsLine"), itemsLine(o.items)},
        {QStringLiteral("codText"), o.collectsCash() ? VendorOrderTexts::codPrefix() + toman(o.codDue) : QString()},
        {QStringLiteral("share"), toman(o.sellerAmountTotal)},
        {QStringLiteral("hasDeadline"), deadline.has_value()},
        {QStringLiteral("deadline"), instant(deadline)},
        {QStringLiteral("deadlineLabel"), o.deadlineLabel()},
    };
}

namespace {
QVariantList timeline(const VendorOrder &o)
{
    QVariantList rows;
    auto at = [&rows](const char *key, const QString &label, const std::optional<QDateTime> &when) {
        if (when)
            rows << keyValue(key, label, JalaliFormat::formatDateTime(*when));
    };
    at("created", VendorOrderTexts::placedAt(), o.createdAt);
    at("acceptBy", VendorOrderTexts::acceptDeadline(), o.acceptBy);
    at("shipBy", VendorOrderTexts::shipDeadline(), o.shipBy);
    at("accepted", VendorOrderTexts::acceptedAt(), o.acceptedAt);
    at("shipped", VendorOrderTexts::shippedAt(), o.shippedAt);
    at("delivered", VendorOrderTexts::deliveredAt(), o.deliveredAt);
    at("cancelled", VendorOrderTexts::cancelledAt(), o.cancelledAt);
    if (o.cancelReason)
        rows << keyValue("cancelReason", VendorOrderTexts::cancelReason(), *o.cancelReason);
    if (o.timeSlot)
        rows << keyValue("timeSlot", VendorOrderTexts::timeSlot(), *o.timeSlot);
    return rows;
}

QVariantList itemRows(const VendorOrder &o)
{
    QVariantList rows;
    for (const VendorOrderItem &item : o.items) {
        const QString meta = joined({item.variantLabel.value_or(QString()),
                                     item.sku ? VendorOrderTexts::skuPrefix() + isolatedCode(*item.sku) : QString(),
                                     Persian::formatInteger(item.quantity) + QStringLiteral(" × ") + toman(item.unitPrice)},
                                    Separator::text());
        rows << QVariantMap{{QStringLiteral("name"), item.name},
                            {QStringLiteral("image"), item.image ? item.image->thumb() : QString()},
                            {QStringLiteral("meta"), meta},
                            {QStringLiteral("total"), VendorOrderTexts::lineTotalPrefix() + toman(item.total)},
                            {QStringLiteral("commission"), VendorOrderTexts::lineCommissionPrefix() + toman(item.commissionAmount)},
                            {QStringLiteral("share"), VendorOrderTexts::yourSharePrefix() + toman(item.sellerAmount)}};
    }
    return rows;
}

QVariantList summary(const VendorOrder &o)
{
    QVariantList rows;
    rows << summaryRow("itemsTotal", VendorOrderTexts::itemsTotal(), toman(o.itemsTotal));
    if (o.discountTotal.amount != 0)
        rows << summaryRow("discount", VendorOrderTexts::discount(), minus(o.discountTotal));
    if (o.shippingTotal.amount != 0)
        rows << summaryRow("shipping", VendorOrderTexts::shippingCost(), toman(o.shippingTotal));
    rows << summaryRow("commission", VendorOrderTexts::commission(), minus(o.commissionTotal), "danger");
    if (o.refundedTotal.amount != 0)
        rows << summaryRow("refunded", VendorOrderTexts::refunded(), minus(o.refundedTotal));
    rows << summaryRow("sellerShare", VendorOrderTexts::sellerShare(), toman(o.sellerAmountTotal), "success");
    return rows;
}

QVariant customer(const VendorOrder &o)
{
    if (!o.customer)
        return QVariant();
    const VendorCustomer &c = *o.customer;
    return QVariantMap{
        {QStringLiteral("receiverName"), c.receiverName.value_or(QString())},
        {QStringLiteral("mobile"), c.receiverMobile.value_or(QString())},
        {QStringLiteral("mobileShown"), c.receiverMobile ? Persian::formatMobile(*c.receiverMobile) : QString()},
        {QStringLiteral("digital"), c.digital},
        {QStringLiteral("address"), c.fullAddress()},
        {QStringLiteral("postalCode"), c.postalCode ? Persian::toPersianDigits(*c.postalCode) : QString()},
        {QStringLiteral("note"), c.note.value_or(QString())},
    };
}

QVariantMap actions(const VendorOrderActions &a)
{
    return {{QStringLiteral("accept"), a.accept},       {QStringLiteral("reject"), a.reject},
            {QStringLiteral("ship"), a.ship},           {QStringLiteral("deliver"), a.deliver},
            {QStringLiteral("packingSlip"), a.packingSlip}, {QStringLiteral("invoice"), a.invoice},
            {QStringLiteral("archive"), a.archive},     {QStringLiteral("unarchive"), a.unarchive},
            {QStringLiteral("bar"), a.anyOrderAction()}};
}

QVariantList carriers(const QList<ShipCarrier> &list)
{
    QVariantList out;
    for (const ShipCarrier &c : list)
        out << QVariantMap{{QStringLiteral("code"), c.code},
                           {QStringLiteral("name"), c.name},
                           {QStringLiteral("trackingRequired"), c.trackingRequired}};
    return out;
}
} // namespace

QVariantMap detail(const VendorOrder &o)
{
    QVariantMap d = row(o);
    const QList<ShipCarrier> offered = o.carriers.isEmpty() ? ShipCarrier::defaults() : o.carriers;
    d.insert(QStringLiteral("subtitle"), o.orderNumber ? VendorOrderTexts::orderPrefix() + isolatedCode(*o.orderNumber) : QString());
    d.insert(QStringLiteral("unpaid"), !o.isPaid);
    d.insert(QStringLiteral("archived"), o.sellerArchived);
    d.insert(QStringLiteral("archivedText"), o.sellerArchivedAt
                                                 ? VendorOrderTexts::archivedAtPrefix() + JalaliFormat::formatDateTime(*o.sellerArchivedAt)
                                                 : VendorOrderTexts::archivedNoTime());
    d.insert(QStringLiteral("timeline"), timeline(o));
    d.insert(QStringLiteral("note"), o.note.value_or(QString()));
    d.insert(QStringLiteral("platformFulfils"), o.fulfilmentMode == QStringLiteral("platform"));
    d.insert(QStringLiteral("cod"), o.collectsCash());
    d.insert(QStringLiteral("codAmount"), toman(o.codDue));
    d.insert(QStringLiteral("sellerCollectsCod"), o.sellerCollectsCod);
    d.insert(QStringLiteral("items"), itemRows(o));
    d.insert(QStringLiteral("summary"), summary(o));
    d.insert(QStringLiteral("customer"), customer(o));
    d.insert(QStringLiteral("customerMissing"), o.isPaid ? VendorOrderTexts::customerUnavailable() : VendorOrderTexts::customerAfterPayment());
    const bool shipping = o.shippingMethod || o.carrier || o.trackingCode;
    d.insert(QStringLiteral("shipping"),
             QVariantMap{{QStringLiteral("shown"), shipping},
                         {QStringLiteral("method"), o.shippingMethod.value_or(QString())},
                         {QStringLiteral("carrier"), o.carrier ? o.carrierLabel.value_or(*o.carrier) : QString()},
                         {QStringLiteral("trackingCode"), o.trackingCode.value_or(QString())},
                         {QStringLiteral("trackingUrl"), o.trackingUrl.value_or(QString())}});
    d.insert(QStringLiteral("actions"), actions(o.actions));
    d.insert(QStringLiteral("carriers"), carriers(offered));
    d.insert(QStringLiteral("carrier"), initialCarrier(offered, o.carrier));
    return d;
}
} // namespace VendorOrderRules

QString VendorOrderForms::latinCode(const QString &text) const
{
    return Persian::toLatinDigits(text);
}
