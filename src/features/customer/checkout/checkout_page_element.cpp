/*
 * Gives the QML checkout page its data and its actions. The page element takes the controller from
 * its scope, flattens each controller state into one map of plain values and signals a single
 * change for all its properties; the customer's choices go the other way, straight to the
 * controller, whose next state change rebuilds the map. Placing an order and saving a map point
 * run as coroutines wrapped in promises, holding shared ownership of the controller so that a
 * replaced controller or a closed page does not cut them short. The separate singleton at the end
 * turns a placed order and its bank-transfer details into values for later pages.
 */
#include "features/customer/checkout/checkout_page_element.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/config/app_config_controller.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "core/utils/validators.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/checkout/checkout_controller.h"
#include "features/customer/checkout/checkout_texts.h"
#include "shared/payment/payment_flow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>
#include <stdexcept>

namespace {
// An empty optional becomes an invalid QVariant, which QML sees as undefined, so "nothing chosen"
// stays distinct from an id of 0.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// The coordinates are dereferenced only behind hasPoint(), so that test must stay true only when
// both lat and lng are set. Without a point the "point" key is still present but holds an invalid
// value.
QVariantMap addressMap(const Address &a)
{
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("title"), a.displayTitle()},
            {QStringLiteral("pickerTitle"), a.displayTitle()},
            {QStringLiteral("fullText"), a.fullText()},
            {QStringLiteral("receiverName"), a.receiverName},
            {QStringLiteral("receiverMobile"), Persian::formatMobile(a.receiverMobile)},
            {QStringLiteral("hasPoint"), a.hasPoint()},
            {QStringLiteral("point"), a.hasPoint() ? QVariant(QVariantMap{{QStringLiteral("lat"), *a.lat}, {QStringLiteral("lng"), *a.lng}})
                                                   : QVariant()},
            {QStringLiteral("cityName"), a.cityName},
            {QStringLiteral("provinceName"), a.provinceName}};
}

// The same keys exist for every gateway, so bindings never meet a missing one. "reason" is filled
// with a default text even when the gateway is available, so it has to be read together with
// "available".
QVariantMap gatewayMap(const Gateway &g)
{
    QVariantMap m{{QStringLiteral("id"), g.id},
                  {QStringLiteral("name"), g.name},
                  {QStringLiteral("driver"), g.driver},
                  {QStringLiteral("logo"), text(g.logo)},
                  {QStringLiteral("isOnline"), g.isOnline},
                  {QStringLiteral("description"), text(g.description)},
                  {QStringLiteral("isInstallment"), g.isInstallment},
                  {QStringLiteral("available"), g.available},
                  {QStringLiteral("reason"), g.unavailableReason.value_or(CheckoutTexts::unavailable())},
                  {QStringLiteral("offerTitle"), QString()},
                  {QStringLiteral("offerDescription"), QString()}};
    // insert() replaces the empty offer texts set above; a gateway without installment data keeps
    // them empty.
    if (g.installment) {
        m.insert(QStringLiteral("offerTitle"), text(g.installment->title));
        m.insert(QStringLiteral("offerDescription"), text(g.installment->description));
    }
    return m;
}

QVariantMap methodMap(const ShippingMethod &m)
{
    const QString eta = CheckoutTexts::eta(optionalValue(m.minDays), optionalValue(m.maxDays));
    // A method counts as free by its flag or by a cost of 0. "free" and "price" test the same
    // condition separately, so a change to one must be made in the other, or a method could be
    // marked free and still show an amount.
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("line"), CheckoutTexts::methodLine(eta, text(m.description))},
            {QStringLiteral("pickup"), m.pickup ? CheckoutTexts::pickupAt(m.pickup->display()) : QString()},
            {QStringLiteral("free"), m.isFree || m.cost.amount == 0},
            {QStringLiteral("price"), m.isFree || m.cost.amount == 0 ? CheckoutTexts::free() : m.cost.formatToman()}};
}

// Builds the nested day and slot lists for one group. Slots that cannot be chosen are kept in the
// list with the reason in their label, so the customer sees why a time is closed.
QVariantList dayList(const QList<TimeSlotDay> &days)
{
    QVariantList out;
    for (const TimeSlotDay &d : days) {
        QVariantList slotList;
        for (const TimeSlot &s : d.daySlots) {
            QString label = s.label;
            // The slot's own note wins, then the "full" text, then the general "disabled" text. A
            // full slot labelled "9-12" with no note becomes "9-12 · " followed by slotFull();
            // with a note, the note takes that place.
            if (!s.selectable)
                label += QStringLiteral(" · ") + s.note.value_or(s.full ? CheckoutTexts::slotFull() : CheckoutTexts::slotDisabled());
            slotList.append(QVariantMap{{QStringLiteral("value"), s.value},
                                        {QStringLiteral("label"), label},
                                        {QStringLiteral("selectable"), s.selectable}});
        }
        // An empty label falls back to the weekday and an empty sub line to the Jalali date, so a
        // day given without display texts still has a heading.
        out.append(QVariantMap{{QStringLiteral("label"), d.label.isEmpty() ? d.weekday : d.label},
                               {QStringLiteral("sub"), Persian::shownDigits(d.sub.isEmpty() ? d.dateJalali : d.sub)},
                               {QStringLiteral("slots"), slotList}});
    }
    return out;
}

QVariantMap stringMap(const QMap<QString, QString> &map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Turns one checkout state into the map behind the page's view property. It is a snapshot: nothing
// in it follows later changes until rebuildView() calls this again. Key names are the contract
// with QML, where a renamed key silently reads as undefined.
QVariantMap viewOf(const CheckoutState &s)
{
    QVariantMap v;
    const Cart &cart = s.info.cart;
    QVariantList items;
    for (const CartItem &item : cart.items())
        items.append(QVariantMap{{QStringLiteral("image"), item.hasImage() ? item.displayImage().thumb() : QString()},
                                 {QStringLiteral("qty"), item.qty},
                                 {QStringLiteral("name"), item.name()}});
    v.insert(QStringLiteral("cartEmpty"), cart.isEmpty());
    v.insert(QStringLiteral("cartCount"), cart.count());
    v.insert(QStringLiteral("items"), items);
    v.insert(QStringLiteral("summary"), QVariant::fromValue(cart.summary));
    v.insert(QStringLiteral("hasDigitalItems"), cart.hasDigitalItems());
    v.insert(QStringLiteral("digitalOnly"), s.info.digitalOnly);
    v.insert(QStringLiteral("walletBalance"), QVariant::fromValue(s.info.walletBalance));
    v.insert(QStringLiteral("invoiceTypes"), s.info.invoiceTypes);

    QVariantList addresses;
    for (const Address &a : s.info.addresses)
        addresses.append(addressMap(a));
    v.insert(QStringLiteral("addresses"), addresses);
    v.insert(QStringLiteral("addressId"), optionalValue(s.addressId));
    // With no selected address the map is empty rather than invalid, so QML can read its members
    // without an error.
    const auto address = s.address();
    v.insert(QStringLiteral("address"), address ? addressMap(*address) : QVariantMap());

    // Presence, loading and failure are reported as three separate flags because a quote value is
    // tested on its own, not inferred from the other two.
    const std::optional<Quote> &quote = s.quote.value();
    v.insert(QStringLiteral("hasQuote"), quote.has_value());
    v.insert(QStringLiteral("quoteLoading"), s.quote.loading());
    v.insert(QStringLiteral("quoteFailed"), s.quote.hasError());
    v.insert(QStringLiteral("quoteError"), s.quote.hasError() ? QmlPromise::errorMap(s.quote.error()) : QVariantMap());
    QVariantList groups, slotGroups;
    QStringList missing;
    if (quote) {
        for (const QuoteGroup &g : quote->groups) {
            QVariantList methods;
            for (const ShippingMethod &m : g.methods)
                methods.append(methodMap(m));
            // "chosen" is guarded by contains() because value() on a missing key would return a
            // default id, which would look like a real choice.
            groups.append(QVariantMap{{QStringLiteral("key"), g.key},
                                      {QStringLiteral("label"), g.displayLabel()},
                                      {QStringLiteral("items"), CheckoutTexts::groupItems(g.itemsCount)},
                                      {QStringLiteral("methods"), methods},
                                      {QStringLiteral("chosen"), s.methods.contains(g.key) ? QVariant(s.methods.value(g.key)) : QVariant()}});
        }
        // The quote names groups without a method by key, while the customer needs their labels. A
        // key that matches no group, or only one with an empty label, is skipped: missing keys "a"
        // and "b" with only a group "a" give just the label of "a".
        for (const QString &key : quote->missing) {
            QString labels;
            for (const QuoteGroup &g : quote->groups)
                if (g.key == key)
                    labels += g.displayLabel();
            if (!labels.isEmpty())
                missing << labels;
        }
        // Group names appear in the slot titles only when there is more than one group to tell
        // apart; a single group gets the general title. "identity" joins the key and the method
        // id, so key "a" with method 7 gives "a#7" and without a method "a#". It therefore changes
        // when the method changes, even though the key does not.
        const bool several = quote->timeSlotGroups.size() > 1;
        for (const TimeSlotGroup &g : quote->timeSlotGroups)
            slotGroups.append(QVariantMap{
                {QStringLiteral("key"), g.key},
                {QStringLiteral("identity"), g.key + QLatin1Char('#') + (g.methodId ? QString::number(*g.methodId) : QString())},
                {QStringLiteral("title"), several && !g.label.isEmpty() ? CheckoutTexts::slotTitle(g.label) : CheckoutTexts::slotTitleSingle()},
                {QStringLiteral("days"), dayList(g.days)},
                {QStringLiteral("chosen"), s.timeSlots.value(g.key)},
                {QStringLiteral("error"), s.slotErrors.value(g.key)}});
        v.insert(QStringLiteral("codAllowed"), quote->codAllowed);
        v.insert(QStringLiteral("physicalParcels"), quote->physicalParcels());
        const QuoteTotals &t = quote->totals;
        v.insert(QStringLiteral("shippingTotal"), QVariant::fromValue(t.shippingTotal));
        v.insert(QStringLiteral("taxTotal"), QVariant::fromValue(t.taxTotal));
        v.insert(QStringLiteral("grandTotal"), QVariant::fromValue(t.grandTotal));
        v.insert(QStringLiteral("walletApplicable"), QVariant::fromValue(t.walletApplicable));
        // The wallet switch picks between two totals that the quote already carries; nothing is
        // subtracted here. With a grand total of 500 and a payable of 300, the view shows 300 with
        // the wallet on and 500 with it off.
        v.insert(QStringLiteral("payable"), QVariant::fromValue(s.useWallet ? t.payable : t.grandTotal));
    } else {
        // Without a quote, cash on delivery is not ruled out and the cart's own total stands in
        // for the payable amount. The shipping, tax, grand total and walletApplicable keys are
        // left out in this case, so readers must check "hasQuote" first.
        v.insert(QStringLiteral("codAllowed"), true);
        v.insert(QStringLiteral("physicalParcels"), 0);
        v.insert(QStringLiteral("payable"), QVariant::fromValue(cart.summary.total));
    }
    v.insert(QStringLiteral("groups"), groups);
    // The text is empty when nothing is missing, so the page can use it both as message and as
    // condition.
    v.insert(QStringLiteral("missingText"), missing.isEmpty() ? QString() : CheckoutTexts::missingMethods(missing.join(QStringLiteral("، "))));
    v.insert(QStringLiteral("slotGroups"), slotGroups);

    QVariantList gateways;
    for (const Gateway &g : s.gateways())
        gateways.append(gatewayMap(g));
    v.insert(QStringLiteral("gateways"), gateways);
    v.insert(QStringLiteral("gatewayId"), optionalValue(s.gatewayId));
    const auto gateway = s.gateway();
    v.insert(QStringLiteral("gateway"), gateway ? gatewayMap(*gateway) : QVariantMap());
    // Only a chosen gateway that is not online changes the button to plain ordering; with no
    // gateway chosen yet it keeps the pay wording.
    v.insert(QStringLiteral("placeLabel"), gateway && !gateway->isOnline ? CheckoutTexts::placeOrder() : CheckoutTexts::placeAndPay());
    // The quote's applicable amount takes precedence over the wallet balance, which is used only
    // until a quote exists.
    v.insert(QStringLiteral("usableWallet"), QVariant::fromValue(quote ? quote->totals.walletApplicable : s.info.walletBalance));
    v.insert(QStringLiteral("useWallet"), s.useWallet);
    v.insert(QStringLiteral("isGift"), s.isGift);
    v.insert(QStringLiteral("giftMessage"), s.giftMessage);
    v.insert(QStringLiteral("needsInvoice"), s.needsInvoice);
    v.insert(QStringLiteral("invoice"), QVariantMap{{QStringLiteral("type"), s.invoice.type},
                                                    {QStringLiteral("name"), s.invoice.name},
                                                    {QStringLiteral("nationalCode"), s.invoice.nationalCode},
                                                    {QStringLiteral("economicCode"), s.invoice.economicCode},
                                                    {QStringLiteral("phone"), s.invoice.phone},
                                                    {QStringLiteral("address"), s.invoice.address}});
    v.insert(QStringLiteral("note"), s.note);
    v.insert(QStringLiteral("terms"), s.terms);
    v.insert(QStringLiteral("placing"), s.placing);
    v.insert(QStringLiteral("canPlace"), s.canPlace());
    return v;
}

// "result" carries the whole PlaceResult inside a QVariant, which CheckoutViews::placeResult()
// later unpacks by its exact type. "uuid" is empty when the order has no payment link.
QVariantMap resultMap(const QString &next, const PlaceResult &r)
{
    return {{QStringLiteral("next"), next},
            {QStringLiteral("uuid"), r.pay ? r.pay->uuid : QString()},
            {QStringLiteral("orderNumber"), r.orderNumber},
            {QStringLiteral("result"), QVariant::fromValue(r)}};
}

// The address sent back whole with its new point (or with both coordinates null),
// then the checkout reloaded so that the quote follows the stored address.
QCoro::Task<QVariant> storeLocation(AccountRepository *repository, std::shared_ptr<CheckoutController> controller,
                                    qint64 addressId, std::optional<std::pair<double, double>> point)
{
    // The address is looked up in the checkout's current state and copied out, because the update
    // needs the complete record and the caller passes only an id.
    std::optional<Address> address;
    if (controller && controller->current())
        for (const Address &a : controller->current()->info.addresses)
            if (a.id == addressId)
                address = a;
    // Thrown inside the coroutine, this rejects the promise instead of reaching the QML caller
    // directly. It covers a page without a scope, a checkout that has not loaded and an unknown
    // id.
    if (!repository || !address)
        throw std::logic_error("address not in the checkout");
    JsonValue body = address->toBody();
    // Both keys are written in either case, so coordinates already in the body cannot survive a
    // removal.
    body["lat"] = point ? JsonValue(point->first) : JsonValue(nullptr);
    body["lng"] = point ? JsonValue(point->second) : JsonValue(nullptr);
    // The update must finish before the checkout is told, otherwise the reload could still read
    // the old point. If the update throws, the reload is skipped and the promise rejects.
    co_await repository->updateAddress(addressId, std::move(body));
    const std::optional<qint64> changed = addressId;
    co_await controller->addressesChanged(changed);
    co_return QVariant(point.has_value());
}

// Runs one order from placing to the next step. The page is held by QPointer because it may be
// destroyed while place() is awaited, and the controller by shared_ptr so that it outlives that
// wait.
QCoro::Task<QVariant> placeAndContinue(QPointer<CheckoutPageElement> element, std::shared_ptr<CheckoutController> controller,
                                       PaymentFlowController *flow)
{
    // A page that has not reached its scope yet has no checkout to place.
    if (!controller)
        throw std::logic_error("checkout incomplete");
    // After the try block exactly one of these is set, so the repair below can run outside the
    // handler and the success path can dereference the result.
    std::optional<PlaceResult> placed;
    std::exception_ptr failure;
    try {
        placed.emplace(co_await controller->place());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The repair happens only while the page is shown.
        if (element) {
            // Rethrowing is how the stored exception is sorted by type. The inner catch-all
            // swallows other types, as well as anything the repair itself throws, so the caller
            // still receives the original failure below.
            try {
                std::rethrow_exception(failure);
            } catch (const ApiException &error) {
                // Matches the single field "time_slot" and the per-group fields that begin with
                // "time_slots.", for example "time_slots.a". One match among the fields is enough.
                bool slotField = false;
                for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
                    slotField = slotField || it.key() == u"time_slot" || it.key().startsWith(QStringLiteral("time_slots."));
                const auto gateway = controller->current() ? controller->current()->gateway() : std::nullopt;
                // The order decides which repair wins. Slot errors are shown on their groups with
                // no reload; otherwise notices cause a full refresh; otherwise a 409 or an
                // installment gateway asks for a new quote. A 409 that also carries notices
                // therefore refreshes everything. None of these calls is awaited, so the rejection
                // does not wait for them.
                if (slotField)
                    controller->setSlotErrors(error.fields);
                else if (!error.notices.isEmpty())
                    controller->refresh();
                else if (error.statusCode == 409 || (gateway && gateway->isInstallment))
                    controller->refreshQuote();
            } catch (...) {
            }
        }
        // Repaired or not, the failure still reaches the page, because the order was not confirmed
        // and the customer has to be told.
        std::rethrow_exception(failure);
    }
    // The page closed while the order was being placed. The promise resolves with an invalid value
    // and no payment is started, since there is no screen left to continue from.
    if (!element)
        co_return QVariant();
    const PlaceResult &r = *placed;
    if (!r.paymentRequired)
        co_return resultMap(QStringLiteral("success"), r);
    // An online payment is due: only a usable link starts it; without one the
    // order is shown with its pay-again action, never the success page.
    if (!r.pay || !flow || !flow->isUsable(*r.pay))
        co_return resultMap(QStringLiteral("order"), r);
    // Started before the answer is returned, so "payment" tells the page that the link has already
    // been handed to the flow.
    flow->start(*r.pay);
    co_return resultMap(QStringLiteral("payment"), r);
}
} // namespace

CheckoutPageElement::CheckoutPageElement(QObject *parent) : ScopeElement(parent) {}

CheckoutPageElement::~CheckoutPageElement() = default;

// Connects first and then watches once, so the page has its controller without waiting for an
// invalidation.
void CheckoutPageElement::attached(Scope &scope)
{
    // Other providers' invalidations are ignored by name. Passing this as context ends the
    // connection when the element is destroyed, which matters because the lambda uses it.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == u"checkoutController")
            watch();
    });
    watch();
}

// Runs at attachment and again after each invalidation of the controller, so it must be able to
// replace an earlier controller.
void CheckoutPageElement::watch()
{
    if (!scope())
        return;
    // The old controller can outlive this replacement, since a running place() or saveLocation()
    // holds a share of it. Left connected, it would keep triggering rebuilds, and getting the same
    // controller back would connect it twice.
    if (m_controller)
        disconnect(m_controller.get(), nullptr, this, nullptr);
    m_controller = checkoutControllerProvider(*scope());
    connect(m_controller.get(), &StateHolderBase::stateChanged, this, &CheckoutPageElement::rebuildView);
    // The signal only reports later changes, so the state the controller already has must be read
    // here.
    rebuildView();
}

// Replaces the whole map rather than patching it, so no key from an earlier state lingers. The two
// configuration values are added even when there is no checkout state yet, and they are refreshed
// only when this runs.
void CheckoutPageElement::rebuildView()
{
    m_view = m_controller && m_controller->current() ? viewOf(*m_controller->current()) : QVariantMap();
    if (scope()) {
        const AppConfig config = appConfigValueProvider(*scope());
        m_view.insert(QStringLiteral("walletFeature"), config.walletEnabled());
        m_view.insert(QStringLiteral("termsSlug"), config.termsSlug);
    }
    // The other properties are computed from the controller when read, so this one signal must
    // follow every change that could affect any of them.
    emit changed();
}

// True only for a load with nothing to show; a reload over an existing checkout leaves it false,
// so the content stays on screen.
bool CheckoutPageElement::loading() const
{
    return m_controller && m_controller->state().loading() && !m_controller->current();
}

// Turns false as soon as a retry is loading. It does not look at current(), so it says nothing
// about whether an earlier checkout can still be shown.
bool CheckoutPageElement::failed() const
{
    return m_controller && m_controller->state().hasError() && !m_controller->state().loading();
}

QVariantMap CheckoutPageElement::error() const
{
    return failed() ? QmlPromise::errorMap(m_controller->state().error()) : QVariantMap();
}

bool CheckoutPageElement::hasState() const
{
    return m_controller && m_controller->current().has_value();
}

int CheckoutPageElement::noticeSeq() const
{
    return hasState() ? m_controller->current()->noticeSeq : 0;
}

QString CheckoutPageElement::notice() const
{
    return hasState() ? m_controller->current()->notice.value_or(QString()) : QString();
}

// Before the element has a controller the call is dropped without an error; the forwarding methods
// below follow the same rule.
void CheckoutPageElement::retry()
{
    if (m_controller)
        m_controller->refresh();
}

void CheckoutPageElement::refreshQuote()
{
    if (m_controller)
        m_controller->refreshQuote();
}

void CheckoutPageElement::selectAddress(qint64 id)
{
    if (m_controller)
        m_controller->selectAddress(id);
}

void CheckoutPageElement::addressesChanged(qint64 id)
{
    // QML passes a plain number, so 0 or a negative id means "no particular address": 12 is
    // forwarded as 12, 0 as an empty optional.
    if (m_controller)
        m_controller->addressesChanged(id > 0 ? std::optional<qint64>(id) : std::nullopt);
}

QJSValue CheckoutPageElement::saveLocation(qint64 addressId, const QVariant &point)
{
    std::optional<std::pair<double, double>> coordinates;
    const QVariantMap map = point.toMap();
    // Both keys are required. A null point converts to an empty map, and that or a map with only
    // one coordinate leaves the optional empty, which storeLocation() treats as removal.
    if (map.contains(QStringLiteral("lat")) && map.contains(QStringLiteral("lng")))
        coordinates.emplace(map.value(QStringLiteral("lat")).toDouble(), map.value(QStringLiteral("lng")).toDouble());
    AccountRepository *repository = scope() ? accountRepositoryProvider(*scope()) : nullptr;
    // A separate share of the controller is moved into the coroutine, so watch() may replace the
    // member while the address is being saved.
    std::shared_ptr<CheckoutController> controller = m_controller;
    return QmlPromise::start(this, storeLocation(repository, std::move(controller), addressId, coordinates));
}

void CheckoutPageElement::selectMethod(const QString &groupKey, qint64 methodId)
{
    if (m_controller)
        m_controller->selectMethod(groupKey, methodId);
}

void CheckoutPageElement::selectTimeSlot(const QString &groupKey, const QString &value)
{
    if (m_controller)
        m_controller->selectTimeSlot(groupKey, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void CheckoutPageElement::selectGateway(qint64 id)
{
    if (m_controller)
        m_controller->selectGateway(id);
}

void CheckoutPageElement::setUseWallet(bool on)
{
    if (m_controller)
        m_controller->setUseWallet(on);
}

void CheckoutPageElement::setTerms(bool on)
{
    if (m_controller)
        m_controller->setTerms(on);
}

void CheckoutPageElement::setNote(const QString &text)
{
    if (m_controller)
        m_controller->setNote(text);
}

void CheckoutPageElement::setGift(bool on, const QString &message)
{
    if (m_controller)
        m_controller->setGift(on, message);
}

// Replaces the stored invoice as a whole: a field absent from the map arrives as an empty string
// and overwrites the old value. Only the type falls back to the current one.
void CheckoutPageElement::setInvoice(bool on, const QVariantMap &fields)
{
    // The state is needed as well as the controller, because the type fallback below reads from
    // it.
    if (!m_controller || !m_controller->current())
        return;
    InvoiceInput invoice;
    const QString type = fields.value(QStringLiteral("type")).toString();
    invoice.type = type.isEmpty() ? m_controller->current()->invoice.type : type;
    invoice.name = fields.value(QStringLiteral("name")).toString().trimmed();
    // The two codes are cleaned with digitsOnly(), so digits typed on a Persian keyboard and stray
    // characters are dealt with before the controller sees them; the phone only has its digits
    // converted and its ends trimmed.
    invoice.nationalCode = Persian::digitsOnly(fields.value(QStringLiteral("nationalCode")).toString());
    invoice.economicCode = Persian::digitsOnly(fields.value(QStringLiteral("economicCode")).toString());
    invoice.phone = Persian::toLatinDigits(fields.value(QStringLiteral("phone")).toString()).trimmed();
    invoice.address = fields.value(QStringLiteral("address")).toString().trimmed();
    m_controller->setInvoice(on, invoice);
}

QJSValue CheckoutPageElement::place()
{
    // Without a scope the flow is null, and placeAndContinue() then answers an order awaiting
    // online payment with "order" instead of starting it.
    PaymentFlowController *flow = scope() ? paymentFlowProvider(*scope()) : nullptr;
    QPointer<CheckoutPageElement> self(this);
    std::shared_ptr<CheckoutController> controller = m_controller;
    return QmlPromise::start(this, placeAndContinue(std::move(self), std::move(controller), flow));
}

// ---------------------------------------------------------------- CheckoutViews

QVariantMap CheckoutViews::placeResult(const QVariant &extra) const
{
    // canConvert() alone would also accept a type with a registered conversion, so the exact type
    // is required too. Pages opened without a PlaceResult get an empty map.
    if (!extra.canConvert<PlaceResult>() || extra.metaType() != QMetaType::fromType<PlaceResult>())
        return {};
    const PlaceResult r = extra.value<PlaceResult>();
    QVariantMap out{{QStringLiteral("orderNumber"), r.orderNumber}, {QStringLiteral("hasTransfer"), r.bankTransfer.has_value()}};
    if (r.bankTransfer)
        out.insert(QStringLiteral("transfer"), transferCard(*r.bankTransfer));
    return out;
}

// Shown and copied values prefer opposite sources: the display form for reading, the raw form for
// the clipboard. When only one of them exists, both rows use it. The deadline stays a date value
// so that secondsUntil() can take it, and is invalid when there is none.
QVariantMap CheckoutViews::transferCard(const BankTransferInfo &b)
{
    return QVariantMap{{QStringLiteral("awaiting"), b.awaiting},
                       {QStringLiteral("instructions"), text(b.instructions)},
                       {QStringLiteral("amount"), QVariant::fromValue(b.amount)},
                       {QStringLiteral("cardShown"), text(b.cardNumberDisplay ? b.cardNumberDisplay : b.cardNumber)},
                       {QStringLiteral("cardCopied"), text(b.cardNumber ? b.cardNumber : b.cardNumberDisplay)},
                       {QStringLiteral("ibanShown"), text(b.ibanDisplay ? b.ibanDisplay : b.iban)},
                       {QStringLiteral("ibanCopied"), text(b.iban ? b.iban : b.ibanDisplay)},
                       {QStringLiteral("accountHolder"), text(b.accountHolder)},
                       {QStringLiteral("bankName"), text(b.bankName)},
                       {QStringLiteral("deadline"), b.deadline ? QVariant(*b.deadline) : QVariant()},
                       {QStringLiteral("deadlineJalali"), Persian::shownDigits(text(b.deadlineJalali))},
                       {QStringLiteral("receiptNote"), text(b.receiptNote)}};
}

QString CheckoutViews::copyTextOf(const QString &shown)
{
    // Only the ordinary space is removed; other characters, such as dashes, remain.
    return Persian::toLatinDigits(shown).remove(QLatin1Char(' '));
}

QString CheckoutViews::persianLtr(const QString &text) const
{
    return Persian::ltr(Persian::shownDigits(text));
}

// A result of -1 means no usable deadline, whereas 0 means it has passed, so callers must not
// treat the two alike.
qint64 CheckoutViews::secondsUntil(const QVariant &deadline) const
{
    if (!deadline.isValid() || deadline.isNull())
        return -1;
    const QDateTime when = deadline.toDateTime();
    if (!when.isValid())
        return -1;
    // This singleton is not a scope element, so it finds the scope through its QML engine.
    Scope *scope = Scope::of(qmlEngine(this));
    // Whole-number division drops the fraction: a remaining count of 59,999 gives 59.
    if (scope)
        return serverClockProvider(*scope)->remaining(when).count() / 1000;
    // Without a scope the device clock is used. The clamp keeps -1 reserved for "no deadline": one
    // that passed 10 seconds ago gives -10 from secsTo() and 0 here.
    return std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(when));
}

QString CheckoutViews::nationalCodeError(const QString &text) const
{
    return Validators::nationalCode(text).value_or(QString());
}

void CheckoutViews::copy(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
