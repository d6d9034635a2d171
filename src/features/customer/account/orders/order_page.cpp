/*
 * Turns a loaded OrderDetail into the plain map that QML reads, and keeps that map in step with
 * the order state held in the scope. The OrderMaps functions keep no state: detail() calls the
 * line, label and colour helpers and lays out the result. OrderPageElement picks a state holder by
 * order number, and show() rebuilds its flags, error and order from that holder before it emits
 * changed(). Refreshing and cancelling go to the same holder, while file links and invoices go
 * straight to the repository. OrderCountsElement mirrors the counts in the same way.
 */
#include "features/customer/account/orders/order_page.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/orders/order_texts.h"
#include "features/customer/account/state/account_holders.h"
#include "features/customer/checkout/checkout_models.h"
#include "features/customer/checkout/checkout_page_element.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_preview.h"

namespace {
// An absent value becomes an empty string, so QML gets a string under the key in either case.
QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// The order's transfer details in the form of the checkout's bank-transfer card.
QVariant transferCard(const JsonValue &details)
{
    // When no transfer details can be read, the result is an invalid QVariant, which keeps "no
    // card" apart from a card with empty fields.
    const std::optional<BankTransferInfo> info = BankTransferInfo::fromJson(details);
    return info ? QVariant(CheckoutViews::transferCard(*info)) : QVariant();
}

// No instant gives an empty text.
QString when(const std::optional<QDateTime> &instant)
{
    return instant ? JalaliFormat::formatDateTime(*instant) : QString();
}

// The amount leaves as a bare number, without grouping or a currency word, so QML can both
// calculate with it and format it.
QVariant money(Rial amount)
{
    return QVariant::fromValue(amount.amount);
}

// The pick-up point as one line: a label as sent, else its name, province, city and
// address joined by "، " (never its phone).
QString pickupText(const JsonValue &pickup)
{
    // The value may be a string or an object; anything else, null included, gives an empty text.
    if (pickup.is_string())
        return Json::string(pickup).trimmed();
    if (!pickup.is_object())
        return QString();
    QStringList parts;
    // The keys stand in the order in which they are read out.
    for (const char *key : {"name", "province", "city", "address"}) {
        const QString part = Json::string(Json::at(pickup, key)).trimmed();
        // Blank parts are left out so that no separator is doubled: name "A", a blank province and
        // address, and city "B" give "A، B".
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("، "));
}

// Only the object form can carry a phone; a pick-up point sent as a label has none.
QString pickupPhone(const JsonValue &pickup)
{
    return pickup.is_object() ? Json::string(Json::at(pickup, "phone")).trimmed() : QString();
}

// Parcel lines, loose lines and the full item list all pass through here, so their entries share
// the same keys.
QVariantMap line(const OrderItem &i)
{
    // Held at zero from below: 3 ordered with 1 refunded leaves 2, while 1 ordered with 2 refunded
    // gives 0 and not -1.
    const int remaining = qMax(0, i.quantity - i.refundedQuantity);
    // returnableNow needs the order's own flag and a unit left to return: a returnable line of 2
    // with both refunded is false.
    return {{QStringLiteral("id"), i.id},
            {QStringLiteral("name"), i.name},
            {QStringLiteral("image"), i.image ? i.image->url() : QString()},
            {QStringLiteral("variantLabel"), text(i.variantLabel).trimmed()},
            {QStringLiteral("quantity"), i.quantity},
            {QStringLiteral("unitPrice"), money(i.unitPrice)},
            {QStringLiteral("total"), money(i.total)},
            {QStringLiteral("refundedQuantity"), i.refundedQuantity},
            {QStringLiteral("remaining"), remaining},
            {QStringLiteral("returnableNow"), i.returnable && remaining >= 1},
            {QStringLiteral("slug"), text(i.productSlug)}};
}

QVariantList lines(const QList<OrderItem> &items)
{
    QVariantList out;
    for (const OrderItem &i : items)
        out.append(line(i));
    return out;
}

// Copies the flags under their own keys; a flag that was not sent has no key here, which QML reads
// as undefined and so as false in a condition.
QVariantMap flags(const OrderActions &actions)
{
    QVariantMap out;
    for (auto it = actions.flags.cbegin(); it != actions.flags.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}
} // namespace

namespace OrderMaps {
QList<OrderItem> linesOf(const OrderDetail &order, const QString &parcelNumber)
{
    QList<OrderItem> out;
    // A line without a parcel number is ruled out before the comparison, so even an empty
    // parcelNumber cannot pick it up.
    for (const OrderItem &i : order.items)
        if (i.vendorOrderNumber && *i.vendorOrderNumber == parcelNumber)
            out.append(i);
    return out;
}

QList<OrderItem> looseLines(const OrderDetail &order)
{
    // Without parcels there is no card that could show the lines, so all of them count as loose,
    // even one that carries a parcel number.
    if (order.parcels.isEmpty())
        return order.items;
    QList<OrderItem> out;
    for (const OrderItem &i : order.items)
        if (!i.vendorOrderNumber)
            out.append(i);
    return out;
}

// The comparison is exact, and a status not named here, an empty one included, falls through to
// the waiting label.
QString paymentLabel(const QString &status)
{
    if (status == u"success" || status == u"paid")
        return QStringLiteral("موفق");
    if (status == u"failed")
        return QStringLiteral("ناموفق");
    if (status == u"verifying")
        return QStringLiteral("در حال بررسی");
    if (status == u"refunded")
        return QStringLiteral("بازگشت داده شده");
    return QStringLiteral("در انتظار");
}

// Only success and failure have a colour of their own; "verifying" and "refunded" share amber with
// the waiting ones, although paymentLabel() tells them apart.
QString paymentColor(const QString &status)
{
    if (status == u"success" || status == u"paid")
        return QStringLiteral("green");
    if (status == u"failed")
        return QStringLiteral("red");
    return QStringLiteral("amber");
}

QString cancelledText(const QString &what, const std::optional<QString> &note)
{
    // A missing and an empty note take the same short form, so the sentence cannot end in a bare
    // "؛". A note is added as it stands and must bring its own full stop, as parcelRefundNote()
    // does.
    if (!note || note->isEmpty())
        return what + QStringLiteral(" لغو شد.");
    return what + QStringLiteral(" لغو شد؛ ") + *note;
}

std::optional<QString> parcelRefundNote(const OrderDetail &order)
{
    // With nothing paid there is nothing to give back; the missing note then makes cancelledText()
    // choose its short form and parcelCancelNote() return an empty text.
    if (!order.hasPaidMoney())
        return std::nullopt;
    return QStringLiteral("مبلغ این مرسوله ") + order.refundDestination() + QStringLiteral(" بازمی‌گردد.");
}

QString invoiceFileName(const QString &orderNumber, const QString &parcelNumber)
{
    // An empty parcel number selects the order's: "ZD-140309-8790" without a parcel gives
    // "invoice-ZD-140309-8790". No file extension is added.
    return QStringLiteral("invoice-") + Persian::toLatinDigits(parcelNumber.isEmpty() ? orderNumber : parcelNumber);
}

// The keys are the contract with the QML screens: a renamed key still compiles and only shows up
// there as undefined.
QVariantMap detail(const OrderDetail &o)
{
    const OrderCard &s = o.summary;
    // One parcel with its own time slot is enough to blank orderSlot below, so the order-wide slot
    // does not stand beside a parcel's.
    bool parcelSlot = false;
    for (const Parcel &p : o.parcels)
        parcelSlot = parcelSlot || p.timeSlot.has_value();

    QVariantList history;
    // Runs by index because each entry must know its place: with a single entry, isFirst and
    // isLast are both true.
    for (qsizetype i = 0; i < o.history.size(); ++i) {
        const OrderHistory &h = o.history.at(i);
        // An entry without a label falls back to its raw status, so the row still has a text.
        history.append(QVariantMap{{QStringLiteral("label"), h.label.isEmpty() ? h.status : h.label},
                                   {QStringLiteral("note"), text(h.note).trimmed()},
                                   {QStringLiteral("time"), when(h.at)},
                                   {QStringLiteral("isFirst"), i == 0},
                                   {QStringLiteral("isLast"), i == o.history.size() - 1}});
    }

    QVariantList parcels;
    // Filled in the same loop as parcels, with just the number, a label and the dispute flag.
    // Parcels that cannot be disputed are in it too, with canDispute false.
    QVariantList disputeParcels;
    bool anyParcelDispute = false;
    for (const Parcel &p : o.parcels) {
        // A missing seller and an empty shop name end up alike; the generic word for a parcel is
        // then the title.
        const QString shop = p.seller ? p.seller->shopName : QString();
        const bool dispute = p.actions.can(QStringLiteral("dispute"));
        anyParcelDispute = anyParcelDispute || dispute;
        // The number stays as sent because it is the key for linesOf() and cancelParcel(). The
        // pick-up text gets the digits meant for reading, the phone gets ASCII digits.
        parcels.append(QVariantMap{
            {QStringLiteral("number"), p.number},
            {QStringLiteral("title"), shop.isEmpty() ? OrderTexts::parcel() : shop},
            {QStringLiteral("statusLabel"), p.statusLabel},
            {QStringLiteral("carrier"), text(p.carrier)},
            {QStringLiteral("timeSlot"), text(p.timeSlot)},
            {QStringLiteral("pickup"), Persian::shownDigits(pickupText(p.pickup))},
            {QStringLiteral("pickupPhone"), Persian::toLatinDigits(pickupPhone(p.pickup))},
            {QStringLiteral("codDue"), money(p.codDue)},
            {QStringLiteral("trackingStatus"), text(p.trackingStatus)},
            {QStringLiteral("shippedAt"), when(p.shippedAt)},
            {QStringLiteral("deliveredAt"), when(p.deliveredAt)},
            {QStringLiteral("trackingCode"), text(p.trackingCode).trimmed()},
            {QStringLiteral("trackingUrl"), text(p.trackingUrl)},
            {QStringLiteral("canCancel"), p.actions.can(QStringLiteral("cancel"))},
            {QStringLiteral("canReturn"), p.actions.can(QStringLiteral("return"))},
            {QStringLiteral("canDispute"), dispute},
            {QStringLiteral("lines"), lines(linesOf(o, p.number))}});
        // The number goes out twice: raw as the key, and in display digits inside the label, after
        // the shop name and " · ".
        disputeParcels.append(QVariantMap{{QStringLiteral("number"), p.number},
                                          {QStringLiteral("label"), (shop.isEmpty() ? OrderTexts::parcel() : shop) +
                                                                        QStringLiteral(" · ") + Persian::shownDigits(p.number)},
                                          {QStringLiteral("canDispute"), dispute}});
    }

    const QList<OrderItem> loose = looseLines(o);
    // Not the same as looseLines being non-empty: an order with neither parcels nor items has the
    // section but no lines. Once there are parcels, a single line without a parcel number turns it
    // on.
    bool looseSection = o.parcels.isEmpty();
    for (const OrderItem &i : o.items)
        looseSection = looseSection || !i.vendorOrderNumber;

    QVariantList files;
    // -1 marks a file that came without a download count, which keeps it apart from 0, none left.
    for (const OrderFile &f : o.files)
        files.append(QVariantMap{{QStringLiteral("id"), f.id},
                                 {QStringLiteral("name"), f.name},
                                 {QStringLiteral("downloadsLeft"), f.downloadsLeft ? *f.downloadsLeft : -1}});

    QVariantList payments;
    for (const OrderPayment &p : o.payments) {
        // Stays empty when the attempt has no creation time, so no lone " - " is shown.
        QString time;
        if (p.createdAt)
            time = JalaliFormat::formatDate(*p.createdAt) + QStringLiteral(" - ") + JalaliFormat::formatTime(*p.createdAt);
        // An attempt without a gateway name is listed under the generic word for payment; label
        // and colour both derive from the same status.
        payments.append(QVariantMap{{QStringLiteral("gateway"), p.gateway.isEmpty() ? OrderTexts::payment() : p.gateway},
                                    {QStringLiteral("reference"), Persian::shownDigits(text(p.reference))},
                                    {QStringLiteral("time"), time},
                                    {QStringLiteral("amount"), money(p.amount)},
                                    {QStringLiteral("label"), paymentLabel(p.status)},
                                    {QStringLiteral("color"), paymentColor(p.status)}});
    }

    QVariantList reviews;
    for (const PendingSellerReview &r : o.pendingSellerReviews)
        reviews.append(QVariantMap{{QStringLiteral("sellerId"), r.sellerId}, {QStringLiteral("shopName"), r.shopName}});

    // Without a shipping address this stays a map with no keys.
    QVariantMap address;
    if (o.shippingAddress) {
        const Address &a = *o.shippingAddress;
        address = {{QStringLiteral("text"), a.fullText()},
                   {QStringLiteral("receiver"), a.receiverName + QStringLiteral(" · ") + Persian::formatMobile(a.receiverMobile)},
                   {QStringLiteral("postalCode"), Persian::shownDigits(a.postalCode.trimmed())}};
    }

    // Values from s belong to the order's summary, those from o to the full detail. couponCode and
    // deadline are invalid QVariants when absent, not empty texts, and the deadline goes out as a
    // date and time rather than as text, so that the time left can be worked out from it.
    return {{QStringLiteral("number"), s.number},
            {QStringLiteral("statusLabel"), s.statusLabel},
            {QStringLiteral("statusColor"), text(s.statusColor)},
            {QStringLiteral("placedAt"), s.placedAt ? JalaliFormat::formatDateTimeLong(*s.placedAt) : QString()},
            {QStringLiteral("orderSlot"), o.timeSlot && !parcelSlot ? *o.timeSlot : QString()},
            {QStringLiteral("history"), history},
            {QStringLiteral("parcels"), parcels},
            {QStringLiteral("disputeParcels"), disputeParcels},
            {QStringLiteral("anyParcelDispute"), anyParcelDispute},
            {QStringLiteral("looseLines"), lines(loose)},
            {QStringLiteral("looseSection"), looseSection},
            {QStringLiteral("items"), lines(o.items)},
            {QStringLiteral("files"), files},
            {QStringLiteral("address"), address},
            {QStringLiteral("isGift"), o.isGift},
            {QStringLiteral("giftMessage"), text(o.giftMessage).trimmed()},
            {QStringLiteral("note"), text(o.note).trimmed()},
            {QStringLiteral("itemsTotal"), money(o.itemsTotal())},
            {QStringLiteral("shippingTotal"), money(o.shippingTotal)},
            {QStringLiteral("taxTotal"), money(o.taxTotal)},
            {QStringLiteral("couponCode"), o.couponCode ? QVariant(*o.couponCode) : QVariant()},
            {QStringLiteral("couponDiscount"), money(o.couponDiscount)},
            {QStringLiteral("walletPaid"), money(o.walletPaid)},
            {QStringLiteral("grandTotal"), money(s.grandTotal)},
            {QStringLiteral("payable"), money(o.payable)},
            {QStringLiteral("codDue"), money(o.codDue)},
            {QStringLiteral("isSnappPay"), o.isSnappPay()},
            {QStringLiteral("payments"), payments},
            {QStringLiteral("actions"), flags(s.actions)},
            {QStringLiteral("paymentMethod"), text(s.paymentMethod)},
            {QStringLiteral("awaitsBankTransfer"), o.awaitsBankTransfer()},
            {QStringLiteral("transferCard"), transferCard(o.bankTransfer)},
            {QStringLiteral("deadline"), s.paymentDeadline ? QVariant(*s.paymentDeadline) : QVariant()},
            {QStringLiteral("returnsCount"), o.returnsCount},
            {QStringLiteral("disputesCount"), o.disputesCount},
            {QStringLiteral("pendingReviews"), reviews},
            {QStringLiteral("refundNote"), text(o.refundNote())},
            {QStringLiteral("refundDestination"), o.refundDestination()},
            {QStringLiteral("hasPaidMoney"), o.hasPaidMoney()}};
}
} // namespace OrderMaps

// --- the order page ---

namespace {
// The arguments are taken by value: the coroutine's frame then owns them across the co_await, when
// references into the caller could already be dangling.
QCoro::Task<QVariant> askLink(QPointer<OrdersRepository> repository, QString number, qint64 fileId)
{
    const QString url = co_await repository->fileLink(number, fileId);
    co_return QVariant(url);
}

QCoro::Task<QByteArray> fetchInvoice(QPointer<OrdersRepository> repository, QString number, std::optional<QString> parcel)
{
    // The QPointer becomes null when the repository is destroyed, which can happen before the
    // preview calls this loader.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    // One choice drives both steps: no parcel requests the whole order's document and lays it out
    // as an order invoice, a parcel number does the same for that parcel.
    const bool whole = !parcel.has_value();
    JsonValue document = co_await repository->invoiceJson(number, parcel);
    if (whole)
        co_return co_await buildOrderInvoicePdf(std::move(document));
    co_return co_await buildParcelInvoicePdf(std::move(document));
}
} // namespace

OrderPageElement::OrderPageElement(QObject *parent) : ScopeElement(parent) {}

void OrderPageElement::setNumber(const QString &number)
{
    // Setting the same number again must not bind anew or emit a signal.
    if (number == m_number)
        return;
    m_number = number;
    emit numberChanged();
    // Does nothing while the scope is not attached yet; attached() calls watch() again, so number
    // and scope may arrive in either order.
    watch();
}

void OrderPageElement::attached(Scope &scope)
{
    // m_number is read when the signal fires, not when it is connected, so this one connection
    // stays right after the number changes.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // Queued so that the provider is asked only after the scope has finished emitting its
        // signal. With this as the context object, the call is dropped if the element is destroyed
        // first.
        if (name == Scope::familyName(QStringLiteral("orderDetail"), m_number))
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

// Binds the element to the holder of the current number. It runs after a new number, on attaching
// and after an invalidation, so it must bear being repeated.
void OrderPageElement::watch()
{
    if (!isReady() || m_number.isEmpty())
        return;
    // Cut before the holder is replaced: a former order can then no longer trigger show(), and
    // binding twice to the same holder does not leave two connections. On the first run m_link is
    // empty and this has no effect.
    disconnect(m_link);
    // The shared pointer keeps the holder alive while this element shows it; assigning a new one
    // gives up this share of the old.
    m_holder = orderDetailProvider(*scope(), m_number);
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, [this] { show(); });
    // The holder may already have a state, and the signal tells only of later changes, so the
    // present state is read once here.
    show();
}

void OrderPageElement::show()
{
    if (!m_holder)
        return;
    const auto &s = m_holder->state();
    // True only while there is nothing to show: a refresh over a held order leaves it false, so
    // the screen does not fall back to its loading view.
    m_loading = s.loading() && !s.hasValue();
    // A reload that fails replaces the order by the error view.
    m_failed = s.hasError();
    m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    // The error wins over a held value: with both present the map is empty and hasOrder() is
    // false.
    m_order = s.hasValue() && !s.hasError() ? OrderMaps::detail(*s.value()) : QVariantMap();
    // Emitted once, after all four fields are set, so QML bindings do not see a mixture of old and
    // new state.
    emit changed();
}

QJSValue OrderPageElement::refresh()
{
    // Without a holder the result is undefined and not a promise, so a caller cannot chain then()
    // on it. The cancel calls below behave alike.
    return m_holder ? QmlPromise::start(this, m_holder->refresh()) : QJSValue();
}

void OrderPageElement::reload()
{
    // Does not touch m_holder itself: attached() listens for the invalidation of this family and
    // number and binds again from there.
    if (isReady() && !m_number.isEmpty())
        scope()->invalidateFamily(QStringLiteral("orderDetail"), m_number);
}

QJSValue OrderPageElement::cancel(const QString &reason)
{
    // The promise only reports the outcome; the shown order changes through the holder's
    // stateChanged signal and show().
    return m_holder ? QmlPromise::start(this, m_holder->cancel(reason)) : QJSValue();
}

QJSValue OrderPageElement::cancelParcel(const QString &parcel, const QString &reason)
{
    return m_holder ? QmlPromise::start(this, m_holder->cancelParcel(parcel, reason)) : QJSValue();
}

QJSValue OrderPageElement::fileLink(qint64 fileId)
{
    if (!isReady())
        return QJSValue();
    // Asked of the repository and not of the holder, so fetching a link changes neither the
    // loading flag nor the order.
    QPointer<OrdersRepository> repository(ordersRepositoryProvider(*scope()));
    return QmlPromise::start(this, askLink(repository, m_number, fileId));
}

void OrderPageElement::openInvoice(const QString &parcel)
{
    if (!isReady() || m_number.isEmpty())
        return;
    QPointer<OrdersRepository> repository(ordersRepositoryProvider(*scope()));
    // The loader below may run after the number has changed or this element is gone, so it
    // captures copies and not this.
    const QString number = m_number;
    std::optional<QString> which;
    // QML passes an empty string for the whole order; fetchInvoice() expects that as a missing
    // value.
    if (!parcel.isEmpty())
        which = parcel;
    const QString title = parcel.isEmpty() ? OrderTexts::orderInvoice() : OrderTexts::parcelInvoice();
    // The preview gets a function instead of finished bytes, so it decides when the invoice is
    // fetched and built.
    pdfPreviewProvider(*scope())->open([repository, number, which] { return fetchInvoice(repository, number, which); },
                                       OrderMaps::invoiceFileName(number, parcel), title, PdfPageFormat::a4());
}

QString OrderPageElement::orderCancelledText() const
{
    // Without a holder or a loaded order there is no note, and the text is just the short
    // cancelled sentence.
    const auto &value = m_holder ? m_holder->value() : std::optional<OrderDetail>();
    return OrderMaps::cancelledText(OrderTexts::order(), value ? value->refundNote() : std::nullopt);
}

// Uses the parcel's own refund note, where orderCancelledText() uses the note of the order.
QString OrderPageElement::parcelCancelledText() const
{
    const auto &value = m_holder ? m_holder->value() : std::optional<OrderDetail>();
    return OrderMaps::cancelledText(OrderTexts::parcel(), value ? OrderMaps::parcelRefundNote(*value) : std::nullopt);
}

// Gives the same sentence that parcelCancelledText() later appends, so what is said before and
// after the cancellation agrees.
QString OrderPageElement::parcelCancelNote() const
{
    const auto &value = m_holder ? m_holder->value() : std::optional<OrderDetail>();
    return value ? OrderMaps::parcelRefundNote(*value).value_or(QString()) : QString();
}

// --- counts ---

OrderCountsElement::OrderCountsElement(QObject *parent) : ScopeElement(parent) {}

void OrderCountsElement::attached(Scope &scope)
{
    OrderCountsController *holder = orderCountsProvider(scope);
    auto show = [this, holder] {
        // Built afresh on each change, so a status that drops out of the state drops out of the
        // counts as well.
        QVariantMap counts;
        const QMap<QString, int> state = holder->state();
        for (auto it = state.cbegin(); it != state.cend(); ++it)
            counts.insert(it.key(), it.value());
        m_counts = counts;
        emit changed();
    };
    // With the holder as sender and this as context, the connection ends when either is destroyed,
    // so the captured pointers are not used after that.
    connect(holder, &StateHolderBase::stateChanged, this, show);
    // Takes over the counts that the holder has already, since the signal covers only later
    // changes.
    show();
}
