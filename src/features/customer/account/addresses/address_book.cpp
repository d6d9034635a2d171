/*
 * Backs the address book screen: it turns form inputs into a request body and back, and mirrors
 * the shared addresses holder into rows for QML. Once attached to a scope, the element takes the
 * holder from addressesProvider, follows its state and rebuilds its rows at each change. When
 * "addresses" is invalidated it fetches the holder again. Refreshing, saving, removing and
 * choosing the default go to the holder and return a promise to QML; the form rules are stateless
 * functions.
 */
#include "features/customer/account/addresses/address_book.h"

#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "features/customer/account/address_models.h"
#include "features/customer/account/state/account_holders.h"

#include <QPointer>
#include <cmath>

QString AddressTexts::receiverLine(const Address &address)
{
    QString line = address.receiverName + QStringLiteral(" · ") + Persian::formatMobile(address.receiverMobile);
    if (!address.postalCode.isEmpty())
        line += QStringLiteral(" · کد پستی ") + Persian::shownDigits(address.postalCode);
    return line;
}

// --- the form's rules ---

namespace {
// A missing key yields an invalid variant, whose text is empty, so absent and empty inputs are
// treated alike.
QString input(const QVariantMap &inputs, const char *name)
{
    return inputs.value(QLatin1String(name)).toString();
}

// Accepts numbers and numeric text: "12" becomes 12, while 0, -3, "abc" and an unset value all
// become null.
JsonValue idOrNull(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!value.isValid() || value.isNull() || !ok || id <= 0)
        return nullptr;
    return id;
}

JsonValue textOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? JsonValue(nullptr) : Json::fromText(trimmed);
}

// The point's coordinates when both are numbers.
std::optional<std::pair<double, double>> pointOf(const QVariant &value)
{
    const QVariantMap point = value.toMap();
    const QVariant lat = point.value(QStringLiteral("lat"));
    const QVariant lng = point.value(QStringLiteral("lng"));
    bool latOk = false;
    bool lngOk = false;
    const double la = lat.toDouble(&latOk);
    const double ln = lng.toDouble(&lngOk);
    // The pair is taken or dropped as a whole, so the body never has one coordinate without the
    // other. Zero is a valid coordinate and passes. A value that is not a map gives an empty map
    // and ends here too.
    if (!lat.isValid() || !lng.isValid() || !latOk || !lngOk)
        return std::nullopt;
    return std::make_pair(la, ln);
}
} // namespace

// Field names are those of the form, not the snake_case keys of the body. An empty result means no
// complaint, which is also the answer for a field without a rule, such as "unit".
QString AddressFormRules::check(const QString &name, const QString &text)
{
    Validators::Message message;
    if (name == u"receiverName")
        message = Validators::name(text);
    else if (name == u"receiverMobile")
        message = Validators::mobile(text);
    else if (name == u"address")
        message = Validators::minLength(text, 10, AddressTexts::addressLineName());
    else if (name == u"postalCode")
        message = Validators::postalCode(text);
    return message.value_or(QString());
}

// Only failing fields get an entry, so an empty map means that all four passed. The map sorts by
// key: iterating it gives address before receiverName, not the order of checking.
QVariantMap AddressFormRules::checkAll(const QVariantMap &inputs)
{
    QVariantMap failing;
    for (const char *name : {"receiverName", "receiverMobile", "address", "postalCode"}) {
        const QString message = check(QLatin1String(name), input(inputs, name));
        if (!message.isEmpty())
            failing.insert(QLatin1String(name), message);
    }
    return failing;
}

// Produces the same twelve keys as Address::toBody(), but from raw form inputs. It normalises
// without validating; checkAll() is the separate step that finds bad fields.
JsonValue AddressFormRules::body(const QVariantMap &inputs)
{
    JsonValue body = JsonValue::object();
    body["title"] = Json::fromText(input(inputs, "title").trimmed());
    body["receiver_name"] = Json::fromText(input(inputs, "receiverName").trimmed());
    body["receiver_mobile"] = Json::fromText(Persian::normaliseMobile(input(inputs, "receiverMobile")));
    body["province_id"] = idOrNull(inputs.value(QStringLiteral("provinceId")));
    body["city_id"] = idOrNull(inputs.value(QStringLiteral("cityId")));
    // Digits typed on a Persian keyboard are converted, so ۱۲۳ is sent as 123.
    body["postal_code"] = Json::fromText(Persian::toLatinDigits(input(inputs, "postalCode").trimmed()));
    body["address"] = Json::fromText(input(inputs, "address").trimmed());
    body["plaque"] = textOrNull(input(inputs, "plaque"));
    body["unit"] = textOrNull(input(inputs, "unit"));
    const auto point = pointOf(inputs.value(QStringLiteral("point")));
    body["lat"] = point ? JsonValue(point->first) : JsonValue(nullptr);
    body["lng"] = point ? JsonValue(point->second) : JsonValue(nullptr);
    body["is_default"] = inputs.value(QStringLiteral("isDefault")).toBool();
    return body;
}

// Returns only the fields to be changed, and only those the user has left blank, so picking a
// place on the map never overwrites typed text.
QVariantMap AddressFormRules::fillFromMap(const QVariantMap &inputs, const QVariantMap &place)
{
    QVariantMap filled;
    const QString label = place.value(QStringLiteral("label")).toString().trimmed();
    if (input(inputs, "address").trimmed().isEmpty() && !label.isEmpty())
        filled.insert(QStringLiteral("address"), label);
    const QString postal = place.value(QStringLiteral("postalCode")).toString().trimmed();
    // The length alone would let through ten characters that are not all digits, such as
    // 12345-6789; the comparison with the digits-only form is there to refuse them.
    if (input(inputs, "postalCode").trimmed().isEmpty() && postal.size() == 10
        && Persian::digitsOnly(postal) == Persian::toLatinDigits(postal))
        filled.insert(QStringLiteral("postalCode"), Persian::toLatinDigits(postal));
    const QString plaque = place.value(QStringLiteral("plaque")).toString().trimmed();
    // A value longer than 20 characters is ignored rather than cut short.
    if (input(inputs, "plaque").trimmed().isEmpty() && !plaque.isEmpty() && plaque.size() <= 20)
        filled.insert(QStringLiteral("plaque"), Persian::toLatinDigits(plaque));
    return filled;
}

QVariantMap AddressFormRules::inputsOf(const Address &a)
{
    QVariant point;
    // Both limits are inclusive. A stored latitude of 95 leaves the point unset, so the form opens
    // without a location.
    if (a.lat && a.lng && std::abs(*a.lat) <= 90 && std::abs(*a.lng) <= 180)
        point = QVariantMap{{QStringLiteral("lat"), *a.lat}, {QStringLiteral("lng"), *a.lng}};
    // The reverse of body(): absent plaque and unit become empty text and absent ids become
    // invalid variants, which body() turns back into nulls. An address can thus be opened and
    // saved without gaining values.
    return {{QStringLiteral("title"), a.title},
            {QStringLiteral("receiverName"), a.receiverName},
            {QStringLiteral("receiverMobile"), a.receiverMobile},
            {QStringLiteral("postalCode"), a.postalCode},
            {QStringLiteral("address"), a.addressLine},
            {QStringLiteral("plaque"), a.plaque.value_or(QString())},
            {QStringLiteral("unit"), a.unit.value_or(QString())},
            {QStringLiteral("provinceId"), a.provinceId ? QVariant(*a.provinceId) : QVariant()},
            {QStringLiteral("cityId"), a.cityId ? QVariant(*a.cityId) : QVariant()},
            {QStringLiteral("point"), point},
            {QStringLiteral("isDefault"), a.isDefault}};
}

// --- the address book ---

AddressBookElement::AddressBookElement(QObject *parent) : ScopeElement(parent) {}

AddressBookElement::~AddressBookElement()
{
    // Done in the destructor body, before the members are destroyed, so a late state change cannot
    // call show() on a half-destroyed element.
    disconnect(m_link);
}

void AddressBookElement::attached(Scope &scope)
{
    // A fresh holder replaces one dropped after a session change or a retry.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // The call is queued so that the holder is fetched after the signal's emission has
        // returned, not from inside it. With this object as context, the call is dropped if the
        // element is destroyed first.
        if (name == u"addresses")
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void AddressBookElement::watch()
{
    if (!isReady())
        return;
    // Without this, a replaced holder that is still alive elsewhere would keep triggering show(),
    // and getting the same holder again would connect it twice.
    disconnect(m_link);
    m_holder = addressesProvider(*scope());
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, [this] { show(); });
    // The connection reports later changes only, so the state the holder already has must be shown
    // here.
    show();
}

void AddressBookElement::show()
{
    if (!m_holder)
        return;
    const auto &s = m_holder->state();
    // Loading and failure count only while there is no list. During a refresh the existing rows
    // stay visible.
    m_loading = s.loading() && !s.hasValue();
    m_failed = s.hasError() && !s.hasValue();
    // Filled even when a list is present, so a failed refresh can be reported while m_failed stays
    // false.
    m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    m_items.clear();
    if (s.hasValue())
        for (const Address &a : *s.value())
            m_items.append(QVariantMap{{QStringLiteral("id"), a.id},
                                       {QStringLiteral("title"), a.displayTitle()},
                                       {QStringLiteral("fullText"), a.fullText()},
                                       {QStringLiteral("receiverLine"), AddressTexts::receiverLine(a)},
                                       {QStringLiteral("isDefault"), a.isDefault}});
    emit changed();
}

// Looks the address up in the holder rather than in the rows, because the rows contain only
// display texts. The result is ready for the form; an empty map means that the list has not loaded
// or has no such id.
QVariantMap AddressBookElement::find(qint64 id) const
{
    if (!m_holder || !m_holder->value())
        return {};
    for (const Address &a : *m_holder->value())
        if (a.id == id)
            return AddressFormRules::inputsOf(a);
    return {};
}

QJSValue AddressBookElement::refresh()
{
    std::shared_ptr<AddressesController> keep = m_holder;
    // The holder is passed as a parameter instead of being captured. A coroutine's parameters are
    // kept in its own frame, whereas captures live in the lambda object, which is gone once this
    // function returns.
    auto run = [](std::shared_ptr<AddressesController> holder) -> QCoro::Task<void> {
        if (holder)
            co_await holder->refresh();
    };
    return QmlPromise::start(this, run(std::move(keep)));
}

// Does not reload anything directly: the invalidation leads back to watch() through the handler
// set up in attached().
void AddressBookElement::retry()
{
    if (isReady())
        scope()->invalidate(QStringLiteral("addresses"));
}

QJSValue AddressBookElement::remove(qint64 id)
{
    std::shared_ptr<AddressesController> keep = m_holder;
    // The id travels as a parameter next to the holder for the same lifetime reason as in
    // refresh().
    auto run = [](std::shared_ptr<AddressesController> holder, qint64 id) -> QCoro::Task<void> {
        if (holder)
            co_await holder->remove(id);
    };
    return QmlPromise::start(this, run(std::move(keep), id));
}

QJSValue AddressBookElement::setDefault(qint64 id)
{
    std::shared_ptr<AddressesController> keep = m_holder;
    auto run = [](std::shared_ptr<AddressesController> holder, qint64 id) -> QCoro::Task<void> {
        if (holder)
            co_await holder->setDefault(id);
    };
    return QmlPromise::start(this, run(std::move(keep), id));
}

QCoro::Task<QVariant> AddressBookElement::send(JsonValue body, std::optional<qint64> id)
{
    // The local pointer keeps this holder alive across the wait, even if watch() switches m_holder
    // to another one. Without a holder nothing is saved and the result is an invalid variant.
    std::shared_ptr<AddressesController> holder = m_holder;
    if (!holder)
        co_return QVariant();
    const Address saved = co_await holder->save(std::move(body), id);
    // The id comes from the saved address, so the caller learns it even when it passed none.
    co_return QVariant(saved.id);
}

QJSValue AddressBookElement::save(const QVariantMap &inputs, const QVariant &id)
{
    std::optional<qint64> target;
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    // Only a positive number counts as a target: 7 saves to address 7, while an undefined, null or
    // 0 id passes no target on.
    if (id.isValid() && !id.isNull() && ok && value > 0)
        target = value;
    // Built before the task starts, so edits made in the form during the request do not reach it.
    JsonValue body = AddressFormRules::body(inputs);
    return QmlPromise::start(this, send(std::move(body), target));
}
