/*
 * Runs the checkout: loads its data, keeps the customer's choices, has them priced by the server
 * and places the order. Setters copy the current state, change the copy and publish it through
 * update, which asks for a new quote when the choice affects one. fetchQuote sends the choices and
 * merge fits the answer into the state, possibly replacing the gateway. Because the object or its
 * state can change during an await, a QPointer, a build generation and a quote sequence number
 * decide whether a late answer still counts. place works only when canPlace agrees, and finishes
 * by emptying the cart and resetting the state.
 */
#include "features/customer/checkout/checkout_controller.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "features/customer/cart/cart_controller.h"

#include <QDebug>
#include <stdexcept>

namespace {
// Awaits the task and swallows its exceptions, for work whose failure must not disturb the caller.
// The task is taken by value, so the coroutine owns it until it ends.
QCoro::Task<void> quietly(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// Stricter than canPlace, which asks only for availability: an instalment gateway is not picked
// automatically, yet it may be used once chosen.
bool usable(const Gateway &g)
{
    return g.available && !g.isInstallment;
}
} // namespace

// ---------------------------------------------------------------- CheckoutState

QList<Gateway> CheckoutState::gateways() const
{
    if (quote.value() && quote.value()->gateways && !quote.value()->gateways->isEmpty())
        return *quote.value()->gateways;
    return info.gateways;
}

// Searched anew in the list now in force, so none can also mean that the chosen id is not in that
// list.
std::optional<Gateway> CheckoutState::gateway() const
{
    if (!gatewayId)
        return std::nullopt;
    for (const Gateway &g : gateways())
        if (g.id == *gatewayId)
            return g;
    return std::nullopt;
}

std::optional<Address> CheckoutState::address() const
{
    if (!addressId)
        return std::nullopt;
    for (const Address &a : info.addresses)
        if (a.id == *addressId)
            return a;
    return std::nullopt;
}

// Without a quote the result is empty, so an empty list alone does not mean the slots are settled;
// canPlace asks for a complete quote separately when goods are shipped.
QList<TimeSlotGroup> CheckoutState::missingSlots() const
{
    QList<TimeSlotGroup> missing;
    if (!quote.value())
        return missing;
    for (const TimeSlotGroup &g : quote.value()->timeSlotGroups)
        if (timeSlots.value(g.key).isEmpty())
            missing.append(g);
    return missing;
}

// A digital-only order needs neither an address nor a complete quote, but the terms, gateway, slot
// and invoice rules still hold for it. place() throws when this is false.
bool CheckoutState::canPlace() const
{
    if (placed || placing || !terms)
        return false;
    if (!info.digitalOnly && !addressId)
        return false;
    if (!gatewayId)
        return false;
    if (const auto g = gateway(); g && !g->available)
        return false;
    if (!info.digitalOnly && !(quote.value() && quote.value()->complete))
        return false;
    if (!missingSlots().isEmpty())
        return false;
    if (needsInvoice && (invoice.name.trimmed().isEmpty() || invoice.nationalCode.trimmed().isEmpty()))
        return false;
    return true;
}

// The counter grows even when the text is the same, so a repeated notice can be told from the one
// before.
CheckoutState CheckoutState::withNotice(const QString &text) const
{
    CheckoutState next = *this;
    next.notice = text;
    ++next.noticeSeq;
    return next;
}

// ---------------------------------------------------------------- CheckoutController

CheckoutController::CheckoutController(CheckoutRepository *repository, CartController *cart, Clock *clock,
                                       QObject *parent)
    : StateHolder<Loadable<CheckoutState>>(Loadable<CheckoutState>::reloading(Loadable<CheckoutState>::data()), parent)
    , m_repository(repository)
    , m_cart(cart)
    , m_quoteDebouncer(std::chrono::milliseconds(quoteDelayMs), clock)
{
    // Not awaited: build catches what the loading throws and publishes it as the error state.
    build(m_builds.next());
}

CheckoutController::~CheckoutController()
{
    // The waiting callback captures this, so it must not run once the controller is gone.
    m_quoteDebouncer.dispose();
}

// Preselects the server's default address, else the first one, else none, and a gateway by the
// rules of fallbackGateway. The other choices start at their defaults, which is why place() uses
// this again after an order.
CheckoutState CheckoutController::initial(const CheckoutInfo &info)
{
    CheckoutState s;
    s.info = info;
    if (info.defaultAddressId)
        s.addressId = info.defaultAddressId;
    else if (!info.addresses.isEmpty())
        s.addressId = info.addresses.first().id;
    if (const auto g = fallbackGateway(info.gateways, info.defaultGatewayId))
        s.gatewayId = g->id;
    return s;
}

// Loads the checkout data and starts over from the initial choices. The generation is the caller's
// ticket: if a newer one was issued during the await, this result is dropped without touching the
// state.
QCoro::Task<void> CheckoutController::build(quint64 generation)
{
    QPointer<CheckoutController> self(this);
    std::optional<CheckoutInfo> info;
    std::exception_ptr failure;
    try {
        info.emplace(co_await m_repository->info());
    } catch (...) {
        failure = std::current_exception();
    }
    // self is tested first, because reading m_builds of a destroyed controller would be undefined.
    if (!self || !m_builds.isCurrent(generation))
        co_return;
    if (failure) {
        // The previous state goes along with the error.
        setState(Loadable<CheckoutState>::error(failure, QString(), state()));
        co_return;
    }
    // A quote of the previous build that is still on its way is dropped by its
    // build generation (fetchQuote), and one still waiting in the debouncer here.
    m_quoteDebouncer.cancel();
    setState(Loadable<CheckoutState>::data(initial(*info)));
    // The first quote goes out once the state is published, without the debouncer.
    QMetaObject::invokeMethod(
        this, [this, generation] {
            // The call is queued, so a newer build may have begun before it runs; that build posts
            // its own first quote.
            if (m_builds.isCurrent(generation))
                requestQuote(true);
        },
        Qt::QueuedConnection);
}

// Taking a new generation first makes a build still under way stale. build stores a failure in the
// state without throwing, so it is rethrown here for whoever awaits the refresh; a refresh
// overtaken by a newer one ends without an error.
QCoro::Task<void> CheckoutController::refresh()
{
    const quint64 generation = m_builds.next();
    setState(Loadable<CheckoutState>::reloading(state()));
    QPointer<CheckoutController> self(this);
    co_await build(generation);
    if (!self || !m_builds.isCurrent(generation))
        co_return;
    if (state().hasError())
        std::rethrow_exception(state().error());
}

void CheckoutController::update(CheckoutState next, bool requote)
{
    // Published before the quote is requested, because fetchQuote takes its arguments from the
    // current state.
    setState(Loadable<CheckoutState>::data(std::move(next)));
    if (requote)
        requestQuote();
}

void CheckoutController::requestQuote(bool immediate)
{
    if (immediate) {
        // Drops a waiting request, which would only ask again for what is fetched right now.
        m_quoteDebouncer.cancel();
        fetchQuote();
        return;
    }
    m_quoteDebouncer.run([this] { fetchQuote(); });
}

void CheckoutController::refreshQuote()
{
    requestQuote(true);
}

QCoro::Task<void> CheckoutController::fetchQuote()
{
    if (!current())
        co_return;
    // A copy, since update() below replaces the state while the request must go out with one
    // consistent set of choices.
    const CheckoutState asked = *current();
    // A shipped order cannot be priced without an address, so the quote is emptied and no request
    // is sent.
    if (!asked.info.digitalOnly && !asked.addressId) {
        CheckoutState next = asked;
        next.quote = Loadable<Quote>::data();
        update(std::move(next));
        co_return;
    }
    // Numbers the request. If request 4 is on its way when request 5 starts, the counter reads 5
    // and the answer to 4 is dropped, whichever arrives first.
    const quint64 mine = ++m_quoteSeq;
    const quint64 generation = m_builds.current();
    {
        CheckoutState next = asked;
        next.quote = Loadable<Quote>::reloading(asked.quote);
        update(std::move(next));
    }
    QPointer<CheckoutController> self(this);
    const std::optional<qint64> addressId = asked.info.digitalOnly ? std::nullopt : asked.addressId;
    std::optional<Quote> answer;
    std::exception_ptr failure;
    try {
        answer.emplace(co_await m_repository->quote(addressId, asked.gatewayId, asked.methods, asked.useWallet));
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the newest request of the current build may change the state: a reload
    // started meanwhile makes every earlier answer stale.
    if (!self || m_quoteSeq != mine || !m_builds.isCurrent(generation))
        co_return;
    // The customer may have changed a note or ticked the terms during the await. Merging into the
    // current state keeps that; writing back the asked snapshot would undo it.
    const CheckoutState base = current() ? *current() : asked;
    if (failure) {
        CheckoutState next = base;
        const std::exception_ptr wrapped = std::make_exception_ptr(ApiException::wrap(failure));
        next.quote = Loadable<Quote>::error(wrapped, QString(), base.quote);
        update(std::move(next));
        co_return;
    }
    CheckoutState merged = merge(base, *answer);
    // The answer was priced for the old gateway, so a replaced one needs another quote, this time
    // through the debouncer.
    const bool gatewayChanged = merged.gatewayId != base.gatewayId;
    update(std::move(merged), gatewayChanged);
}

// Fits a quote into the state without overriding choices that are still possible. It works on
// values only and requests nothing; the caller compares gateway ids to see whether to ask again.
CheckoutState CheckoutController::merge(const CheckoutState &current, const Quote &quote)
{
    CheckoutState m = current;
    QMap<QString, qint64> methods = current.methods;
    // The server's selection only fills groups without a choice: with A set to 3, an answer of A 5
    // and B 7 gives A 3 and B 7.
    for (const QuoteGroup &g : quote.groups)
        if (g.selectedMethodId && !methods.contains(g.key))
            methods.insert(g.key, *g.selectedMethodId);
    m.methods = methods;

    QMap<QString, QString> kept;
    QMap<QString, QString> errors;
    // A slot survives only if its group is still in the quote and still offers it; otherwise
    // missingSlots lists the group again and the order waits. An error stays as long as its group
    // does, even when the slot is dropped.
    for (const TimeSlotGroup &g : quote.timeSlotGroups) {
        const QString chosen = current.timeSlots.value(g.key);
        if (!chosen.isEmpty() && g.offers(chosen))
            kept.insert(g.key, chosen);
        if (current.slotErrors.contains(g.key))
            errors.insert(g.key, current.slotErrors.value(g.key));
    }
    m.timeSlots = kept;
    m.slotErrors = errors;
    // Must precede the gateway check, since gateway() and gateways() read the list of the quote
    // stored here.
    m.quote = Loadable<Quote>::data(quote);

    if (quote.gateways && !quote.gateways->isEmpty()) {
        const std::optional<Gateway> chosen = m.gateway();
        if (!chosen || !chosen->available) {
            const QList<Gateway> offered = m.gateways();
            const std::optional<Gateway> fallback = fallbackGateway(offered, current.info.defaultGatewayId);
            // Without a usable fallback the old id stays. The comparison also holds when no
            // gateway was chosen before, so one is then filled in.
            if (fallback && fallback->id != current.gatewayId) {
                m.gatewayId = fallback->id;
                // The notice names the old gateway, so it appears only when that one is still
                // listed but unavailable. One that left the list is replaced silently.
                if (chosen)
                    m = m.withNotice(QStringLiteral("«") + chosen->name + QStringLiteral("» برای این مبلغ در دسترس نیست؛ «")
                                     + fallback->name + QStringLiteral("» انتخاب شد."));
            }
        }
    }
    return m;
}

// Tries three rules in turn: the preferred gateway if usable, then the first usable online one
// outside the three excluded drivers, then the first usable one. For a usable "cod" gateway
// followed by a usable online one and no preference, the second rule picks the online one; with
// "cod" alone, the third returns it. None means that no gateway is usable.
std::optional<Gateway> CheckoutController::fallbackGateway(const QList<Gateway> &gateways, std::optional<qint64> preferred)
{
    if (preferred)
        for (const Gateway &g : gateways)
            if (g.id == *preferred && usable(g))
                return g;
    for (const Gateway &g : gateways)
        if (usable(g) && g.isOnline && g.driver != u"cod" && g.driver != u"bank_transfer" && g.driver != u"offline")
            return g;
    for (const Gateway &g : gateways)
        if (usable(g))
            return g;
    return std::nullopt;
}

void CheckoutController::selectAddress(qint64 id)
{
    if (!current() || current()->addressId == id)
        return;
    CheckoutState next = *current();
    next.addressId = id;
    // Methods chosen for the old address would win over the server's selection in merge, so they
    // are cleared. Time slots stay until merge checks them against the new quote.
    next.methods.clear();
    update(std::move(next), true);
}

void CheckoutController::selectMethod(const QString &groupKey, qint64 methodId)
{
    if (!current())
        return;
    CheckoutState next = *current();
    next.methods.insert(groupKey, methodId);
    // The slot was picked under the old method, so it has to be chosen again if the new quote asks
    // for one.
    next.timeSlots.remove(groupKey);
    update(std::move(next), true);
}

void CheckoutController::selectTimeSlot(const QString &groupKey, const std::optional<QString> &value)
{
    if (!current())
        return;
    CheckoutState next = *current();
    if (value && !value->isEmpty())
        next.timeSlots.insert(groupKey, *value);
    else
        next.timeSlots.remove(groupKey);
    // Choosing or clearing a slot both answer the error shown for the group. No new quote is
    // needed, as slots are not sent with the quote request.
    next.slotErrors.remove(groupKey);
    update(std::move(next));
}

void CheckoutController::selectGateway(qint64 id)
{
    if (!current() || current()->gatewayId == id)
        return;
    CheckoutState next = *current();
    next.gatewayId = id;
    update(std::move(next), true);
}

void CheckoutController::setUseWallet(bool value)
{
    if (!current() || current()->useWallet == value)
        return;
    CheckoutState next = *current();
    next.useWallet = value;
    update(std::move(next), true);
}

// The terms, like the note, invoice and gift below, are not part of the quote request, so the
// state changes without a new quote.
void CheckoutController::setTerms(bool value)
{
    if (!current())
        return;
    CheckoutState next = *current();
    next.terms = value;
    update(std::move(next));
}

void CheckoutController::setNote(const QString &text)
{
    if (!current())
        return;
    CheckoutState next = *current();
    next.note = text;
    update(std::move(next));
}

void CheckoutController::setInvoice(bool needsInvoice, const InvoiceInput &invoice)
{
    if (!current())
        return;
    CheckoutState next = *current();
    next.needsInvoice = needsInvoice;
    next.invoice = invoice;
    update(std::move(next));
}

void CheckoutController::setGift(bool isGift, const QString &message)
{
    if (!current())
        return;
    CheckoutState next = *current();
    next.isGift = isGift;
    next.giftMessage = message;
    update(std::move(next));
}

// Maps the field errors of a refused order to slot groups, keeping the first message of each
// field. The key "time_slots.12" belongs to group "12"; a plain "time_slot" names no group and
// goes to the first one in the quote. Other fields are ignored, and without any slot error the
// state stays untouched.
void CheckoutController::setSlotErrors(const QMap<QString, QStringList> &fields)
{
    if (!current())
        return;
    const CheckoutState &s = *current();
    QMap<QString, QString> errors;
    const QString prefix = QStringLiteral("time_slots.");
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        if (it.key().startsWith(prefix)) {
            errors.insert(it.key().mid(prefix.size()), it.value().first());
        } else if (it.key() == u"time_slot" && s.quote.value() && !s.quote.value()->timeSlotGroups.isEmpty()) {
            errors.insert(s.quote.value()->timeSlotGroups.first().key, it.value().first());
        }
    }
    if (errors.isEmpty())
        return;
    CheckoutState next = s;
    next.slotErrors = errors;
    // The new quote brings the current offers; merge then drops slots no longer offered but keeps
    // these messages.
    update(std::move(next), true);
}

// Reloads the checkout data after an edit of the addresses while keeping the other choices, unlike
// refresh, which starts over. If the reload fails, the state stays as it was and the failure is
// only logged.
QCoro::Task<void> CheckoutController::addressesChanged(std::optional<qint64> addressId)
{
    QPointer<CheckoutController> self(this);
    const std::optional<CheckoutState> before = current();
    std::optional<CheckoutInfo> info;
    try {
        info.emplace(co_await m_repository->info());
    } catch (...) {
        qDebug().noquote() << "Checkout: reload after address change failed ("
                                  + ApiException::wrap(std::current_exception()).toString() + ")";
        co_return;
    }
    if (!self)
        co_return;
    // The state after the await is preferred, so choices made meanwhile survive; the earlier copy
    // serves when there is no current value.
    const std::optional<CheckoutState> now = current() ? current() : before;
    if (!now)
        co_return;
    CheckoutState next = *now;
    next.info = *info;
    // An address named by the caller wins, then the one already chosen, then the server's default.
    if (addressId)
        next.addressId = addressId;
    else if (!next.addressId)
        next.addressId = info->defaultAddressId;
    next.methods.clear();
    update(std::move(next), true);
}

// Sends the order from a snapshot of the choices and returns the server's result. A failure is
// thrown to the caller after the state has been released for another try.
QCoro::Task<PlaceResult> CheckoutController::place()
{
    if (!current() || !current()->canPlace())
        throw std::logic_error("checkout incomplete");
    const CheckoutState s = *current();
    {
        CheckoutState next = s;
        // Makes canPlace false, so a second call during the request throws and does not send the
        // order twice.
        next.placing = true;
        update(std::move(next));
    }
    PlaceRequest request;
    request.addressId = s.info.digitalOnly ? std::nullopt : s.addressId;
    request.gatewayId = s.gatewayId;
    request.giftMessage = s.giftMessage;
    request.invoice = s.invoice;
    request.isGift = s.isGift;
    request.singleSlot = s.quote.value() ? s.quote.value()->singleSlot : false;
    request.needsInvoice = s.needsInvoice;
    request.note = s.note;
    request.methods = s.methods;
    request.timeSlots = s.timeSlots;
    request.useWallet = s.useWallet;

    QPointer<CheckoutController> self(this);
    // Held apart from the controller, so the cart can still be emptied if the checkout is closed
    // before the answer comes.
    QPointer<CartController> cart = m_cart;
    std::optional<PlaceResult> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await m_repository->place(std::move(request)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && cart) {
        // The local cart is emptied at once; the refresh runs on its own, and its failure cannot
        // turn a placed order into an error.
        cart->clearLocal();
        quietly(cart->refresh());
    }
    if (self && current() && failure) {
        CheckoutState next = *current();
        // Only the flag is reset: the choices stay, so the customer can correct them and try
        // again.
        next.placing = false;
        update(std::move(next));
    } else if (self && current()) {
        // Placed: the lines, the choices and any quote still on its way are dropped.
        m_quoteDebouncer.cancel();
        m_builds.next();
        CheckoutInfo info = current()->info;
        info.cart = Cart();
        // Starts again from the defaults with an empty cart. The placed flag then keeps canPlace
        // false until a new build replaces this state.
        CheckoutState next = initial(info);
        next.placed = true;
        update(std::move(next));
    }
    // Uses locals only, because the controller may no longer exist here.
    if (failure)
        std::rethrow_exception(failure);
    co_return *result;
}

std::shared_ptr<CheckoutController> checkoutControllerProvider(Scope &scope)
{
    return scope.watch<CheckoutController>(QStringLiteral("checkoutController"), [](Scope &s) {
        return new CheckoutController(checkoutRepositoryProvider(s), cartControllerProvider(s), clockProvider(s));
    });
}
