/*
 * Builds a point-of-sale order as an immutable-style state and talks to the server about it. An
 * edit makes a changed copy through copyWith and hands it to update, which drops the order key,
 * stores the copy and schedules a delayed quote; PosBody turns the state into the request. Two
 * counters guard the coroutines: m_quoteSeq discards answers about an older order, m_keysEpoch
 * keeps a finished request from settling a key store that has been replaced. Notes, the notify
 * flag and the step bypass update because they affect no price. PosOrderElement takes the
 * controller from the scope and feeds it the options.
 */
#include "features/seller/operations/state/pos_state.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/widgets/pos_display_total.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>

namespace {
const QString &posOrderOperation()
{
    static const QString name = QStringLiteral("pos-order");
    return name;
}

const QString &posOrderPath()
{
    static const QString path = QStringLiteral("/seller/pos/orders");
    return path;
}

// Turns a repository that is gone into a "cancelled" exception. The controller's coroutines call
// this inside their try blocks, so the throw ends up in their failure variable like a failed
// request.
SellerOperationsRepository &posRepositoryOf(const QPointer<SellerOperationsRepository> &repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

// Crosses from Qt's map to JsonValue by way of compact JSON text. If that text does not parse, the
// result is an empty object, so the fromJson callers still get an object to read.
JsonValue posJsonOf(const QVariantMap &map)
{
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    return Json::parse(bytes).value_or(JsonValue::object());
}

// An empty id becomes an invalid QVariant, which QML reads as undefined, so a missing choice
// cannot be mistaken for id 0.
QVariant posOptionalId(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant();
}
} // namespace

// ------------------------------------------------------------------ state

PosState PosState::copyWith(const PosChange &c) const
{
    // Works on a full copy, so the state it is called on stays as it was. Values are applied first
    // and the clear flags last, which is why a flag wins. An empty optional means "keep": a field
    // without a clear flag, such as shippingMethodId or result, cannot be emptied through here.
    PosState s = *this;
    if (c.step)
        s.step = *c.step;
    if (c.customer)
        s.customer = c.customer;
    if (c.newName)
        s.newName = *c.newName;
    if (c.newMobile)
        s.newMobile = *c.newMobile;
    if (c.isNewCustomer)
        s.isNewCustomer = *c.isNewCustomer;
    if (c.lines)
        s.lines = *c.lines;
    if (c.delivery)
        s.delivery = *c.delivery;
    if (c.shippingMethodId)
        s.shippingMethodId = c.shippingMethodId;
    if (c.addressId)
        s.addressId = c.addressId;
    if (c.address)
        s.address = *c.address;
    if (c.discountToman)
        s.discountToman = *c.discountToman;
    if (c.payment)
        s.payment = c.payment;
    if (c.note)
        s.note = *c.note;
    if (c.internalNote)
        s.internalNote = *c.internalNote;
    if (c.notifyCustomer)
        s.notifyCustomer = *c.notifyCustomer;
    if (c.quote)
        s.quote = c.quote;
    if (c.quoteLoading)
        s.quoteLoading = *c.quoteLoading;
    if (c.quoteError)
        s.quoteError = c.quoteError;
    if (c.submitting)
        s.submitting = *c.submitting;
    if (c.result)
        s.result = c.result;
    if (c.renewing)
        s.renewing = *c.renewing;
    if (c.clearCustomer)
        s.customer.reset();
    if (c.clearAddressId)
        s.addressId.reset();
    if (c.clearQuote)
        s.quote.reset();
    if (c.clearQuoteError)
        s.quoteError.reset();
    if (c.clearPayment)
        s.payment.reset();
    return s;
}

bool PosState::hasCustomer() const
{
    return customer.has_value() || (isNewCustomer && Persian::isMobile(newMobile));
}

QString PosState::customerLabel() const
{
    if (customer) {
        if (!customer->name.isEmpty())
            return customer->name;
        return customer->mobile ? Persian::formatMobile(*customer->mobile) : QString();
    }
    if (isNewCustomer) {
        const QString name = newName.trimmed();
        return name.isEmpty() ? Persian::formatMobile(newMobile) : name;
    }
    return QString();
}

// Counts units, not lines: two lines with quantities 2 and 3 give 5.
qint64 PosState::itemsCount() const
{
    qint64 count = 0;
    for (const PosLine &line : lines)
        count += line.qty;
    return count;
}

// The manual discount and shipping are not part of this sum; lines of price 100 times 2 and 50
// times 3 contribute 200 and 150.
Rial PosState::estimate() const
{
    Rial total;
    for (const PosLine &line : lines)
        total = total + line.variant.price * line.qty;
    return total;
}

// ------------------------------------------------------------------ bodies

JsonValue PosBody::quote(const PosState &s)
{
    JsonValue body = JsonValue::object();
    JsonValue customer = JsonValue::object();
    // A picked customer is sent by id alone. Otherwise the name goes along if it is not blank, and
    // the mobile, which the state keeps as typed, is normalised here.
    if (s.customer) {
        customer["id"] = s.customer->id;
    } else {
        const QString name = s.newName.trimmed();
        if (!name.isEmpty())
            customer["name"] = name.toStdString();
        customer["mobile"] = Persian::normaliseMobile(s.newMobile).toStdString();
    }
    body["customer"] = customer;
    JsonValue items = JsonValue::array();
    for (const PosLine &line : s.lines)
        items.push_back({{"variant_id", line.variant.id}, {"qty", line.qty}});
    body["items"] = items;
    body["delivery"] = s.delivery.toStdString();
    // The shipping keys are sent for "ship" alone. The state keeps the method and address after a
    // switch to pickup, so they apply again when the seller switches back.
    if (s.delivery == u"ship") {
        if (s.shippingMethodId)
            body["shipping_method_id"] = *s.shippingMethodId;
        // A saved address wins over the typed draft, which is why setAddress has to clear the id.
        // A draft that is not complete is left out, so a quote can still run while the address is
        // being filled in.
        if (s.addressId) {
            body["address_id"] = *s.addressId;
        } else if (s.address.isComplete()) {
            JsonValue address = s.address.toJson();
            // Only a new customer's address may be kept among its addresses; a picked
            // customer's form has no such switch.
            if (s.customer)
                address["save"] = false;
            body["address"] = address;
        }
    }
    // A discount of 0 is expressed by leaving the key out.
    if (s.discountToman > 0)
        body["manual_discount_toman"] = s.discountToman;
    if (s.payment)
        body["payment"] = s.payment->toStdString();
    return body;
}

JsonValue PosBody::order(const PosState &s)
{
    // Starts from the quote's body, so the order carries the same items, customer and delivery
    // keys that were priced. Blank notes are left out, while the notify flag is sent whether true
    // or false.
    JsonValue body = quote(s);
    const QString note = s.note.trimmed();
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    const QString internal = s.internalNote.trimmed();
    if (!internal.isEmpty())
        body["internal_note"] = internal.toStdString();
    body["notify_customer"] = s.notifyCustomer;
    return body;
}

// ------------------------------------------------------------------ controller

PosController::PosController(SellerOperationsRepository *repository, Clock *clock, QObject *parent)
    : StateHolder<PosState>(PosState(), parent), m_repository(repository), m_clock(clock)
{
}

// Stops the waiting quote and cancels the running one. Coroutines that are still suspended find
// their QPointer empty when they resume and leave the members alone.
PosController::~PosController()
{
    if (m_quoteTimer)
        m_quoteTimer->stop();
    if (m_quoteCancel)
        m_quoteCancel->cancel();
}

void PosController::setOptions(std::optional<PosOptions> options)
{
    // Storing the options does not go through update by itself: their arrival alone must neither
    // drop a pending order key nor ask for a new quote. That happens only if the new options
    // refuse the chosen payment.
    m_options = std::move(options);
    // Options that arrive after a "cod" was chosen may refuse it with the chosen method.
    if (codRefused(state()))
        update(state().copyWith(PosChange{.clearPayment = true}));
}

bool PosController::codRefused(const PosState &s) const
{
    // An empty payment also compares unequal to "cod" and leaves here. Without loaded options, or
    // with a method the options do not know, nothing is refused.
    if (!m_options || s.payment != QStringLiteral("cod") || s.delivery != u"ship")
        return false;
    const std::optional<PosShippingMethod> method = m_options->method(s.shippingMethodId);
    return method && !method->codAllowed;
}

void PosController::dropOrderKey()
{
    // Replaces the whole key store, which also lifts the lock on the notes. The epoch tells a
    // running submit that its attempt belongs to the old store: if it started at epoch 3 and an
    // edit moved it to 4, it skips the settling.
    m_orderKeys = IdempotencyKeys();
    ++m_keysEpoch;
}

void PosController::update(PosState next)
{
    // Checked on the state about to be stored, so a change of delivery, shipping method or payment
    // that leads to a refused combination is caught in this one place.
    if (codRefused(next))
        next = next.copyWith(PosChange{.clearPayment = true});
    // Dropped before the state is set, so that whoever reads notesLocked on the resulting
    // notification finds the lock already gone.
    dropOrderKey();
    setState(std::move(next));
    scheduleQuote();
}

void PosController::cancelRunningQuote()
{
    if (m_quoteCancel) {
        m_quoteCancel->cancel();
        m_quoteCancel.reset();
    }
}

void PosController::scheduleQuote()
{
    if (m_quoteTimer)
        m_quoteTimer->stop();
    // A newer order supersedes the quote on its way: its answer would be about the
    // order as it was.
    cancelRunningQuote();
    // Cancelling may come too late for an answer that is already on its way back. Moving the
    // sequence makes runQuote discard that answer as well.
    ++m_quoteSeq;
    const PosState &s = state();
    // Without lines or a usable customer there is nothing to price. The old quote and error are
    // emptied, so removing the last line leaves no stale total behind.
    if (s.lines.isEmpty() || !s.hasCustomer()) {
        setState(s.copyWith(PosChange{.quoteLoading = false, .clearQuote = true, .clearQuoteError = true}));
        return;
    }
    // The previous quote stays in the state while the new one is awaited; it is replaced or
    // cleared when the answer comes.
    setState(s.copyWith(PosChange{.quoteLoading = true}));
    if (!m_clock)
        return;
    // The timer is created at the first need and then reused. Since every scheduling stops and
    // restarts it, changes at 0, 200 and 400 ms lead to one request, at 850 ms.
    if (!m_quoteTimer)
        m_quoteTimer = m_clock->createTimer();
    QPointer<PosController> self(this);
    m_quoteTimer->start(std::chrono::milliseconds(quoteDelayMs), [self] {
        if (self)
            runDetached(self->runQuote());
    });
}

bool PosController::quoteTimerActive() const
{
    return m_quoteTimer && m_quoteTimer->isActive();
}

QCoro::Task<void> PosController::runQuote()
{
    cancelRunningQuote();
    CancelToken token;
    // Kept in a member so that a later change, a reset or the destructor can cancel this request.
    m_quoteCancel = token;
    // Scheduling has already moved the sequence once, so an ordinary change and its request move
    // it by two. What counts is that the number is unique to this run.
    const quint64 number = ++m_quoteSeq;
    // The body is built before the first suspension and so describes the order as it is now,
    // whatever is edited during the wait.
    JsonValue body = PosBody::quote(state());
    QPointer<PosController> self(this);
    std::exception_ptr failure;
    std::optional<PosQuote> quote;
    try {
        quote.emplace(co_await posRepositoryOf(m_repository).posQuote(std::move(body), token));
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer is tested first because m_quoteSeq is a member of an object that may be gone. A
    // different number means that a newer scheduling, request or reset has taken over, and the
    // state is then its business.
    if (!self || m_quoteSeq != number)
        co_return;
    // Must come after the sequence check: for an outdated run the member may hold the token of the
    // newer request, which could then no longer be cancelled.
    m_quoteCancel.reset();
    if (!failure) {
        setState(state().copyWith(PosChange{.quote = std::move(quote), .quoteLoading = false, .clearQuoteError = true}));
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    if (error.isCancelled())
        co_return;
    // The earlier quote goes with the failure, so amounts from before the change do not stay
    // beside the error.
    setState(state().copyWith(PosChange{.quoteLoading = false, .quoteError = error.displayMessage(), .clearQuote = true}));
}

void PosController::goTo(int step)
{
    // The step is not part of the order's content, so the quote and the pending key stay. A step
    // of 5 becomes 2, and -1 becomes 0.
    setState(state().copyWith(PosChange{.step = std::clamp(step, 0, 2)}));
}

void PosController::pickCustomer(const PosCustomer &customer)
{
    std::optional<qint64> addressId;
    for (const PosAddress &a : customer.addresses)
        if (a.isDefault) {
            addressId = a.id;
            break;
        }
    if (!addressId && !customer.addresses.isEmpty())
        addressId = customer.addresses.first().id;
    PosState next = state().copyWith(PosChange{.step = 1, .customer = customer, .isNewCustomer = false});
    // Set directly, because an empty addressId in PosChange would mean "keep": a customer without
    // saved addresses would then inherit the address id of the one picked before.
    next.addressId = addressId;
    update(std::move(next));
}

void PosController::pickCustomerJson(const QVariantMap &customer)
{
    pickCustomer(PosCustomer::fromJson(posJsonOf(customer)));
}

void PosController::setNewCustomer(const QString &mobile, const QString &name)
{
    // The saved address belongs to the picked customer and is cleared along with it. While the
    // mobile is not yet valid, hasCustomer is false and update ends by emptying the quote instead
    // of requesting one.
    update(state().copyWith(PosChange{.newName = name.trimmed(),
                                      .newMobile = mobile,
                                      .isNewCustomer = true,
                                      .clearCustomer = true,
                                      .clearAddressId = true}));
}

bool PosController::addVariant(const PosVariant &variant)
{
    if (!variant.purchasable)
        return false;
    QList<PosLine> lines = state().lines;
    bool found = false;
    for (PosLine &line : lines)
        if (line.variant.id == variant.id) {
            // The line takes over the newly given variant, so its price and stock data are as
            // fresh as the latest pick, while its quantity goes from, say, 2 to 3.
            line.variant = variant;
            line.qty += 1;
            found = true;
            break;
        }
    if (!found)
        lines.append(PosLine{variant, 1});
    update(state().copyWith(PosChange{.lines = std::move(lines)}));
    return true;
}

bool PosController::addVariantJson(const QVariantMap &variant)
{
    return addVariant(PosVariant::fromJson(posJsonOf(variant)));
}

void PosController::setQty(qint64 variantId, qint64 qty)
{
    // A quantity of 0 becomes 1 and does not remove the line; that is what removeLine is for.
    const qint64 clamped = std::clamp<qint64>(qty, 1, maxQty);
    QList<PosLine> lines = state().lines;
    for (PosLine &line : lines)
        if (line.variant.id == variantId)
            line.qty = clamped;
    update(state().copyWith(PosChange{.lines = std::move(lines)}));
}

void PosController::removeLine(qint64 variantId)
{
    QList<PosLine> lines = state().lines;
    lines.removeIf([variantId](const PosLine &line) { return line.variant.id == variantId; });
    update(state().copyWith(PosChange{.lines = std::move(lines)}));
}

void PosController::setDelivery(const QString &delivery)
{
    update(state().copyWith(PosChange{.delivery = delivery}));
}

void PosController::setShippingMethod(qint64 id)
{
    // A "cod" payment that the new method does not allow is cleared by update in the same step.
    update(state().copyWith(PosChange{.shippingMethodId = id}));
}

void PosController::setAddressId(qint64 id)
{
    // The typed draft stays in the state but is not sent while an id is set.
    update(state().copyWith(PosChange{.addressId = id}));
}

void PosController::setAddress(const PosAddressDraft &draft)
{
    update(state().copyWith(PosChange{.address = draft, .clearAddressId = true}));
}

void PosController::setDiscount(qint64 toman)
{
    update(state().copyWith(PosChange{.discountToman = std::max<qint64>(0, toman)}));
}

void PosController::setPayment(const QString &key)
{
    // Choosing "cod" where it is refused leaves no payment at all: the earlier choice is
    // overwritten first, and then update clears the new one.
    update(state().copyWith(PosChange{.payment = key}));
}

bool PosController::notesLocked() const
{
    return m_orderKeys.pendingBody(posOrderOperation()).has_value();
}

bool PosController::setNote(const QString &text)
{
    if (notesLocked())
        return false;
    // Uses setState and not update, since a note changes no price and must not drop the key. The
    // lock above is therefore what keeps the body equal to the one a pending key was made for; the
    // other two setters follow the same rule.
    setState(state().copyWith(PosChange{.note = text}));
    return true;
}

bool PosController::setInternalNote(const QString &text)
{
    if (notesLocked())
        return false;
    setState(state().copyWith(PosChange{.internalNote = text}));
    return true;
}

bool PosController::setNotify(bool notify)
{
    if (notesLocked())
        return false;
    setState(state().copyWith(PosChange{.notifyCustomer = notify}));
    return true;
}

void PosController::retryQuote()
{
    // Goes through the usual delay and keeps the order key, because the order itself has not
    // changed.
    scheduleQuote();
}

QCoro::Task<std::optional<ApiException>> PosController::submit()
{
    if (state().submitting)
        co_return std::nullopt;
    JsonValue body = PosBody::order(state());
    // The key is chosen for exactly this body, so the body must be complete here and go out
    // unchanged below.
    const IdempotencyKeys::Attempt attempt = m_orderKeys.begin(posOrderOperation(), posOrderPath(), body);
    // Remembered to find out after the wait whether an edit has replaced the key store in the
    // meantime.
    const quint64 epoch = m_keysEpoch;
    setState(state().copyWith(PosChange{.submitting = true}));
    QPointer<PosController> self(this);
    std::exception_ptr failure;
    std::optional<PosOrderResult> result;
    try {
        result.emplace(co_await posRepositoryOf(m_repository).posOrder(std::move(body), attempt.key));
    } catch (...) {
        failure = std::current_exception();
    }
    // With the controller gone there is no state to update, but the caller still learns how the
    // request ended.
    if (!self)
        co_return failure ? std::optional<ApiException>(ApiException::wrap(failure)) : std::nullopt;
    // A change of the order while the request ran has started a new attempt already.
    if (m_keysEpoch == epoch)
        m_orderKeys.settle(attempt, failure);
    // The attempt is settled before either state change below, so a reader of notesLocked sees the
    // final lock when the state's notification arrives.
    if (failure) {
        setState(state().copyWith(PosChange{.submitting = false}));
        co_return ApiException::wrap(failure);
    }
    setState(state().copyWith(PosChange{.submitting = false, .result = std::move(result)}));
    co_return std::nullopt;
}

QCoro::Task<std::optional<ApiException>> PosController::renewLink()
{
    if (!state().result || state().renewing)
        co_return std::nullopt;
    // Copied out, because the state it comes from can be replaced while the request runs.
    const QString number = state().result->number;
    setState(state().copyWith(PosChange{.renewing = true}));
    QPointer<PosController> self(this);
    std::exception_ptr failure;
    std::optional<PosOrderResult> result;
    try {
        result.emplace(co_await posRepositoryOf(m_repository).posPayLink(number));
    } catch (...) {
        failure = std::current_exception();
    }
    // One change serves both outcomes: after a failure the result is empty, which copyWith takes
    // as "keep", so the placed order and its earlier link remain.
    if (self)
        setState(state().copyWith(PosChange{.result = std::move(result), .renewing = false}));
    if (failure)
        co_return ApiException::wrap(failure);
    co_return std::nullopt;
}

void PosController::reset()
{
    // The running order's answer belongs to the order it was sent for.
    if (state().submitting)
        return;
    if (m_quoteTimer)
        m_quoteTimer->stop();
    cancelRunningQuote();
    // Makes a quote answer that escaped the cancelling count as outdated, so it cannot appear in
    // the new order.
    ++m_quoteSeq;
    dropOrderKey();
    // Starts from the defaults and carries over nothing but the generation, for example from 3 to
    // 4. The options are held outside the state and stay loaded for the next order.
    PosState next;
    next.generation = state().generation + 1;
    setState(std::move(next));
}

namespace {
// Turns the returned error into an exception, the form in which a task can make the promise
// reject.
QCoro::Task<void> posSettled(QCoro::Task<std::optional<ApiException>> task)
{
    const std::optional<ApiException> error = co_await std::move(task);
    if (error)
        throw *error;
}
} // namespace

QJSValue PosController::submitOrder()
{
    // The promise also resolves when submit returns early because another call is running, so
    // hasResult, not the resolving, tells whether an order was placed.
    return QmlPromise::start(this, posSettled(submit()));
}

QJSValue PosController::renewPaymentLink()
{
    return QmlPromise::start(this, posSettled(renewLink()));
}

// ------------------------------------------------------------------ for QML

QVariantList PosController::lineMaps() const
{
    QVariantList out;
    for (const PosLine &line : state().lines) {
        const PosVariant &v = line.variant;
        // The price is passed as a value, whereas total and unitPrice are finished text. A missing
        // image or stock becomes an invalid QVariant, a missing promotion or warning an empty
        // string.
        out << QVariantMap{
            {QStringLiteral("variantId"), v.id},
            {QStringLiteral("title"), v.title()},
            {QStringLiteral("qty"), line.qty},
            {QStringLiteral("price"), QVariant::fromValue(v.price)},
            {QStringLiteral("total"), (v.price * line.qty).formatToman()},
            {QStringLiteral("image"), v.image ? QVariant::fromValue(*v.image) : QVariant()},
            {QStringLiteral("promotion"), v.promotionName.value_or(QString())},
            {QStringLiteral("tracksStock"), v.tracksStock},
            {QStringLiteral("stock"), v.stock ? QVariant(*v.stock) : QVariant()},
            {QStringLiteral("allowsBackorder"), v.allowsBackorder},
            {QStringLiteral("unitPrice"), v.price.formatToman(false)},
            {QStringLiteral("warning"), v.stockWarning(line.qty).value_or(QString())},
            {QStringLiteral("overStock"), v.overStock(line.qty)},
            {QStringLiteral("maxQty"), v.maxQuantity()},
        };
    }
    return out;
}

QVariant PosController::shippingMethodId() const
{
    return posOptionalId(state().shippingMethodId);
}

QVariant PosController::addressId() const
{
    return posOptionalId(state().addressId);
}

QString PosController::displayTotal() const
{
    return posDisplayTotal(state()).formatToman();
}

QVariantMap PosController::summary() const
{
    return PosSummaryRules::card(state());
}

QVariantMap PosController::resultMap() const
{
    // An empty map stands for "no order placed yet". With a result, the expiry is filled only if
    // there is a payment link and that link has a time.
    if (!state().result)
        return QVariantMap();
    const PosOrderResult &r = *state().result;
    return QVariantMap{
        {QStringLiteral("number"), r.number},
        {QStringLiteral("status"), r.status},
        {QStringLiteral("statusLabel"), r.statusLabel},
        {QStringLiteral("awaitsOnlinePayment"), r.awaitsOnlinePayment()},
        {QStringLiteral("customerName"), r.customerName.value_or(QString())},
        {QStringLiteral("grandTotal"), r.grandTotal.formatToman()},
        {QStringLiteral("vendorOrderNumber"), r.vendorOrderNumber.value_or(QString())},
        {QStringLiteral("payUrl"), r.paymentLink ? r.paymentLink->payUrl : QString()},
        {QStringLiteral("expiresAt"), r.paymentLink && r.paymentLink->expiresAt ? QVariant(*r.paymentLink->expiresAt)
                                                                                : QVariant()},
        {QStringLiteral("paymentLinkError"), r.paymentLinkError.value_or(QString())},
    };
}

// ------------------------------------------------------------------ element

PosOrderElement::PosOrderElement(QObject *parent) : ScopeElement(parent) {}

void PosOrderElement::attached(Scope &scope)
{
    // The controller has to exist before watchOptions, which hands over the options at once, and
    // before the signal that makes QML read the controller property.
    m_controller = posControllerProvider(scope);
    watchOptions();
    emit attachedChanged();
}

void PosOrderElement::watchOptions()
{
    if (!scope())
        return;
    // After a reload the holder is a different one. Without this the old connection could go on
    // calling forward beside the new one.
    disconnect(m_optionsLink);
    m_options = posOptionsProvider(*scope());
    // While the options are loading the value may be empty; the controller then gets none and
    // refuses no payment.
    auto forward = [this] {
        if (m_controller && m_options)
            m_controller->setOptions(m_options->value());
        emit optionsChanged();
    };
    m_optionsLink = connect(m_options.get(), &StateHolderBase::stateChanged, this, forward);
    // Called once by hand, since a holder that has already loaded may send no further change.
    forward();
}

bool PosOrderElement::optionsLoaded() const
{
    return m_options && m_options->value().has_value();
}

bool PosOrderElement::optionsFailed() const
{
    // An error counts as a failure only while no value is held, so options that are still
    // available after a failed load stay usable. optionsError reports the error in both cases.
    return m_options && m_options->state().hasError() && !m_options->value();
}

QVariantMap PosOrderElement::optionsError() const
{
    if (!m_options || !m_options->state().hasError())
        return QVariantMap();
    return QmlPromise::errorMap(m_options->state().error());
}

void PosOrderElement::reloadOptions()
{
    if (!scope())
        return;
    // The name must match the one in posOptionsProvider. Invalidating comes first, so that
    // watchOptions then takes up the fresh holder and connects to it.
    scope()->invalidate(QStringLiteral("posOptions"));
    watchOptions();
}

// ------------------------------------------------------------------ providers

namespace {
// A function with a by-value parameter, so the pointer lives in the coroutine's own frame.
// Captures of a coroutine lambda would last only as long as the lambda object.
QCoro::Task<PosOptions> loadPosOptions(QPointer<SellerOperationsRepository> repository)
{
    co_return co_await posRepositoryOf(repository).posOptions();
}
} // namespace

std::shared_ptr<PosOptionsHolder> posOptionsProvider(Scope &scope)
{
    return scope.watch<PosOptionsHolder>(QStringLiteral("posOptions"), [](Scope &s) {
        QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(s);
        return new PosOptionsHolder([repository] { return loadPosOptions(repository); });
    });
}

std::shared_ptr<PosController> posControllerProvider(Scope &scope)
{
    return scope.watch<PosController>(QStringLiteral("posController"), [](Scope &s) {
        // The controller keeps the repository and the clock in QPointers and does not own them.
        return new PosController(sellerOperationsRepositoryProvider(s), clockProvider(s));
    });
}
