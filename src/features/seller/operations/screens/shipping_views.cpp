/*
 * Turns shipping methods, form options and shop settings into plain maps and lists for QML, and
 * sends the seller's changes back through the seller operations repository. The stateless rules
 * convert in both directions: server models become display values, and form maps become either a
 * request or a refusal message. Three views, for the list, the method form and the settings, each
 * take a state holder from a provider when a scope is attached and derive their properties from
 * its current state. Actions run as coroutines that need a scope, and those that touch the view
 * after a wait first check that it still exists. A successful change made from the list, a form
 * closed with true, and saved settings each reload the matching holder.
 */
#include "features/seller/operations/screens/shipping_views.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/shipping_texts.h"
#include "features/seller/widgets/int_field.h"

#include <QUrl>

namespace {
const char kShippingProvincesContent[] = "qrc:/Kelvaro/features/seller/operations/widgets/ProvincesSheetContent.qml";
const char kShippingFormLocation[] = "/s/shipping/form";


// Serves tier costs, which are held as bare toman numbers, while the other amounts in costLine
// carry their own formatting.
QString shippingTomanOf(qint64 toman)
{
    return Persian::formatNumber(toman) + ShippingTexts::toman();
}

// An integer of a form's text: none when empty, the refusal when unreadable.
bool shippingReadInt(const QVariant &text, std::optional<qint64> &out)
{
    // On a refusal the caller's value stays untouched. An empty text is readable and leaves it
    // without a number, so callers can tell "not filled in" from 0.
    const IntFieldValue value = parseIntField(text.toString());
    if (value.isUnreadable())
        return false;
    out = value.number();
    return true;
}

template <class T>
QVariantMap shippingLoadError(const std::shared_ptr<T> &holder)
{
    // Only the error is checked here, not whether an older value is still held, so a caller that
    // must show the error alone has to ask failed() as well.
    if (!holder || !holder->state().hasError())
        return {};
    return QmlPromise::errorMap(holder->state().error());
}
} // namespace

// ------------------------------------------------------------------ rules

QString ShippingRules::costLine(const SellerShippingMethod &m)
{
    // The branches go by the type's key, and a key not named here, such as the form's default
    // "flat", falls through to the base cost at the end. A type newly added on the server
    // therefore still gets a line, though one that mentions the base cost only.
    if (m.calcType == u"free")
        return ShippingTexts::costFree();
    if (m.calcType == u"pickup")
        return ShippingTexts::costPickup();
    if (m.calcType == u"per_kg")
        return m.baseCost.formatToman() + ShippingTexts::costPerKgJoin() + m.costPerKg.formatToman()
               + ShippingTexts::costPerKgSuffix();
    // With tiers costing 40000 and 25000 in that order, the line counts 2 tiers and names 40000 as
    // the starting cost. Without tiers it counts 0 and names the base cost, which also keeps
    // first() from being called on an empty list.
    if (m.calcType == u"price_tiers" || m.calcType == u"weight_tiers") {
        // The first tier as the server orders them, not the cheapest.
        const QString from = m.tiers.isEmpty() ? m.baseCost.formatToman() : shippingTomanOf(m.tiers.first().costToman);
        return Persian::formatNumber(m.tiers.size()) + ShippingTexts::tiersFrom() + from;
    }
    return m.baseCost.formatToman();
}

// Optional values become empty strings, so QML gets the same keys for every method and can hide a
// row by testing for an empty text. The canEdit flag is only for display:
// ShippingMethodsView::edit checks mayEdit again before it opens the form.
QVariantMap ShippingRules::card(const SellerShippingMethod &m)
{
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("subtitle"), m.codeLabel + ShippingTexts::labelJoin() + m.calcTypeLabel},
            {QStringLiteral("costLine"), costLine(m)},
            {QStringLiteral("pickup"), m.calcType == u"pickup"},
            {QStringLiteral("active"), m.active},
            {QStringLiteral("canEdit"), m.mayEdit},
            {QStringLiteral("coverage"), m.allProvinces() ? ShippingTexts::allProvinces() : m.coverageLabel},
            {QStringLiteral("estimate"), m.deliveryEstimate.value_or(QString())},
            {QStringLiteral("freeOver"),
             m.freeOver ? ShippingTexts::freeFrom() + m.freeOver->formatCompact() : QString()},
            {QStringLiteral("cod"), m.codAllowed}};
}

QVariantMap ShippingRules::note(const ShippingMethodsPage &page)
{
    // The order sets the priority: a platform note wins even when no method is active, and the
    // warning about having no active method appears only if there is no such note. The result has
    // both keys in each case, with an empty text meaning nothing to show.
    if (page.fulfilment.isPlatform() && page.fulfilment.note)
        return {{QStringLiteral("text"), *page.fulfilment.note}, {QStringLiteral("platform"), true}};
    if (!page.hasActive)
        return {{QStringLiteral("text"), ShippingTexts::noActiveNote()}, {QStringLiteral("platform"), false}};
    return {{QStringLiteral("text"), QString()}, {QStringLiteral("platform"), false}};
}

QString ShippingRules::provincesSummary(const QList<qint64> &ids, const QList<OpsNamedRef> &provinces)
{
    // An empty choice stands for every province throughout this code, not for none;
    // provincesResult and methodInput keep to the same meaning.
    if (ids.isEmpty())
        return ShippingTexts::allProvinces();
    QStringList names;
    // Walking the offered provinces rather than the ids gives the names in the offered order,
    // whatever order they were chosen in. An id that is not offered has no name and is passed
    // over.
    for (const OpsNamedRef &p : provinces)
        if (ids.contains(p.id))
            names << p.name;
    // Reached when no chosen id could be named, for instance before the options have loaded. The
    // count of ids is then the only thing that can be said truthfully.
    if (names.isEmpty())
        return ShippingTexts::provincesCount(ids.size());
    // Up to three names are written out. With five names found, the first three are joined and the
    // remainder is given as 2 others; ids without a name are not part of that number.
    if (names.size() <= 3)
        return names.join(ShippingTexts::namesJoin());
    return names.mid(0, 3).join(ShippingTexts::namesJoin()) + ShippingTexts::andOthers(names.size() - 3);
}

// Reduces a choice to the form the rest of the code expects: duplicates dropped, first-seen order
// kept, and a full choice turned into the empty list. With 1, 2 and 3 offered, choosing 3, 1, 2
// gives an empty list, while choosing 1, 1, 9 gives 1, 9.
QList<qint64> ShippingRules::provincesResult(const QList<OpsNamedRef> &provinces, const QList<qint64> &chosen)
{
    QList<qint64> ids;
    for (qint64 id : chosen)
        if (!ids.contains(id))
            ids << id;
    // Every province counts as all only when each offered one is among the chosen:
    // ids no longer offered must not make a partial choice count as all.
    bool everyOffered = !provinces.isEmpty();
    for (const OpsNamedRef &p : provinces)
        everyOffered = everyOffered && ids.contains(p.id);
    return everyOffered ? QList<qint64>() : ids;
}

// Checks the form in a fixed order (service, cost type, tiers, days, then the remaining numbers)
// and returns the first refusal found, so the seller sees one message at a time. Both check() and
// save() of the form view go through here, which keeps the message shown and the decision to send
// in agreement.
std::variant<ShippingMethodInput, ShippingRules::Refusal> ShippingRules::methodInput(const QVariantMap &form,
                                                                                      const ShippingOptionsData &options)
{
    const QString calc = form.value(QStringLiteral("calcType")).toString();
    const std::optional<ShippingCalcType> type = options.calcType(calc);
    const QString code = form.value(QStringLiteral("code")).toString();
    if (!options.hasService(code))
        return Refusal{ShippingTexts::chooseService()};
    // A type the options do not offer shows no cost fields: saving it would send
    // costs of 0, so a type must be chosen first.
    if (!type)
        return Refusal{ShippingTexts::chooseCalcType()};
    ShippingMethodInput input;
    // Tier rows are read only for a type that uses them, so half-filled rows left over from
    // another type do not block saving.
    if (type->usesTiers) {
        const QVariantList rows = form.value(QStringLiteral("tiers")).toList();
        for (const QVariant &row : rows) {
            const QVariantMap r = row.toMap();
            const std::optional<qint64> upTo = parseIntField(r.value(QStringLiteral("upTo")).toString()).number();
            const std::optional<qint64> cost = parseIntField(r.value(QStringLiteral("cost")).toString()).number();
            // Both cells of a row are required. An empty cell refuses the whole form instead of
            // dropping the row, since skipping it would silently change the price table.
            if (!upTo || !cost)
                return Refusal{ShippingTexts::completeTiers()};
            input.tiers.append(ShippingTier{*upTo, *cost});
        }
        if (input.tiers.isEmpty())
            return Refusal{ShippingTexts::needTier()};
    }
    const qint64 minDays = form.value(QStringLiteral("minDays")).toLongLong();
    const qint64 maxDays = form.value(QStringLiteral("maxDays")).toLongLong();
    // Equal values pass, so 2 to 2 days is a valid exact estimate, while 3 to 2 is refused. A key
    // missing from the form reads as 0.
    if (maxDays < minDays)
        return Refusal{ShippingTexts::daysOrder()};
    std::optional<qint64> base, perKg, freeOver, maxTotal, maxWeight, sort;
    // All six texts are read whatever the cost type, so unreadable text refuses the form even in a
    // field the type does not use. Empty text passes and gets its meaning from the assignments
    // below.
    if (!shippingReadInt(form.value(QStringLiteral("baseCost")), base)
        || !shippingReadInt(form.value(QStringLiteral("perKg")), perKg)
        || !shippingReadInt(form.value(QStringLiteral("freeOver")), freeOver)
        || !shippingReadInt(form.value(QStringLiteral("maxTotal")), maxTotal)
        || !shippingReadInt(form.value(QStringLiteral("maxWeight")), maxWeight)
        || !shippingReadInt(form.value(QStringLiteral("sort")), sort))
        return Refusal{IntFieldTexts::wholeNumber()};
    input.name = form.value(QStringLiteral("name")).toString();
    input.code = code;
    input.calcType = calc;
    input.description = form.value(QStringLiteral("description")).toString();
    const QList<qint64> ids = idsOf(form.value(QStringLiteral("provinceIds")));
    // The ids are left unset when nothing is chosen, which stands for all provinces.
    // ShippingMethodFormView::initial does the reverse and turns unset ids into an empty list.
    if (!ids.isEmpty())
        input.provinceIds = ids;
    // A cost the type does not use is sent as 0 even if its field still holds a number. After
    // typing 50000 as the base cost and switching to a type without one, the input carries 0.
    input.baseCostToman = type->usesBaseCost ? base.value_or(0) : 0;
    input.costPerKgToman = type->usesCostPerKg ? perKg.value_or(0) : 0;
    // For this threshold and the order limit below, 0 means the same as an empty field: no limit
    // at all. Passing 0 on would instead describe a threshold that any order reaches. The weight
    // limit further down is passed on as read, 0 included.
    input.freeOverToman = freeOver && *freeOver > 0 ? freeOver : std::nullopt;
    input.maxOrderTotalToman = maxTotal && *maxTotal > 0 ? maxTotal : std::nullopt;
    input.minDays = minDays;
    input.maxDays = maxDays;
    input.maxWeight = maxWeight;
    input.codAllowed = form.value(QStringLiteral("cod")).toBool();
    input.active = form.value(QStringLiteral("active")).toBool();
    // An empty sort counts as 0, and a number above the maximum is lowered to it without a
    // refusal.
    input.sort = std::min(sort.value_or(0), ShippingMethodInput::sortMax);
    input.sendsTiers = type->usesTiers;
    return input;
}

// Builds the whole settings body, writing null for what is not set, so that clearing a field is
// sent explicitly and not merely left out. An amount of 0 also becomes null.
JsonValue ShippingRules::settingsBody(const QString &freeOver, bool customDays, qint64 days,
                                      const QString &returnAddress, const QString &instructions)
{
    const std::optional<qint64> amount = parseIntField(freeOver).number();
    // Text made only of spaces counts as empty and becomes null; other text is sent without its
    // outer spaces.
    const auto textOrNull = [](const QString &text) {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? JsonValue(nullptr) : JsonValue(trimmed.toStdString());
    };
    JsonValue body = JsonValue::object();
    body["free_shipping_over_toman"] = amount && *amount > 0 ? JsonValue(*amount) : JsonValue(nullptr);
    // The number of days matters only when the seller has set their own; otherwise null is sent,
    // whatever the days field shows. ShippingSettingsView::data reads a missing number back as
    // "not custom".
    body["preparation_days"] = customDays ? JsonValue(days) : JsonValue(nullptr);
    body["return_address"] = textOrNull(returnAddress);
    body["return_instructions"] = textOrNull(instructions);
    return body;
}

QVariantList ShippingRules::provincesToVariant(const QList<OpsNamedRef> &provinces)
{
    QVariantList out;
    for (const OpsNamedRef &p : provinces)
        out.append(QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("name"), p.name}});
    return out;
}

// The inverse of provincesToVariant. A value that is not a list gives an empty result, and an item
// without an id gets the id 0, as toLongLong yields for a missing value.
QList<OpsNamedRef> ShippingRules::provincesOf(const QVariant &value)
{
    QList<OpsNamedRef> out;
    for (const QVariant &item : value.toList()) {
        const QVariantMap m = item.toMap();
        out.append(OpsNamedRef{m.value(QStringLiteral("id")).toLongLong(), m.value(QStringLiteral("name")).toString()});
    }
    return out;
}

QList<qint64> ShippingRules::idsOf(const QVariant &value)
{
    QList<qint64> out;
    for (const QVariant &item : value.toList())
        out.append(item.toLongLong());
    return out;
}

QVariantList ShippingRules::idsToVariant(const QList<qint64> &ids)
{
    QVariantList out;
    for (qint64 id : ids)
        out.append(id);
    return out;
}

// ------------------------------------------------------------------ shared

void ShippingViewBase::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// ------------------------------------------------------------------ the list

ShippingMethodsView::ShippingMethodsView(QObject *parent) : ShippingViewBase(parent) {}

ShippingMethodsView::~ShippingMethodsView() = default;

// The holder may already carry a state when it is obtained, and the connection reports later
// changes only. The signal is therefore emitted once by hand, so that bindings evaluated before
// the holder existed are read again.
void ShippingMethodsView::attached(Scope &scope)
{
    m_holder = shippingMethodsProvider(scope);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &ShippingViewBase::changed);
    emit changed();
}

// Counts as loading only while there is nothing to show. During a reload with methods already held
// this stays false, so the cards remain on screen instead of giving way to a loading state.
bool ShippingMethodsView::loading() const
{
    return !m_holder || (m_holder->state().loading() && !m_holder->state().hasValue());
}

// A failed reload that still has an older value does not count as failed, so the known methods
// stay visible.
bool ShippingMethodsView::failed() const
{
    return m_holder && !m_holder->state().loading() && m_holder->state().hasError() && !m_holder->state().hasValue();
}

QVariantMap ShippingMethodsView::error() const
{
    return shippingLoadError(m_holder);
}

bool ShippingMethodsView::loaded() const
{
    return m_holder && m_holder->state().hasValue();
}

QVariantList ShippingMethodsView::methods() const
{
    QVariantList out;
    if (loaded())
        for (const SellerShippingMethod &m : m_holder->state().value()->methods)
            out.append(ShippingRules::card(m));
    return out;
}

QVariantMap ShippingMethodsView::note() const
{
    return loaded() ? ShippingRules::note(*m_holder->state().value()) : QVariantMap();
}

QVariantList ShippingMethodsView::busyIds() const
{
    return m_busy.list();
}

// The signal goes out only when the set reports a change, so clearing an id that is already clear
// does not wake the bindings. removeTask relies on this when it clears after setActiveTask has
// done so.
void ShippingMethodsView::setBusy(qint64 id, bool on)
{
    if (m_busy.set(id, on))
        emit busyChanged();
}

// Returns a copy, because the callers keep the method across dialogs and requests during which a
// reload may replace the list.
std::optional<SellerShippingMethod> ShippingMethodsView::find(qint64 id) const
{
    if (loaded())
        for (const SellerShippingMethod &m : m_holder->state().value()->methods)
            if (m.id == id)
                return m;
    return std::nullopt;
}

QJSValue ShippingMethodsView::reload()
{
    if (!m_holder)
        return QJSValue();
    // Unlike the reloads after a change, this hands QML a promise, so the caller can wait until
    // the refresh has ended.
    return QmlPromise::start(this, m_holder->refresh());
}

// Ignored while the card is busy, so a second tap cannot send a competing request. The task
// repeats the check because offerDeactivation also starts it directly.
void ShippingMethodsView::setActive(qint64 id, bool active)
{
    if (shown() && !isBusy(id))
        runDetached(setActiveTask(id, active));
}

void ShippingMethodsView::remove(qint64 id)
{
    if (shown() && !isBusy(id))
        runDetached(removeTask(id));
}

void ShippingMethodsView::edit(qint64 id)
{
    const std::optional<SellerShippingMethod> found = find(id);
    if (shown() && found && found->mayEdit)
        runDetached(openForm(found));
}

void ShippingMethodsView::create()
{
    if (shown())
        runDetached(openForm(std::nullopt));
}

// Takes the value picked from a card's menu. An empty value, as from a closed menu, does nothing,
// and any value other than "edit" leads to removal, so a new menu entry needs its own branch
// before that one.
void ShippingMethodsView::choose(qint64 id, const QString &value)
{
    if (value == u"edit")
        edit(id);
    else if (!value.isEmpty())
        remove(id);
}

// Opens the form route and waits for its result. The method travels as a QVariant of exactly the
// type that ShippingMethodFormView::setMethod accepts; an empty one means a new method.
QCoro::Task<void> ShippingMethodsView::openForm(std::optional<SellerShippingMethod> method)
{
    if (!scope() || !m_view)
        co_return;
    QPointer<ShippingMethodsView> self(this);
    QPointer<Scope> s(scope());
    const QVariant extra = method ? QVariant::fromValue(*method) : QVariant();
    const QVariant saved = co_await appRouterProvider(*s)->pushForResult(QString::fromLatin1(kShippingFormLocation), extra);
    // The page can be left while the form is open, so this object, its view and its holder are
    // checked again before use.
    if (!self || !m_view || !m_holder)
        co_return;
    // The type is tested as well as the value, since toBool() would also accept a non-zero number
    // or a non-empty string as true. Closing the form without saving thus causes no reload.
    if (saved.metaType() == QMetaType::fromType<bool>() && saved.toBool())
        m_holder->reload();
}

// Sends only the active flag, leaving the method's other fields out of the request. The card is
// marked busy until the answer has been handled.
QCoro::Task<void> ShippingMethodsView::setActiveTask(qint64 id, bool active)
{
    if (!scope() || !m_view || isBusy(id))
        co_return;
    QPointer<ShippingMethodsView> self(this);
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    setBusy(id, true);
    std::exception_ptr failure;
    try {
        JsonValue body = JsonValue::object();
        body["is_active"] = active;
        co_await repository->updateShippingMethod(id, std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    // This must come before any use of members: the coroutine can outlive the object, and self
    // turns null when the object is destroyed.
    if (!self || !m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
    } else {
        // The switch is not flipped locally; the card shows its new state once the reload brings
        // the list from the server.
        if (m_holder)
            m_holder->reload();
        Toast::success(m_view, active ? ShippingTexts::activated() : ShippingTexts::deactivated());
    }
    setBusy(id, false);
}

// Deletion has three ways to end: refused beforehand by the method's own data, refused by the
// server with a 409, or carried out. Both refusals lead to the offer to deactivate the method
// instead.
QCoro::Task<void> ShippingMethodsView::removeTask(qint64 id)
{
    const std::optional<SellerShippingMethod> found = find(id);
    if (!found || !scope() || !m_view || isBusy(id))
        co_return;
    QPointer<ShippingMethodsView> self(this);
    // A method the server says it will not delete is never asked about.
    if (found->deleteBlocker || !found->mayDelete) {
        co_await offerDeactivation(*found, found->deleteBlocker.value_or(ShippingTexts::notDeletable()));
        co_return;
    }
    const bool confirmed = co_await askToConfirm(m_view, ShippingTexts::deleteTitle(found->name), QString(),
                                                ShippingTexts::remove(), QStringLiteral("delete"), true);
    // While the question was open the page may have closed or another action may have started on
    // this method, so the opening conditions are tested again before anything is sent.
    if (!self || !confirmed || !m_view || !scope() || isBusy(id))
        co_return;
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    setBusy(id, true);
    // The failure is kept and handled after the try block because C++ does not allow co_await
    // inside a catch handler, and the 409 case has to wait for a dialog.
    std::exception_ptr failure;
    try {
        co_await repository->deleteShippingMethod(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (!failure) {
        if (m_holder)
            m_holder->reload();
        Toast::success(m_view, ShippingTexts::deleted());
        setBusy(id, false);
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    // A 409 means the server refused because of the method's current state, so its message is
    // shown as the reason in the offer. Other failures end in an error toast.
    if (error.statusCode == 409) {
        // The card stays busy while the offer is open.
        co_await offerDeactivation(*found, error.displayMessage());
        // The offer may have been declined, in which case the mark set before the deletion is
        // still there and must be cleared here. If deactivation ran, it has already cleared the
        // mark and this changes nothing.
        if (self)
            setBusy(id, false);
        co_return;
    }
    Toast::error(m_view, error);
    setBusy(id, false);
}

// Takes its arguments by value so that the coroutine owns them while the dialog is open. For an
// inactive method there is nothing to switch off: the dialog only explains the refusal, and
// confirming it has no further effect.
QCoro::Task<void> ShippingMethodsView::offerDeactivation(SellerShippingMethod method, QString message)
{
    if (!m_view)
        co_return;
    QPointer<ShippingMethodsView> self(this);
    if (method.active)
        message += QStringLiteral("\n\n") + ShippingTexts::deactivateQuestion();
    const QString confirmLabel = method.active ? ShippingTexts::deactivate() : ShippingTexts::understood();
    const bool confirmed = co_await askToConfirm(m_view, ShippingTexts::cannotDeleteTitle(), message, confirmLabel,
                                                 QStringLiteral("local_shipping"), false);
    if (!self || !confirmed || !m_view || !method.active)
        co_return;
    // After a 409 the card is still marked busy by the deletion: the switch goes on.
    m_busy.remove(method.id);
    co_await setActiveTask(method.id, false);
}

// ------------------------------------------------------------------ the form

ShippingMethodFormView::ShippingMethodFormView(QObject *parent) : ShippingViewBase(parent) {}

ShippingMethodFormView::~ShippingMethodFormView() = default;

void ShippingMethodFormView::attached(Scope &scope)
{
    m_holder = shippingOptionsProvider(scope);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &ShippingViewBase::changed);
    emit changed();
}

// A value of any other type, including an empty one, clears the method and makes this a form for a
// new one. An equal method emits nothing, so a repeated assignment does not cause the initial
// values to be read again.
void ShippingMethodFormView::setMethod(const QVariant &value)
{
    std::optional<SellerShippingMethod> method;
    if (value.metaType() == QMetaType::fromType<SellerShippingMethod>())
        method = value.value<SellerShippingMethod>();
    if (method == m_method)
        return;
    m_method = method;
    emit methodChanged();
}

bool ShippingMethodFormView::loading() const
{
    return !m_holder || (!m_holder->state().hasValue() && !m_holder->state().hasError());
}

bool ShippingMethodFormView::failed() const
{
    return m_holder && !m_holder->state().hasValue() && m_holder->state().hasError() && !m_holder->state().loading();
}

QVariantMap ShippingMethodFormView::error() const
{
    return shippingLoadError(m_holder);
}

bool ShippingMethodFormView::loaded() const
{
    return m_holder && m_holder->state().hasValue();
}

// Points into the holder's state, or is null before the options load. Use it at once and do not
// keep it across a co_await, since a reload can replace the value; pickProvincesTask reads it only
// before its wait.
const ShippingOptionsData *ShippingMethodFormView::options() const
{
    return loaded() ? &*m_holder->state().value() : nullptr;
}

// Gives the form its starting values under the same keys that methodInput reads, so a key renamed
// in one place must be renamed in the other. Numbers typed by the seller are passed as text; days
// and switches keep their own types.
QVariantMap ShippingMethodFormView::initial() const
{
    const auto toman = [](const std::optional<Rial> &amount) {
        return amount ? intFieldText(amount->toman()) : QString();
    };
    // A new method starts as an active flat-cost one taking 1 to 3 days, with empty costs. It has
    // no service code yet, and methodInput refuses the form until an offered one is chosen.
    if (!m_method)
        return {{QStringLiteral("name"), QString()},         {QStringLiteral("description"), QString()},
                {QStringLiteral("baseCost"), QString()},     {QStringLiteral("perKg"), QString()},
                {QStringLiteral("freeOver"), QString()},     {QStringLiteral("maxTotal"), QString()},
                {QStringLiteral("maxWeight"), QString()},    {QStringLiteral("sort"), QStringLiteral("0")},
                {QStringLiteral("tiers"), QVariantList()},   {QStringLiteral("code"), QString()},
                {QStringLiteral("calcType"), QStringLiteral("flat")}, {QStringLiteral("provinceIds"), QVariantList()},
                {QStringLiteral("minDays"), 1},              {QStringLiteral("maxDays"), 3},
                {QStringLiteral("cod"), false},              {QStringLiteral("active"), true}};
    const SellerShippingMethod &m = *m_method;
    QVariantList tiers;
    for (const ShippingTier &t : m.tiers)
        tiers.append(QVariantMap{{QStringLiteral("upTo"), intFieldText(t.upTo)},
                                 {QStringLiteral("cost"), intFieldText(t.costToman)}});
    return {{QStringLiteral("name"), m.name},
            {QStringLiteral("description"), m.description.value_or(QString())},
            {QStringLiteral("baseCost"), intFieldText(m.baseCost.toman())},
            {QStringLiteral("perKg"), intFieldText(m.costPerKg.toman())},
            {QStringLiteral("freeOver"), toman(m.freeOver)},
            {QStringLiteral("maxTotal"), toman(m.maxOrderTotal)},
            {QStringLiteral("maxWeight"), intFieldText(m.maxWeight)},
            {QStringLiteral("sort"), QString::number(m.sort)},
            {QStringLiteral("tiers"), tiers},
            {QStringLiteral("code"), m.code},
            {QStringLiteral("calcType"), m.calcType},
            {QStringLiteral("provinceIds"), ShippingRules::idsToVariant(m.provinceIds.value_or(QList<qint64>()))},
            {QStringLiteral("minDays"), m.minDays},
            {QStringLiteral("maxDays"), m.maxDays},
            {QStringLiteral("cod"), m.codAllowed},
            {QStringLiteral("active"), m.active}};
}

QVariantList ShippingMethodFormView::calcTypes() const
{
    QVariantList out;
    if (const ShippingOptionsData *o = options())
        for (const ShippingCalcType &t : o->calcTypes)
            out.append(calcType(t.key));
    return out;
}

// An unknown key, or options not loaded yet, gives an empty map. Its missing flags read as
// undefined in QML, so no cost field is asked for, and methodInput refuses such a type.
QVariantMap ShippingMethodFormView::calcType(const QString &key) const
{
    const ShippingOptionsData *o = options();
    const std::optional<ShippingCalcType> t = o ? o->calcType(key) : std::nullopt;
    if (!t)
        return {};
    return {{QStringLiteral("key"), t->key},
            {QStringLiteral("label"), t->label},
            {QStringLiteral("usesBaseCost"), t->usesBaseCost},
            {QStringLiteral("usesCostPerKg"), t->usesCostPerKg},
            {QStringLiteral("usesTiers"), t->usesTiers},
            {QStringLiteral("tierUnit"), t->tierUnit.value_or(QString())},
            {QStringLiteral("unitLabel"), tierUnitLabelOf(t->tierUnit)}};
}

QVariantList ShippingMethodFormView::services() const
{
    QVariantList out;
    if (const ShippingOptionsData *o = options())
        for (const OpsKeyLabel &s : o->services)
            out.append(QVariantMap{{QStringLiteral("key"), s.key}, {QStringLiteral("label"), s.label}});
    return out;
}

QVariantList ShippingMethodFormView::provinces() const
{
    const ShippingOptionsData *o = options();
    return o ? ShippingRules::provincesToVariant(o->provinces) : QVariantList();
}

// Until the options arrive the built-in default applies, so the form has a usable limit from the
// start; tiersMax works the same way.
int ShippingMethodFormView::daysMax() const
{
    const ShippingOptionsData *o = options();
    return int(o ? o->daysMax : ShippingOptionsData::defaultDaysMax);
}

int ShippingMethodFormView::tiersMax() const
{
    const ShippingOptionsData *o = options();
    return int(o ? o->tiersMax : ShippingOptionsData::defaultTiersMax);
}

QString ShippingMethodFormView::platformNote() const
{
    const ShippingOptionsData *o = options();
    return o && o->fulfilment.isPlatform() && o->fulfilment.note ? *o->fulfilment.note : QString();
}

void ShippingMethodFormView::retry()
{
    if (m_holder)
        m_holder->reload();
}

QString ShippingMethodFormView::provincesSummary(const QVariant &ids) const
{
    const ShippingOptionsData *o = options();
    return ShippingRules::provincesSummary(ShippingRules::idsOf(ids), o ? o->provinces : QList<OpsNamedRef>());
}

QJSValue ShippingMethodFormView::pickProvinces(const QVariant &ids)
{
    return QmlPromise::start(this, pickProvincesTask(ShippingRules::idsOf(ids)));
}

// An invalid or null answer means that the sheet gave no choice, and the form should keep its ids.
// This differs from an empty list, which is a real answer meaning all provinces, so the two must
// not be merged.
QCoro::Task<QVariant> ShippingMethodFormView::pickProvincesTask(QList<qint64> ids)
{
    const ShippingOptionsData *o = options();
    if (!o || !m_view)
        co_return QVariant();
    QVariantMap settings{{QStringLiteral("title"), ShippingTexts::provincesLabel()},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("provincesSheet")}};
    QVariantMap properties{{QStringLiteral("provinces"), ShippingRules::provincesToVariant(o->provinces)},
                           {QStringLiteral("ids"), ShippingRules::idsToVariant(ids)}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kShippingProvincesContent)),
                                                      std::move(settings), std::move(properties));
    if (!answer.isValid() || answer.isNull())
        co_return QVariant();
    co_return QVariant(ShippingRules::idsToVariant(ShippingRules::idsOf(answer)));
}

// Returns the message to show, or an empty string when the form can be sent. Before the options
// load there is nothing to check against, so the form is reported as not ready.
QString ShippingMethodFormView::check(const QVariantMap &form) const
{
    const ShippingOptionsData *o = options();
    if (!o)
        return ShippingTexts::chooseCalcType();
    const auto outcome = ShippingRules::methodInput(form, *o);
    if (const auto *refusal = std::get_if<ShippingRules::Refusal>(&outcome))
        return refusal->message;
    return QString();
}

// Checks the form again rather than relying on an earlier check(). When it is refused, QML gets
// undefined instead of a promise, so the caller has to test the result before chaining on it.
QJSValue ShippingMethodFormView::save(const QVariantMap &form)
{
    const ShippingOptionsData *o = options();
    if (!o)
        return QJSValue();
    auto outcome = ShippingRules::methodInput(form, *o);
    if (std::holds_alternative<ShippingRules::Refusal>(outcome))
        return QJSValue();
    return QmlPromise::start(this, saveTask(std::get<ShippingMethodInput>(std::move(outcome))));
}

QCoro::Task<void> ShippingMethodFormView::saveTask(ShippingMethodInput input)
{
    // Throwing makes the task fail; a plain return would look like a finished save to whoever
    // waits on it.
    if (!scope())
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    // The method set on the view decides between update and create. Nothing of the view is used
    // after the wait, so no guard for its lifetime is needed here; the list is reloaded by
    // openForm once the form returns true.
    if (m_method) {
        JsonValue body = input.toJson();
        co_await repository->updateShippingMethod(m_method->id, std::move(body));
    } else {
        co_await repository->createShippingMethod(std::move(input));
    }
}

// ------------------------------------------------------------------ the settings

ShippingSettingsView::ShippingSettingsView(QObject *parent) : ShippingViewBase(parent) {}

ShippingSettingsView::~ShippingSettingsView() = default;

void ShippingSettingsView::attached(Scope &scope)
{
    m_holder = shippingSettingsProvider(scope);
    connect(m_holder.get(), &StateHolderBase::stateChanged, this, &ShippingViewBase::changed);
    emit changed();
}

bool ShippingSettingsView::loading() const
{
    return !m_holder || (!m_holder->state().hasValue() && !m_holder->state().hasError());
}

bool ShippingSettingsView::failed() const
{
    return m_holder && !m_holder->state().hasValue() && m_holder->state().hasError() && !m_holder->state().loading();
}

QVariantMap ShippingSettingsView::error() const
{
    return shippingLoadError(m_holder);
}

bool ShippingSettingsView::loaded() const
{
    return m_holder && m_holder->state().hasValue();
}

QVariantMap ShippingSettingsView::data() const
{
    if (!loaded())
        return {};
    const ShippingSettingsData &d = *m_holder->state().value();
    // The effective days are given even when the seller has set none: with a default of 2 and no
    // own value, customDays is false and days is 2. The field can then start from the default when
    // the seller turns custom days on.
    return {{QStringLiteral("freeOver"),
             d.freeShippingOver ? intFieldText(d.freeShippingOver->toman()) : QString()},
            {QStringLiteral("returnAddress"), d.returnAddress.value_or(QString())},
            {QStringLiteral("instructions"), d.returnInstructions.value_or(QString())},
            {QStringLiteral("customDays"), d.preparationDays.has_value()},
            {QStringLiteral("days"), d.preparationDays.value_or(d.defaultPreparationDays)},
            {QStringLiteral("defaultDays"), d.defaultPreparationDays},
            {QStringLiteral("shopAddress"), d.shopAddress.value_or(QString())},
            {QStringLiteral("platformNote"),
             d.fulfilment.isPlatform() && d.fulfilment.note ? *d.fulfilment.note : QString()}};
}

void ShippingSettingsView::retry()
{
    if (m_holder)
        m_holder->reload();
}

QJSValue ShippingSettingsView::save(const QString &freeOver, bool customDays, int days, const QString &returnAddress,
                                    const QString &instructions)
{
    return QmlPromise::start(this,
                             saveTask(ShippingRules::settingsBody(freeOver, customDays, days, returnAddress, instructions)));
}

QCoro::Task<void> ShippingSettingsView::saveTask(JsonValue body)
{
    if (!scope())
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    QPointer<ShippingSettingsView> self(this);
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    // A failed request throws past the reload below, so the error reaches the caller and the held
    // settings stay as they were.
    co_await repository->saveShippingSettings(std::move(body));
    if (self && m_holder)
        m_holder->reload();
}

// ------------------------------------------------------------------ QML rules

QString ShippingRulesQml::provincesSummary(const QVariant &ids, const QVariant &provinces) const
{
    return ShippingRules::provincesSummary(ShippingRules::idsOf(ids), ShippingRules::provincesOf(provinces));
}

// Lets the province sheet apply the same reduction as the C++ side, so an empty list returned to
// QML means all provinces, not an empty choice.
QVariantList ShippingRulesQml::provincesResult(const QVariant &provinces, const QVariant &ids) const
{
    return ShippingRules::idsToVariant(
        ShippingRules::provincesResult(ShippingRules::provincesOf(provinces), ShippingRules::idsOf(ids)));
}

QString ShippingRulesQml::tierUnitLabel(const QString &unit) const
{
    // QML passes an absent unit as an empty string, as calcType() does for tierUnit, so it is
    // turned back into a missing value before the lookup.
    return tierUnitLabelOf(unit.isEmpty() ? std::nullopt : std::optional<QString>(unit));
}
