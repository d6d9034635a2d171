/*
 * Turns the shop settings held by a shared controller into one flat map for QML, and sends each
 * section's edits back in detached coroutines. follow() binds the view to the scope's current
 * controller and rebuilds m_shown whenever that controller's state changes. The save methods build
 * a request body and start a task, which keeps the busy and message maps up to date around the
 * awaited save. Until attached() has run there is no controller, so phase() says loading and the
 * settings map is empty. The tasks hold a QPointer to the view and test it after an await, because
 * the page may have been destroyed meanwhile.
 */
#include "features/seller/account/shop_settings_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "core/widgets/link_opener.h"
#include "core/widgets/toast.h"
#include "features/seller/account/shop_settings_bodies.h"
#include "features/seller/account/shop_settings_controller.h"
#include "features/seller/account/shop_settings_texts.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/widgets/field_errors.h"

#include <QUrl>

namespace {
// Folds an absent text into an empty one, so QML gets a string and cannot tell a missing value
// from a blank one.
QString shopOpt(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// Keeps the list's order. The state is under "enabled" here, while saveLegal() reads the edited
// entries under "on".
QVariantList shopToggles(const QList<FinToggle> &list)
{
    QVariantList out;
    for (const FinToggle &t : list)
        out.append(QVariantMap{{QStringLiteral("key"), t.key},
                               {QStringLiteral("label"), t.label},
                               {QStringLiteral("enabled"), t.enabled},
                               {QStringLiteral("companyOnly"), t.companyOnly}});
    return out;
}
} // namespace

// ------------------------------------------------------------------ rules

QVariantMap ShopSettingsRules::moment(const std::optional<ShopMoment> &m)
{
    // The empty map is what momentOf() reads back as no moment, so the two undo each other.
    if (!m)
        return {};
    // "label" and "key" are derived for the page; momentOf() ignores them on the way back.
    return {{QStringLiteral("year"), m->date.year},   {QStringLiteral("month"), m->date.month},
            {QStringLiteral("day"), m->date.day},     {QStringLiteral("hour"), m->hour},
            {QStringLiteral("minute"), m->minute},    {QStringLiteral("label"), m->label()},
            {QStringLiteral("key"), finJalaliKey(m->date)}};
}

std::optional<ShopMoment> ShopSettingsRules::momentOf(const QVariantMap &map)
{
    // Only "year" decides whether there is a moment. Any other part that is missing reads as 0, so
    // a map with just year 1403 gives month 0, day 0 at 0:00.
    if (!map.contains(QStringLiteral("year")))
        return std::nullopt;
    return ShopMoment{JalaliDate{map.value(QStringLiteral("year")).toInt(), map.value(QStringLiteral("month")).toInt(),
                                 map.value(QStringLiteral("day")).toInt()},
                      map.value(QStringLiteral("hour")).toInt(), map.value(QStringLiteral("minute")).toInt()};
}

bool ShopSettingsRules::opensOutside(const QString &address)
{
    // Strict mode makes QUrl refuse a malformed address, where its default mode would try to
    // repair it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

QVariantMap ShopSettingsRules::errorsOf(const QMap<QString, QStringList> &fields)
{
    // FieldErrors is built from a list of pairs, so the map is copied into one first.
    QList<std::pair<QString, QStringList>> entries;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        entries.append({it.key(), it.value()});
    const FieldErrors reader(entries);
    QVariantMap out;
    // Each key is asked for by its own name; one the reader has no message for is left out instead
    // of getting an empty entry.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (const std::optional<QString> message = reader(it.key()))
            out.insert(it.key(), *message);
    return out;
}

QVariantMap ShopSettingsRules::shown(const ShopSettingsFull &s)
{
    // A map instead of the list lets the page test a field by looking up its name.
    QVariantMap locked;
    for (const QString &key : s.lockedFields)
        locked.insert(key, true);
    // Stays empty unless a change request is open, and an empty text also empties "pendingNote"
    // below. An open request without a summary is named by its status label.
    QString pendingRequest;
    if (s.changeRequest && s.changeRequest->isOpen())
        pendingRequest = s.changeRequest->summary.value_or(s.changeRequest->statusLabel);
    const std::optional<QDateTime> verifiedAt = s.ibanVerifiedAt();
    // The address is decoded for display only, so the escapes %D8%B4 show as the one Persian
    // letter they encode.
    const QString url = shopOpt(s.shopUrl());
    // Values that fill an input fall back to an empty string, while values that are only shown
    // fall back to a dash; the account holder is given both ways. Ids are cast to double, the
    // number type of QML, which is exact up to 2 to the power 53, and -1 stands for no id. The
    // shop's own preparation days keep Latin digits, while the site default is put into Persian
    // ones.
    return {{QStringLiteral("shopName"), s.shopName()},
            {QStringLiteral("slug"), s.slug()},
            {QStringLiteral("description"), shopOpt(s.description())},
            {QStringLiteral("shopUrl"), url.isEmpty() ? QString() : QUrl::fromPercentEncoding(url.toUtf8())},
            {QStringLiteral("logo"), s.logo ? s.logo->urlForWidth(184) : QString()},
            {QStringLiteral("banner"), s.banner ? s.banner->urlForWidth(1200) : QString()},
            {QStringLiteral("phone"), shopOpt(s.phone())},
            {QStringLiteral("address"), shopOpt(s.address())},
            {QStringLiteral("postalCode"), shopOpt(s.postalCode())},
            {QStringLiteral("provinceId"), double(s.provinceId().value_or(-1))},
            {QStringLiteral("cityId"), double(s.cityId().value_or(-1))},
            {QStringLiteral("savedPlace"),
             ShopSettingsTexts::savedPlace(s.provinceName().value_or(QStringLiteral("—")),
                                           s.cityName().value_or(QStringLiteral("—")))},
            {QStringLiteral("legalType"), s.legalType()},
            {QStringLiteral("legalTypeLabel"), s.legalTypeLabel().value_or(QStringLiteral("—"))},
            {QStringLiteral("kycVerified"), s.kycVerified()},
            {QStringLiteral("legalTexts"),
             QVariantMap{{QStringLiteral("national_code"), shopOpt(s.legalText("national_code"))},
                         {QStringLiteral("company_name"), shopOpt(s.legalText("company_name"))},
                         {QStringLiteral("economic_code"), shopOpt(s.legalText("economic_code"))},
                         {QStringLiteral("registration_number"), shopOpt(s.legalText("registration_number"))}}},
            {QStringLiteral("display"), shopToggles(s.display)},
            {QStringLiteral("canEditBank"), s.canEditBank},
            {QStringLiteral("bankEditable"), s.bankEditable()},
            {QStringLiteral("ibanMasked"), s.ibanMasked().value_or(QStringLiteral("—"))},
            {QStringLiteral("cardMasked"), s.cardMasked().value_or(QStringLiteral("—"))},
            {QStringLiteral("accountHolder"), shopOpt(s.accountHolder())},
            {QStringLiteral("accountHolderShown"), Persian::toPersianDigits(s.accountHolder().value_or(QStringLiteral("—")))},
            {QStringLiteral("ibanVerified"), s.ibanVerified()},
            {QStringLiteral("ibanVerifiedAt"), verifiedAt ? JalaliFormat::formatDate(*verifiedAt) : QString()},
            {QStringLiteral("locked"), locked},
            {QStringLiteral("pendingRequest"), pendingRequest},
            {QStringLiteral("pendingNote"), pendingRequest.isEmpty() ? QString() : ShopSettingsTexts::pendingRequest(pendingRequest)},
            {QStringLiteral("legalOwnerNote"), ShopSettingsTexts::legalOwnerOnly(s.legalTypeLabel().value_or(QStringLiteral("—")))},
            {QStringLiteral("notifications"), shopToggles(s.notifications)},
            {QStringLiteral("vacationEnabled"), s.vacation.enabled},
            {QStringLiteral("vacationActive"), s.vacation.active},
            {QStringLiteral("vacationFrom"), moment(ShopMoment::fromDate(s.vacation.from))},
            {QStringLiteral("vacationUntil"), moment(ShopMoment::fromDate(s.vacation.until))},
            {QStringLiteral("vacationMessage"), shopOpt(s.vacation.message)},
            {QStringLiteral("vacationNotice"), shopOpt(s.vacation.notice)},
            {QStringLiteral("vacationLimit"),
             ShopSettingsTexts::vacationLimit(Persian::toPersianDigits(QString::number(s.vacation.maxDays)))},
            {QStringLiteral("preparationDays"), s.preparationDays ? QString::number(*s.preparationDays) : QString()},
            {QStringLiteral("defaultPreparation"),
             s.defaultPreparationDays
                 ? ShopSettingsTexts::siteDefault(Persian::toPersianDigits(QString::number(*s.defaultPreparationDays)))
                 : QString()},
            {QStringLiteral("panelUrl"), shopOpt(s.panelUrl)}};
}

// ------------------------------------------------------------------ the page

ShopSettingsView::ShopSettingsView(QObject *parent) : ScopeElement(parent) {}

ShopSettingsView::~ShopSettingsView() = default;

void ShopSettingsView::setView(QQuickItem *item)
{
    // The item is not owned: m_view is a QPointer and turns null by itself when the item is
    // destroyed, without a viewChanged. Saves and toasts use it as their context.
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void ShopSettingsView::attached(Scope &scope)
{
    // An invalidation under this name makes the view ask the provider for its controller again.
    // The parameter hides the scope() method, hence this->scope(), and it is tested because
    // follow() dereferences it.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == u"shopSettings" && this->scope())
            follow();
    });
    follow();
}

void ShopSettingsView::follow()
{
    // Must come before m_controller is replaced. Otherwise an old controller that is still alive
    // would go on triggering updates, and getting the same controller again would connect it
    // twice.
    if (m_controller)
        disconnect(m_controller.get(), nullptr, this, nullptr);
    m_controller = shopSettingsProvider(*scope());
    connect(m_controller.get(), &StateHolderBase::stateChanged, this, [this] {
        // Reads the member and not a captured pointer, which would make the controller's own
        // connection keep it alive.
        const std::optional<ShopSettingsFull> &value = m_controller->value();
        m_shown = value ? ShopSettingsRules::shown(*value) : QVariantMap();
        emit changed();
    });
    // The signal reports later changes only, so the present state is read once by hand. changed()
    // goes out even without a value, because phase, error and reloading notify through it too.
    const std::optional<ShopSettingsFull> &value = m_controller->value();
    m_shown = value ? ShopSettingsRules::shown(*value) : QVariantMap();
    emit changed();
}

QString ShopSettingsView::phase() const
{
    if (!m_controller)
        return QStringLiteral("loading");
    const auto &state = m_controller->state();
    // A value wins over an error, so a failed reload that still has its old value stays "data" and
    // the page keeps its sections.
    if (state.hasValue())
        return QStringLiteral("data");
    // An error counts only once nothing is loading; while another attempt runs the phase goes back
    // to "loading".
    return state.hasError() && !state.loading() ? QStringLiteral("error") : QStringLiteral("loading");
}

QVariantMap ShopSettingsView::error() const
{
    // Looks at the error alone, so the map can be filled while phase() says "data".
    if (!m_controller || !m_controller->state().hasError())
        return {};
    return QmlPromise::errorMap(m_controller->state().error());
}

bool ShopSettingsView::reloading() const
{
    // Needs both a running load and a value; a first load shows in phase() instead.
    return m_controller && m_controller->state().loading() && m_controller->state().hasValue();
}

void ShopSettingsView::refresh()
{
    // Reloads the controller already held, whereas retry() invalidates the name that attached()
    // listens for.
    if (m_controller)
        m_controller->reload();
}

void ShopSettingsView::retry()
{
    if (scope())
        scope()->invalidate(QStringLiteral("shopSettings"));
}

void ShopSettingsView::setBusy(const QString &section, bool on)
{
    // The key is removed instead of being set to false, so contains() is enough to tell whether a
    // section is saving; saveBank() relies on that.
    if (on)
        m_saving.insert(section, true);
    else
        m_saving.remove(section);
    emit busyChanged();
}

// Searches the settings as shown and falls back to the key itself, which also covers a call made
// before any settings have loaded.
QString ShopSettingsView::labelOf(const QString &key) const
{
    for (const QVariant &t : m_shown.value(QStringLiteral("notifications")).toList())
        if (t.toMap().value(QStringLiteral("key")).toString() == key)
            return t.toMap().value(QStringLiteral("label")).toString();
    return key;
}

// The parameters are taken by value because the coroutine outlives the call: references to the
// callers' temporaries would dangle after the first suspension.
QCoro::Task<void> ShopSettingsView::saveTask(QString section, JsonValue body, QString success)
{
    QPointer<ShopSettingsView> self(this);
    setBusy(section, true);
    QPointer<QObject> context(m_view.data());
    // No map back counts as saved. A map, even an empty one, counts as refused, so bankSaved() is
    // then not emitted.
    const std::optional<QMap<QString, QStringList>> fields =
        co_await saveShopSettings(std::move(context), scope(), std::move(body), std::move(success));
    // The view may have been destroyed during the await; no member may be touched before this
    // test.
    if (!self)
        co_return;
    // Replaces the messages of the section's previous save, with an empty map after a success. It
    // comes before setBusy() because errors notifies through the busyChanged() emitted there.
    m_errors.insert(section, fields ? ShopSettingsRules::errorsOf(*fields) : QVariantMap());
    setBusy(section, false);
    if (!fields && section == u"bank")
        emit bankSaved();
}

void ShopSettingsView::saveIdentity(const QString &shopName, const QString &slug, const QString &description)
{
    runDetached(saveTask(QStringLiteral("identity"), ShopSettingsBodies::identity(shopName, slug, description), QString()));
}

void ShopSettingsView::saveContact(const QString &phone, qint64 provinceId, qint64 cityId, const QString &address,
                                   const QString &postalCode)
{
    // The -1 that shown() gives for a missing id comes back here and becomes none again.
    const std::optional<qint64> province = provinceId > 0 ? std::optional<qint64>(provinceId) : std::nullopt;
    const std::optional<qint64> city = cityId > 0 ? std::optional<qint64>(cityId) : std::nullopt;
    runDetached(saveTask(QStringLiteral("contact"), ShopSettingsBodies::contact(phone, province, city, address, postalCode),
                         QString()));
}

void ShopSettingsView::saveLegal(const QString &type, const QVariantMap &texts, const QVariantList &display)
{
    // The legal body is worked out against the loaded settings, so nothing is sent without them.
    if (!m_controller || !m_controller->value())
        return;
    QMap<QString, QString> legalTexts;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        legalTexts.insert(it.key(), it.value().toString());
    // A list of pairs and not a map, which would sort the entries by key and lose the order given.
    QList<QPair<QString, bool>> shown;
    for (const QVariant &entry : display) {
        const QVariantMap m = entry.toMap();
        shown.append({m.value(QStringLiteral("key")).toString(), m.value(QStringLiteral("on")).toBool()});
    }
    runDetached(saveTask(QStringLiteral("legal"),
                         ShopSettingsBodies::legal(*m_controller->value(), type, legalTexts, shown), QString()));
}

bool ShopSettingsView::saveBank(const QString &iban, const QString &card, const QString &holder)
{
    // Refuses a second bank save while one runs. A QCoro task starts as soon as it is called, so
    // saveTask() has marked the section busy before this method returns.
    if (!m_controller || !m_controller->value() || m_saving.contains(QStringLiteral("bank")))
        return false;
    // No body means the input leaves nothing to send, and the caller learns that from the false.
    std::optional<JsonValue> body = ShopSettingsBodies::bank(*m_controller->value(), iban, card, holder);
    if (!body)
        return false;
    runDetached(saveTask(QStringLiteral("bank"), std::move(*body), ShopSettingsTexts::bankSaved()));
    // True says only that the save has started; its success is told later by bankSaved().
    return true;
}

void ShopSettingsView::toggleNotification(const QString &key, bool on)
{
    // One save at a time for each switch; different switches may be pending together.
    if (m_pending.contains(key))
        return;
    runDetached(toggleTask(key, on));
}

QCoro::Task<void> ShopSettingsView::toggleTask(QString key, bool on)
{
    QPointer<ShopSettingsView> self(this);
    // Holds the wanted value, not just a mark, so the switch can show it before the server
    // answers.
    m_pending.insert(key, on);
    emit busyChanged();
    // Looked up before the await, since the success text built from it is handed over with the
    // request.
    const QString label = labelOf(key);
    QPointer<QObject> context(m_view.data());
    JsonValue body = ShopSettingsBodies::notification(key, on);
    QString success = on ? ShopSettingsTexts::switchedOn(label) : ShopSettingsTexts::switchedOff(label);
    // The returned field messages are dropped: a switch has no entry in m_errors.
    co_await saveShopSettings(std::move(context), scope(), std::move(body), std::move(success));
    if (!self)
        co_return;
    // The switch now shows the newest value the server holds.
    m_pending.remove(key);
    emit busyChanged();
}

void ShopSettingsView::saveVacation(bool enabled, const QVariantMap &from, const QVariantMap &until,
                                    const QString &message)
{
    runDetached(vacationTask(ShopSettingsBodies::vacation(enabled, ShopSettingsRules::momentOf(from),
                                                          ShopSettingsRules::momentOf(until), message),
                             enabled));
}

// Works like saveTask() with one more step: the session is refreshed after a successful save and
// before the busy flag is cleared, so the section stays busy through both requests.
QCoro::Task<void> ShopSettingsView::vacationTask(JsonValue body, bool enabled)
{
    QPointer<ShopSettingsView> self(this);
    const QString section = QStringLiteral("vacation");
    setBusy(section, true);
    QPointer<QObject> context(m_view.data());
    QString success = enabled ? ShopSettingsTexts::vacationOn() : ShopSettingsTexts::vacationOff();
    const std::optional<QMap<QString, QStringList>> fields =
        co_await saveShopSettings(std::move(context), scope(), std::move(body), std::move(success));
    if (!self)
        co_return;
    // The scope is tested again because it is dereferenced below and the view may have lost it
    // during the await.
    if (!fields && scope()) {
        // The session's vacation flag follows the saved one.
        try {
            // A failure here is swallowed: the vacation settings are already saved, and a failed
            // session refresh must not show as a failed save.
            co_await authControllerProvider(*scope())->refreshMe();
        } catch (...) {
        }
        // The second await needs its own test, as the view may have gone during the refresh.
        if (!self)
            co_return;
    }
    m_errors.insert(section, fields ? ShopSettingsRules::errorsOf(*fields) : QVariantMap());
    setBusy(section, false);
}

void ShopSettingsView::savePreparation(const QString &days)
{
    runDetached(saveTask(QStringLiteral("preparation"), ShopSettingsBodies::preparation(days), QString()));
}

void ShopSettingsView::upload(const QString &type, const QString &path)
{
    // One upload at a time, logo and banner together. The controller is required because
    // uploadTask() dereferences it.
    if (!m_uploading.isEmpty() || path.isEmpty() || !m_controller)
        return;
    runDetached(uploadTask(type, path));
}

QCoro::Task<void> ShopSettingsView::uploadTask(QString type, QString path)
{
    QPointer<ShopSettingsView> self(this);
    // A share of its own keeps the controller alive through the upload, even if follow() swaps
    // m_controller or the view is destroyed.
    std::shared_ptr<ShopSettingsController> controller = m_controller;
    // Set before the first await, so a second upload() is already turned away.
    m_uploading = type;
    emit busyChanged();
    std::exception_ptr failure;
    try {
        co_await controller->uploadMedia(type, path);
    } catch (...) {
        // Only kept here; it is reported after the view has been tested, since the toast needs
        // m_view.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        Toast::error(m_view, ApiException::wrap(failure));
    else
        Toast::success(m_view, type == u"logo" ? ShopSettingsTexts::logoUpdated() : ShopSettingsTexts::bannerUpdated());
    // Cleared after success and failure alike, or upload() would refuse every later image.
    m_uploading.clear();
    emit busyChanged();
}

bool ShopSettingsView::openPanel()
{
    const QString address = m_shown.value(QStringLiteral("panelUrl")).toString();
    // The same trimmed text is parsed in strict mode for the test and for the opening, so what was
    // checked is exactly what opens.
    if (!ShopSettingsRules::opensOutside(address) || !scope())
        return false;
    return linkOpenerProvider(*scope())->openWeb(QUrl(address.trimmed(), QUrl::StrictMode));
}

QVariantMap ShopSettingsView::momentAt(const QString &dayKey, int hour, int minute) const
{
    // toInt() reads Latin digits only, so Persian ones are converted first. "1403-01-05" splits
    // into 1403, 1 and 5.
    const QStringList parts = Persian::toLatinDigits(dayKey).split(QLatin1Char('-'));
    // Any other number of parts gives the empty map, which means no moment. A part that is not a
    // number reads as 0.
    if (parts.size() != 3)
        return {};
    return ShopSettingsRules::moment(
        ShopMoment{JalaliDate{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()}, hour, minute});
}

QString ShopSettingsView::checkPostalCode(const QString &text) const
{
    // Blank text, spaces included, never reaches the validator. A validator that returns no
    // message becomes the empty string the page reads as acceptable.
    return text.trimmed().isEmpty() ? QString() : Validators::postalCode(text).value_or(QString());
}

QString ShopSettingsView::checkNationalCode(const QString &text) const
{
    return Validators::nationalCode(text, true).value_or(QString());
}

QString ShopSettingsView::checkIban(const QString &text) const
{
    return Validators::iban(text).value_or(QString());
}
