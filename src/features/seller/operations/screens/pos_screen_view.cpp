/*
 * Turns the order being built and the loaded options into values that a point-of-sale screen binds
 * to, and runs that screen's customer and variant lookups. PosScreenRules works from its arguments
 * alone. PosScreenState holds the controller and a copy of the options, re-emits their changes as
 * changed(), and its getters rebuild their values when read. Text searches run as detached
 * coroutines under PosSearchRun, whose tokens let a newer request void an older one, and a pick
 * goes to the shared controller, which brings it back through changed(). Work that needs the scope
 * is skipped until isReady() holds.
 */
#include "features/seller/operations/screens/pos_screen_view.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/debouncer.h"
#include "core/utils/persian.h"
#include "core/utils/server_clock.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/screens/pos_screen_texts.h"
#include "features/seller/operations/state/pos_state.h"
#include "features/seller/operations/widgets/ops_widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace {
// Throws instead of returning null. The coroutines call it inside their try blocks, so an absent
// repository takes the same path as a failed request.
SellerOperationsRepository &posScreenRepository(Scope &scope)
{
    SellerOperationsRepository *repository = sellerOperationsRepositoryProvider(scope);
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("unknown"));
    return *repository;
}

// An empty optional becomes an invalid QVariant, so QML can tell "not chosen" from a real 0 or an
// empty text.
QVariant posScreenOptional(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant posScreenOptional(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}
} // namespace

// ------------------------------------------------------------------ rules

std::optional<QString> PosScreenRules::blocker(const PosState &state, const std::optional<PosOptions> &options)
{
    // The checks follow the order of the steps, and the first one that fails decides the message.
    // With neither customer nor lines, the customer is what gets asked for.
    if (!state.hasCustomer())
        return PosScreenTexts::needCustomer();
    if (state.lines.isEmpty())
        return PosScreenTexts::needItem();
    if (state.delivery == u"ship") {
        // Options that have not loaded and an id they do not list both give no method, so a
        // shipped order stays blocked until its method can be looked up.
        const std::optional<PosShippingMethod> method = options ? options->method(state.shippingMethodId) : std::nullopt;
        if (!method)
            return PosScreenTexts::needMethod();
        // Either a saved address or a complete draft is enough. An incomplete draft does not
        // matter once addressId is set.
        if (method->asksAddress() && !state.addressId && !state.address.isComplete())
            return PosScreenTexts::needAddress();
        // Catches a "cod" payment chosen before the shipping method was changed to one that
        // refuses it. codDisabled() reports the same conflict for the chip, but does not clear the
        // choice.
        if (state.payment == QStringLiteral("cod") && !method->codAllowed)
            return PosScreenTexts::codRefused();
    }
    // An unset payment and an empty key count alike as no choice. This comes after the shipping
    // checks, so a missing method is reported before a missing payment.
    if (!state.payment || state.payment->isEmpty())
        return PosScreenTexts::needPayment();
    return std::nullopt;
}

bool PosScreenRules::addressShown(const PosState &state, const std::optional<PosOptions> &options)
{
    if (state.delivery != u"ship" || !options)
        return false;
    const std::optional<PosShippingMethod> method = options->method(state.shippingMethodId);
    return method && method->asksAddress();
}

// Without a chosen method nothing is refused yet, so the answer is false. A shipped order has to
// name a known method with codAllowed off to get true.
bool PosScreenRules::codDisabled(const PosState &state, const std::optional<PosOptions> &options)
{
    if (state.delivery != u"ship" || !options)
        return false;
    const std::optional<PosShippingMethod> method = options->method(state.shippingMethodId);
    return method && !method->codAllowed;
}

// Empty parts are left out before joining, so no separator stands alone: a method that is not
// flat, with a label and an estimate, gives "label · estimate". The base cost appears for "flat"
// only.
QString PosScreenRules::methodSubtitle(const PosShippingMethod &method)
{
    QStringList parts;
    if (!method.calcTypeLabel.isEmpty())
        parts << method.calcTypeLabel;
    if (method.calcType == u"flat")
        parts << method.baseCost.formatToman();
    if (method.deliveryEstimate && !method.deliveryEstimate->isEmpty())
        parts << *method.deliveryEstimate;
    if (method.storeMethod)
        parts << PosScreenTexts::storeMethod();
    return parts.join(QStringLiteral(" · "));
}

// An unknown key falls through to the card icon, so a payment kind added to the options still gets
// a picture.
QString PosScreenRules::paymentIcon(const QString &key)
{
    if (key == u"cash")
        return QStringLiteral("payments");
    if (key == u"card")
        return QStringLiteral("credit_card");
    if (key == u"transfer")
        return QStringLiteral("account_balance");
    if (key == u"cod")
        return QStringLiteral("local_shipping");
    if (key == u"link")
        return QStringLiteral("link");
    return QStringLiteral("credit_card");
}

QVariantMap PosScreenRules::customerCard(const PosCustomer &customer)
{
    const QString name = customer.name.trimmed();
    QString initial = PosScreenTexts::unknownInitial();
    if (!name.isEmpty()) {
        // The first character as one reads it: a letter with its marks, or a pair.
        int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
        // Combining marks stay with their letter: for "e" followed by a combining acute and "l",
        // length grows from 1 to 2 and stops at "l". The size test comes first because at() must
        // not be called past the end.
        while (length < name.size() && name.at(length).category() == QChar::Mark_NonSpacing)
            ++length;
        initial = name.left(length);
    }
    const QString mobile = customer.mobile ? Persian::formatMobile(*customer.mobile) : QString();
    return QVariantMap{
        {QStringLiteral("id"), customer.id},
        {QStringLiteral("initial"), initial},
        {QStringLiteral("title"), name.isEmpty() ? PosScreenTexts::noName() : name},
        {QStringLiteral("subtitle"), mobile + QStringLiteral(" · ") + PosScreenTexts::purchases(customer.ordersWithShop)},
    };
}

QVariantMap PosScreenRules::variantRow(const PosVariant &variant)
{
    QStringList parts{variant.price.formatToman()};
    // stock is an optional, so stockKnown() has to be asked before it is dereferenced. An unknown
    // stock is left out of the subtitle and not shown as 0.
    if (variant.stockKnown())
        parts << PosScreenTexts::stockPart(*variant.stock);
    if (!variant.purchasable)
        parts << PosScreenTexts::notForSale();
    return QVariantMap{
        {QStringLiteral("id"), variant.id},
        {QStringLiteral("title"), variant.title()},
        {QStringLiteral("subtitle"), parts.join(QStringLiteral(" · "))},
        {QStringLiteral("image"), variant.image ? QVariant::fromValue(*variant.image) : QVariant()},
        {QStringLiteral("purchasable"), variant.purchasable},
    };
}

std::optional<int> PosScreenRules::headerTarget(const PosState &state, int index)
{
    // Once the order is being sent or has a result, the header leads nowhere, so the steps cannot
    // be reopened under a running or finished order.
    if (state.result || state.submitting)
        return std::nullopt;
    // Going back to an earlier step needs no check. From step 2, entries 0 and 1 are both open,
    // whatever the order holds.
    if (index >= 0 && index < state.step)
        return index;
    // Going forward needs what the earlier steps collect. At step 0 with a customer but no lines,
    // entry 1 gives 1 and entry 2 gives none; adding a line opens entry 2 as well.
    if (index == 1 && state.step <= 1 && state.hasCustomer())
        return 1;
    if (index == 2 && state.hasCustomer() && !state.lines.isEmpty())
        return 2;
    return std::nullopt;
}

// ------------------------------------------------------------------ screen

PosScreenState::PosScreenState(QObject *parent) : ScopeElement(parent) {}

PosScreenState::~PosScreenState()
{
    // Left alone, these connections would last until the QObject base destructor, which runs after
    // this class's members are gone. Cutting them here keeps a late state change from writing to a
    // destroyed m_options.
    disconnect(m_stateLink);
    disconnect(m_optionsLink);
}

void PosScreenState::attached(Scope &scope)
{
    m_controller = posControllerProvider(scope);
    m_options_holder = posOptionsProvider(scope);
    m_stateLink = connect(m_controller.get(), &StateHolderBase::stateChanged, this, &PosScreenState::changed);
    // Copies the holder's value into m_options, so the getters read one plain optional and need
    // not know about loading states. It reads the holder through the member, so the same lambda
    // still works after the holder is replaced.
    auto options = [this] {
        m_options = m_options_holder ? m_options_holder->value() : std::nullopt;
        emit changed();
    };
    m_optionsLink = connect(m_options_holder.get(), &StateHolderBase::stateChanged, this, options);
    // A reload of the options makes a new holder.
    connect(&scope, &Scope::invalidated, this, [this, options](const QString &name) {
        // The signal carries the name of whatever was invalidated, so other names are ignored.
        // isReady() guards the scope() call below.
        if (name != u"posOptions" || !isReady())
            return;
        // The old link has to go before the member is overwritten: otherwise the old holder would
        // go on triggering refreshes, and the destructor, which knows just the latest connection,
        // could not cut it.
        disconnect(m_optionsLink);
        m_options_holder = posOptionsProvider(*this->scope());
        m_optionsLink = connect(m_options_holder.get(), &StateHolderBase::stateChanged, this, options);
        // Takes over what the new holder has right now, instead of showing the old copy until its
        // first signal.
        options();
    });
    // The connection reports later changes only, so options that are already loaded have to be
    // read once here.
    options();
}

void PosScreenState::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    // m_view is a QPointer, so it reads null once the item is destroyed; the element does not own
    // it.
    m_view = item;
    emit viewChanged();
}

QVariantList PosScreenState::payments() const
{
    QVariantList out;
    if (!m_options)
        return out;
    for (const PosPaymentKind &kind : m_options->payments)
        out << QVariantMap{{QStringLiteral("key"), kind.key},
                           {QStringLiteral("label"), kind.label},
                           {QStringLiteral("shortLabel"), kind.shortLabel()},
                           {QStringLiteral("icon"), PosScreenRules::paymentIcon(kind.key)}};
    return out;
}

QVariantList PosScreenState::methods() const
{
    QVariantList out;
    if (!m_options)
        return out;
    for (const PosShippingMethod &method : m_options->shippingMethods)
        out << QVariantMap{{QStringLiteral("id"), method.id},
                           {QStringLiteral("name"), method.name},
                           {QStringLiteral("subtitle"), PosScreenRules::methodSubtitle(method)}};
    return out;
}

QString PosScreenState::sellerCollectedNote() const
{
    return m_options ? m_options->sellerCollectedNote.value_or(QString()) : QString();
}

QString PosScreenState::customersNote() const
{
    return m_options ? m_options->customersNote.value_or(QString()) : QString();
}

bool PosScreenState::addressShown() const
{
    return m_controller && PosScreenRules::addressShown(m_controller->state(), m_options);
}

bool PosScreenState::codDisabled() const
{
    return m_controller && PosScreenRules::codDisabled(m_controller->state(), m_options);
}

// Looks the stored key up in the loaded options. A key they do not list gives an empty map, the
// same as no payment at all.
QVariantMap PosScreenState::chosenPayment() const
{
    if (!m_controller || !m_options || !m_controller->state().payment)
        return QVariantMap();
    for (const PosPaymentKind &kind : m_options->payments)
        if (kind.key == *m_controller->state().payment)
            return QVariantMap{{QStringLiteral("key"), kind.key},
                               {QStringLiteral("label"), kind.label},
                               {QStringLiteral("sellerNote"), kind.sellerCollected ? sellerCollectedNote() : QString()}};
    return QVariantMap();
}

QVariantList PosScreenState::savedAddresses() const
{
    QVariantList out;
    if (!m_controller || !m_controller->state().customer)
        return out;
    // The title falls back from the address's own title to the receiver's name and then to a fixed
    // text, with an empty string treated like a missing one, so a row never has a blank title.
    for (const PosAddress &a : m_controller->state().customer->addresses) {
        QString title = a.title.value_or(QString());
        if (title.isEmpty())
            title = a.receiverName.value_or(QString());
        if (title.isEmpty())
            title = PosScreenTexts::addressFallback();
        out << QVariantMap{{QStringLiteral("id"), a.id},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("subtitle"), a.oneLine()}};
    }
    return out;
}

QVariantMap PosScreenState::draft() const
{
    if (!m_controller)
        return QVariantMap();
    const PosAddressDraft &d = m_controller->state().address;
    QVariant point;
    // A point needs both coordinates; with just one set, it stays an invalid QVariant.
    if (d.lat && d.lng)
        point = QVariantMap{{QStringLiteral("lat"), *d.lat}, {QStringLiteral("lng"), *d.lng}};
    return QVariantMap{
        {QStringLiteral("provinceId"), posScreenOptional(d.provinceId)},
        {QStringLiteral("provinceName"), posScreenOptional(d.provinceName)},
        {QStringLiteral("cityId"), posScreenOptional(d.cityId)},
        {QStringLiteral("cityName"), posScreenOptional(d.cityName)},
        {QStringLiteral("addressText"), d.addressText},
        {QStringLiteral("receiverName"), d.receiverName},
        {QStringLiteral("receiverMobile"), d.receiverMobile},
        {QStringLiteral("postalCode"), d.postalCode},
        {QStringLiteral("save"), d.save},
        {QStringLiteral("point"), point},
    };
}

QString PosScreenState::blocker() const
{
    return m_controller ? PosScreenRules::blocker(m_controller->state(), m_options).value_or(QString()) : QString();
}

int PosScreenState::headerTarget(int index) const
{
    return m_controller ? PosScreenRules::headerTarget(m_controller->state(), index).value_or(-1) : -1;
}

void PosScreenState::pushDraft(const QVariantMap &change)
{
    if (!m_controller)
        return;
    // Works on a copy, so fields absent from the change keep their current values and the
    // controller gets the finished draft in a single setAddress() call.
    PosAddressDraft d = m_controller->state().address;
    auto text = [&change](const char *key, QString &field) {
        if (change.contains(QLatin1String(key)))
            field = change.value(QLatin1String(key)).toString();
    };
    // Id and name travel together: a change with provinceId but no provinceName leaves an empty
    // name. The city is not touched here, so a caller that switches province sends clearCity too,
    // as in {provinceId: 8, provinceName: "A", clearCity: true}.
    if (change.contains(QStringLiteral("provinceId"))) {
        d.provinceId = change.value(QStringLiteral("provinceId")).toLongLong();
        d.provinceName = change.value(QStringLiteral("provinceName")).toString();
    }
    // clearCity wins over a cityId in the same change. The flag is needed because leaving cityId
    // out means "keep", not "empty"; clearPoint does the same for the point.
    if (change.value(QStringLiteral("clearCity")).toBool()) {
        d.cityId.reset();
        d.cityName.reset();
    } else if (change.contains(QStringLiteral("cityId"))) {
        d.cityId = change.value(QStringLiteral("cityId")).toLongLong();
        d.cityName = change.value(QStringLiteral("cityName")).toString();
    }
    text("addressText", d.addressText);
    text("receiverName", d.receiverName);
    text("receiverMobile", d.receiverMobile);
    text("postalCode", d.postalCode);
    if (change.contains(QStringLiteral("save")))
        d.save = change.value(QStringLiteral("save")).toBool();
    if (change.value(QStringLiteral("clearPoint")).toBool()) {
        d.lat.reset();
        d.lng.reset();
    } else if (change.contains(QStringLiteral("point"))) {
        const QVariantMap point = change.value(QStringLiteral("point")).toMap();
        d.lat = point.value(QStringLiteral("lat")).toDouble();
        d.lng = point.value(QStringLiteral("lng")).toDouble();
    }
    m_controller->setAddress(d);
}

bool PosScreenState::ahead(const QVariant &value) const
{
    const QDateTime deadline = value.toDateTime();
    if (!deadline.isValid() || !isReady())
        return false;
    // Strictly greater than zero: a deadline reached to the millisecond no longer lies ahead.
    return serverClockProvider(*scope())->remainingMs(deadline) > 0;
}

void PosScreenState::copy(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool PosScreenState::isMobile(const QString &text) const
{
    return Persian::isMobile(text);
}

// For "-1,500" the digits are "1500", so the amount is 1500. Text that yields no number gives 0.
qint64 PosScreenState::discountOf(const QString &text) const
{
    // Only the digits count: a stray sign or separator does not void the amount.
    return parseIntField(Persian::digitsOnly(text)).number().value_or(0);
}

QString PosScreenState::discountText(qint64 toman) const
{
    return toman > 0 ? opsIntText(toman) : QString();
}

void PosScreenState::shareLink() const
{
    // The link exists only after the order is placed, and a result may come without one, so both
    // are tested before they are dereferenced.
    if (!m_controller || !m_controller->state().result || !isReady())
        return;
    const PosOrderResult &r = *m_controller->state().result;
    if (!r.paymentLink)
        return;
    // The platform may offer no sharing service; the call then does nothing.
    if (SharingService *sharing = scope()->platform()->sharing())
        sharing->shareText(PosScreenTexts::shareText(r.number, r.grandTotal.formatToman(), r.paymentLink->payUrl),
                           PosScreenTexts::shareSubject(r.number));
}

// ------------------------------------------------------------------ searches

PosSearchRun::~PosSearchRun()
{
    // The waiting start is disposed of first, then the request on its way is cancelled, so neither
    // outlives the step's search element.
    if (m_debouncer)
        m_debouncer->dispose();
    cancel();
}

void PosSearchRun::schedule(Scope &scope, std::function<void()> start)
{
    // Built on first use because it needs the scope's clock, which the constructor does not have.
    // Later calls reuse it. With changes at 0, 150 and 300 ms, one start runs at 700 ms.
    if (!m_debouncer)
        m_debouncer = std::make_unique<Debouncer>(std::chrono::milliseconds(delayMs), clockProvider(scope));
    m_debouncer->run(std::move(start));
}

void PosSearchRun::cancel()
{
    // Concerns the request on its way only; a start still waiting in the debouncer is left alone.
    // Calling it again does nothing, since the token is dropped after the first time.
    if (m_running) {
        m_running->cancel();
        m_running.reset();
    }
}

CancelToken PosSearchRun::next()
{
    // The previous token is cancelled before the new one replaces it, as afterwards nothing here
    // could reach it. The copy kept in m_running and the one returned stand for the same request,
    // so cancelling the first is seen by the coroutine holding the second.
    cancel();
    CancelToken token;
    m_running = token;
    return token;
}

// ------------------------------------------------------------------ customers

PosCustomerSearch::PosCustomerSearch(QObject *parent) : ScopeElement(parent) {}

// Destroying m_search stops a waiting or running search, so nothing more is needed here.
PosCustomerSearch::~PosCustomerSearch() = default;

QVariantList PosCustomerSearch::results() const
{
    QVariantList out;
    for (const PosCustomer &c : m_results)
        out << PosScreenRules::customerCard(c);
    return out;
}

void PosCustomerSearch::schedule(const QString &text)
{
    if (!isReady())
        return;
    // The start may fire after this element is gone, so it holds a QPointer and its own copy of
    // the text, not a reference to the caller's string.
    QPointer<PosCustomerSearch> self(this);
    m_search.schedule(*scope(), [self, text] {
        if (self)
            self->search(text);
    });
}

void PosCustomerSearch::search(const QString &text)
{
    if (isReady())
        runDetached(load(text));
}

// The text is taken by value because the coroutine runs on after its caller has returned. Unlike
// the variant search, a blank text is sent as well.
QCoro::Task<void> PosCustomerSearch::load(QString text)
{
    const CancelToken token = m_search.next();
    m_loading = true;
    m_error.clear();
    emit changed();
    QPointer<PosCustomerSearch> self(this);
    std::exception_ptr failure;
    QList<PosCustomer> found;
    try {
        found = co_await posScreenRepository(*scope()).posCustomers(text.trimmed(), token);
    } catch (...) {
        // The failure is only stored here, so that errors and answers both pass the check below
        // before a member is touched.
        failure = std::current_exception();
    }
    // Two ways to be out of date: the element was destroyed during the wait, or a newer search
    // took over. self comes first, and token lives in the coroutine's frame, so neither test reads
    // the element. A superseded run also leaves m_loading alone, since that now belongs to the
    // newer run.
    if (!self || token.isCancelled())
        co_return;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        if (error.isCancelled())
            co_return;
        // The earlier results stay in place on failure; the error, cleared when the next search
        // begins, is what marks the state as failed.
        m_error = QmlPromise::errorMap(error);
    } else {
        m_results = std::move(found);
    }
    m_loading = false;
    emit changed();
}

void PosCustomerSearch::pick(int index)
{
    // The index comes from QML and may refer to a list that has since been replaced by a shorter
    // one, so it is checked against the current results.
    if (!isReady() || index < 0 || index >= m_results.size())
        return;
    posControllerProvider(*scope())->pickCustomer(m_results.at(index));
}

// ------------------------------------------------------------------ variants

PosVariantSearch::PosVariantSearch(QObject *parent) : ScopeElement(parent) {}

PosVariantSearch::~PosVariantSearch() = default;

void PosVariantSearch::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QVariantList PosVariantSearch::results() const
{
    QVariantList out;
    for (const PosVariant &v : m_results)
        out << PosScreenRules::variantRow(v);
    return out;
}

void PosVariantSearch::schedule(const QString &text)
{
    if (!isReady())
        return;
    QPointer<PosVariantSearch> self(this);
    m_search.schedule(*scope(), [self, text] {
        if (self)
            self->find(text);
    });
}

void PosVariantSearch::find(const QString &text)
{
    // Cancelled before the blank test: when the field is emptied while a request runs, its late
    // answer would otherwise refill the list just cleared.
    m_search.cancel();
    if (text.trimmed().isEmpty()) {
        m_results.clear();
        m_searching = false;
        emit changed();
        return;
    }
    if (isReady())
        runDetached(run(text.trimmed()));
}

QCoro::Task<void> PosVariantSearch::run(QString text)
{
    const CancelToken token = m_search.next();
    m_searching = true;
    emit changed();
    QPointer<PosVariantSearch> self(this);
    std::exception_ptr failure;
    QList<PosVariant> found;
    try {
        found = co_await posScreenRepository(*scope()).posVariants(text, QString(), token);
    } catch (...) {
        failure = std::current_exception();
    }
    // As in the customer search, a dead element or a cancelled token ends the run before members
    // are read, and m_searching is left to the newer run.
    if (!self || token.isCancelled())
        co_return;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        if (error.isCancelled())
            co_return;
        // The results of the last successful search stay listed. The flag is reset before the
        // toast, so the busy state ends on failure too.
        m_searching = false;
        emit changed();
        Toast::error(m_view.data(), error);
        co_return;
    }
    m_results = std::move(found);
    m_searching = false;
    emit changed();
}

void PosVariantSearch::addVariant(const PosVariant &variant)
{
    if (!isReady())
        return;
    // The controller decides whether the variant can be sold. Its return value picks between the
    // short confirmation and the warning, so list rows and scanned codes follow the same rule.
    if (posControllerProvider(*scope())->addVariant(variant))
        Toast::show(m_view.data(), ToastRequest{.message = PosScreenTexts::added(variant.title()),
                                                .icon = QStringLiteral("add_shopping_cart"),
                                                .durationMs = 1200});
    else
        Toast::warning(m_view.data(), PosScreenTexts::notSellable());
}

void PosVariantSearch::add(int index)
{
    if (index >= 0 && index < m_results.size())
        addVariant(m_results.at(index));
}

void PosVariantSearch::lookUp(const QString &code)
{
    // A code that arrives during a lookup is dropped, not queued. This works because a QCoro task
    // starts running at once, so scan() has set m_scanning before this method returns.
    if (m_scanning || !isReady() || code.trimmed().isEmpty())
        return;
    runDetached(scan(code.trimmed()));
}

QCoro::Task<void> PosVariantSearch::scan(QString code)
{
    m_scanning = true;
    emit changed();
    QPointer<PosVariantSearch> self(this);
    std::exception_ptr failure;
    QList<PosVariant> found;
    try {
        // No token is passed, so typing in the search field does not cancel a scan; the check
        // after the wait therefore looks at self alone.
        found = co_await posScreenRepository(*scope()).posVariants(QString(), code);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Reset before the outcome is examined, so a failure, a missing code or an open choice does
    // not block the next scan.
    m_scanning = false;
    emit changed();
    if (failure) {
        Toast::error(m_view.data(), ApiException::wrap(failure));
        co_return;
    }
    if (found.isEmpty()) {
        Toast::warning(m_view.data(), PosScreenTexts::scanMissing(code));
    } else if (found.size() == 1) {
        addVariant(found.first());
    } else {
        // Stored before choose is emitted, because a directly connected handler may answer with
        // addScanned() before emit returns.
        m_scanned = found;
        QVariantList options;
        for (const PosVariant &v : found)
            options << QVariantMap{{QStringLiteral("value"), v.id},
                                   {QStringLiteral("label"), v.title()},
                                   {QStringLiteral("subtitle"), v.price.formatToman()}};
        emit choose(options);
    }
}

// Finds the answer to choose among the variants of the last scan with several matches: if those
// had ids 4, 7 and 9, then 7 adds the second one. An id not in that list does nothing.
void PosVariantSearch::addScanned(qint64 id)
{
    for (const PosVariant &v : std::as_const(m_scanned))
        if (v.id == id) {
            addVariant(v);
            return;
        }
}
