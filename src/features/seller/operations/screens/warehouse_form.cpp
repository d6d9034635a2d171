/*
 * Holds one warehouse's form while it is typed and turns it into a create or a patch request.
 * Setting the warehouse refills the fields through reset(); after that the setters change the
 * fields, and input() gathers them when saving. saveTask() runs the rules first, then sends, and
 * passes a failure to setErrors(), from which errors() builds the messages per control. m_original
 * decides throughout whether this is an edit, and m_saving keeps a second save out while one is
 * running.
 */
#include "features/seller/operations/screens/warehouse_form.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/screens/warehouse_texts.h"
#include "features/seller/operations/widgets/ops_widgets.h"

#include <QRegularExpression>

// ------------------------------------------------------------------ rules

std::optional<QString> WarehouseFormRules::nameError(const QString &text)
{
    return text.trimmed().isEmpty() ? std::optional<QString>(WarehouseTexts::nameRequired()) : std::nullopt;
}

std::optional<QString> WarehouseFormRules::codeError(const QString &text)
{
    // The pattern is matched against the trimmed copy: " WH-01 " passes as "WH-01", while "WH 01"
    // is refused for its inner space. A blank code passes, as the code is optional.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || allowed.match(trimmed).hasMatch())
        return std::nullopt;
    return WarehouseTexts::codeInvalid();
}

std::optional<qint64> WarehouseFormRules::priority(const QString &text)
{
    // Unreadable text and an empty field take separate ways: the first gives no value, the second
    // counts as 0. A number above the maximum is lowered to it, not refused.
    const IntFieldValue read = parseIntField(text);
    const std::optional<qint64> value = read.orWhenEmpty(0);
    if (!value)
        return std::nullopt;
    return std::min(*value, WarehouseInput::maxPriority);
}

// errors() looks up exactly these keys. "is_default" and "is_active" are left out because errors()
// folds them into "switches".
QStringList WarehouseFormRules::fieldKeys()
{
    return {QStringLiteral("name"),    QStringLiteral("code"),  QStringLiteral("province_id"),
            QStringLiteral("city_id"), QStringLiteral("address"), QStringLiteral("phone"),
            QStringLiteral("manager"), QStringLiteral("priority")};
}

// ------------------------------------------------------------------ the form

WarehouseFormView::WarehouseFormView(QObject *parent) : ScopeElement(parent) {}

WarehouseFormView::~WarehouseFormView() = default;

void WarehouseFormView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QVariant WarehouseFormView::warehouse() const
{
    return m_original ? QVariant::fromValue(*m_original) : QVariant();
}

// An equal value returns before reset(), so setting the same warehouse again keeps what was typed.
// A new form starts with no original, so setting "none" first also returns early; the members'
// initial values must therefore match what reset() gives a new warehouse.
void WarehouseFormView::setWarehouse(const QVariant &value)
{
    std::optional<SellerWarehouse> next;
    // The type must match exactly; no conversion is tried.
    if (value.metaType() == QMetaType::fromType<SellerWarehouse>())
        next = value.value<SellerWarehouse>();
    if (next == m_original)
        return;
    m_original = next;
    reset();
}

void WarehouseFormView::reset()
{
    const SellerWarehouse w = m_original.value_or(SellerWarehouse());
    m_name = m_original ? w.name : QString();
    m_code = w.code.value_or(QString());
    m_address = w.address.value_or(QString());
    m_phone = w.phone.value_or(QString());
    m_manager = w.manager.value_or(QString());
    m_priority = QString::number(m_original ? w.priority : 0);
    m_provinceId = w.province ? std::optional<qint64>(w.province->id) : std::nullopt;
    m_provinceName = w.province ? w.province->name : QString();
    m_cityId = w.city ? std::optional<qint64>(w.city->id) : std::nullopt;
    m_cityName = w.city ? w.city->name : QString();
    m_active = m_original ? w.active : true;
    m_default = m_original ? w.isDefault : false;
    m_pickup = m_original ? w.pickup : false;
    m_errors = FieldErrors();
    m_priorityError.reset();
    // Signals go out after every member is set, so a binding cannot read half-old values.
    // defaultEnabled is announced by flagsChanged but also depends on the original, so that signal
    // is needed here even when the flags stay equal.
    emit warehouseChanged();
    emit placeChanged();
    emit flagsChanged();
    emit errorsChanged();
}

QString WarehouseFormView::title() const
{
    return m_original ? WarehouseTexts::editTitle() : WarehouseTexts::newWarehouse();
}

QString WarehouseFormView::subtitle() const
{
    return m_original ? m_original->name : QString();
}

// Read from the original, not from the typed members, so it does not follow setText(); it changes
// with the warehouse alone.
QVariantMap WarehouseFormView::start() const
{
    const SellerWarehouse w = m_original.value_or(SellerWarehouse());
    return {{QStringLiteral("name"), m_original ? w.name : QString()},
            {QStringLiteral("code"), w.code.value_or(QString())},
            {QStringLiteral("address"), w.address.value_or(QString())},
            {QStringLiteral("phone"), w.phone.value_or(QString())},
            {QStringLiteral("manager"), w.manager.value_or(QString())},
            {QStringLiteral("priority"), opsIntText(m_original ? std::optional<qint64>(w.priority) : std::optional<qint64>(0))}};
}

QVariantMap WarehouseFormView::errors() const
{
    QVariantMap out;
    for (const QString &key : WarehouseFormRules::fieldKeys())
        if (const std::optional<QString> message = opsFieldError(m_errors, key))
            out.insert(key, *message);
    // Inserting replaces an entry under the same key, so the local priority message wins over a
    // server one.
    if (m_priorityError)
        out.insert(QStringLiteral("priority"), *m_priorityError);
    std::optional<QString> switches = opsFieldError(m_errors, QStringLiteral("is_default"));
    if (!switches)
        switches = opsFieldError(m_errors, QStringLiteral("is_active"));
    if (switches)
        out.insert(QStringLiteral("switches"), *switches);
    return out;
}

QVariantMap WarehouseFormView::texts() const
{
    using namespace WarehouseTexts;
    // Class members are found before names from the using-directive. Unqualified, active(),
    // isDefault() and pickup() would put the form's booleans in the map instead of labels, so
    // names shared with a member need the namespace.
    return {{QStringLiteral("save"), WarehouseTexts::save()},
            {QStringLiteral("name"), WarehouseTexts::name()},
            {QStringLiteral("code"), WarehouseTexts::code()},
            {QStringLiteral("codeHint"), codeHint()},
            {QStringLiteral("codeHelp"), codeHelp()},
            {QStringLiteral("addressSection"), addressSection()},
            {QStringLiteral("province"), WarehouseTexts::province()},
            {QStringLiteral("city"), WarehouseTexts::city()},
            {QStringLiteral("provinceFirst"), provinceFirst()},
            {QStringLiteral("reloadProvinces"), reloadProvinces()},
            {QStringLiteral("address"), WarehouseTexts::address()},
            {QStringLiteral("phone"), WarehouseTexts::phone()},
            {QStringLiteral("manager"), WarehouseTexts::manager()},
            {QStringLiteral("settingsSection"), settingsSection()},
            {QStringLiteral("priority"), WarehouseTexts::priority()},
            {QStringLiteral("priorityHelp"), priorityHelp()},
            {QStringLiteral("active"), WarehouseTexts::active()},
            {QStringLiteral("activeHelp"), activeHelp()},
            {QStringLiteral("isDefault"), WarehouseTexts::isDefault()},
            {QStringLiteral("defaultFixedHelp"), defaultFixedHelp()},
            {QStringLiteral("defaultHelp"), defaultHelp()},
            {QStringLiteral("pickup"), WarehouseTexts::pickup()},
            {QStringLiteral("pickupHelp"), pickupHelp()}};
}

// Emits nothing, since the typed texts are not properties; they are read back when saving. An
// unknown field name is ignored.
void WarehouseFormView::setText(const QString &field, const QString &text)
{
    if (field == u"name")
        m_name = text;
    else if (field == u"code")
        m_code = text;
    else if (field == u"address")
        m_address = text;
    else if (field == u"phone")
        m_phone = text;
    else if (field == u"manager")
        m_manager = text;
    else if (field == u"priority")
        m_priority = text;
}

void WarehouseFormView::setProvince(qint64 id, const QString &name)
{
    // Compared before the new id is stored. With province 3 and a city held, choosing 3 again
    // keeps the city and choosing 5 clears it. The single signal afterwards keeps QML from seeing
    // the new province with the old city.
    if (m_provinceId != id) {
        m_cityId.reset();
        m_cityName.clear();
    }
    m_provinceId = id;
    m_provinceName = name;
    emit placeChanged();
}

void WarehouseFormView::setCity(qint64 id, const QString &name)
{
    m_cityId = id;
    m_cityName = name;
    emit placeChanged();
}

void WarehouseFormView::setActive(bool on)
{
    m_active = on;
    // Keeps the rule that a default warehouse is active, except where the edited one is the
    // default already: there m_default stays true. Switching active back on does not restore a
    // default dropped here.
    if (!on && !defaultFixed())
        m_default = false;
    emit flagsChanged();
}

void WarehouseFormView::setDefault(bool on)
{
    if (!defaultEnabled())
        return;
    m_default = on;
    emit flagsChanged();
}

void WarehouseFormView::setPickup(bool on)
{
    m_pickup = on;
    emit flagsChanged();
}

QString WarehouseFormView::nameError(const QString &text) const
{
    return WarehouseFormRules::nameError(text).value_or(QString());
}

QString WarehouseFormView::codeError(const QString &text) const
{
    return WarehouseFormRules::codeError(text).value_or(QString());
}

WarehouseInput WarehouseFormView::input() const
{
    WarehouseInput in;
    in.name = m_name;
    in.code = m_code;
    in.provinceId = m_provinceId;
    in.cityId = m_cityId;
    in.address = m_address;
    in.phone = m_phone;
    in.manager = m_manager;
    in.active = m_active;
    in.isDefault = m_default;
    in.pickup = m_pickup;
    // Unreadable text falls back to 0 here, so saveTask() has to refuse it before calling this.
    in.priority = WarehouseFormRules::priority(m_priority).value_or(0);
    return in;
}

// Both kinds of message are replaced together: leaving out the second argument also clears the
// priority message, and empty FieldErrors clear the server's.
void WarehouseFormView::setErrors(FieldErrors errors, std::optional<QString> priorityError)
{
    m_errors = std::move(errors);
    m_priorityError = std::move(priorityError);
    emit errorsChanged();
}

void WarehouseFormView::save()
{
    // saveTask() repeats these checks because it can also be called directly. It runs at once up
    // to its first wait, so m_saving is already set when a second tap arrives.
    if (!m_saving && m_view && scope())
        runDetached(saveTask());
}

QCoro::Task<void> WarehouseFormView::saveTask()
{
    if (m_saving || !m_view || !scope())
        co_return;
    // Stops without setting a message; the texts for these two come from the nameError() and
    // codeError() validators.
    if (WarehouseFormRules::nameError(m_name) || WarehouseFormRules::codeError(m_code))
        co_return;
    if (!WarehouseFormRules::priority(m_priority)) {
        setErrors(FieldErrors(), IntFieldTexts::wholeNumber());
        co_return;
    }
    // The input and the original are copied before the wait, so typing or another warehouse set
    // during the request cannot alter what is sent or which success text is shown.
    WarehouseInput in = input();
    QPointer<WarehouseFormView> self(this);
    QPointer<SellerOperationsRepository> repository = sellerOperationsRepositoryProvider(*scope());
    const std::optional<SellerWarehouse> original = m_original;
    m_saving = true;
    emit savingChanged();
    setErrors(FieldErrors());
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing repository takes the same path as a failed
        // request, which also ends the saving state.
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!original) {
            co_await repository->createWarehouse(std::move(in));
        } else {
            JsonValue patch = in.toPatch(*original);
            // An unchanged form sends nothing and still counts as saved.
            if (!patch.empty())
                co_await repository->updateWarehouse(original->id, std::move(patch));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // self must be tested first: the form may have been destroyed during the wait, and m_view is
    // one of its members.
    if (!self || !m_view)
        co_return;
    m_saving = false;
    emit savingChanged();
    if (!failure) {
        Toast::success(m_view, original ? WarehouseTexts::saved() : WarehouseTexts::created());
        // Comes last, after the toast has used the view, because a handler may close the page and
        // destroy this form.
        emit saved();
        co_return;
    }
    const ApiException error = ApiException::wrap(failure);
    // The same failure feeds both the messages under the fields and the toast, so one that names
    // no field is still shown.
    setErrors(FieldErrors::of(error));
    Toast::error(m_view, error);
}
