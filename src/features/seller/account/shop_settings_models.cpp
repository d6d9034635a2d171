/*
 * Turns the settings JSON into typed values and converts vacation moments between instants, Jalali
 * labels and the API's text form. ShopSettingsFull::fromJson() is the entry point and calls the
 * smaller fromJson() readers for toggles, the vacation and the change request. The identity,
 * contact, legal and bank sections stay as JSON objects, and the accessors look their keys up on
 * each call. Two local helpers carry the tolerance: one replaces a section that is not an object
 * with an empty one, the other reads null as no text.
 */
#include "features/seller/account/shop_settings_models.h"

#include "core/utils/persian.h"
#include "features/seller/finance/fin_common.h"

namespace {
const JsonValue &shopObjectAt(const JsonValue &json, const char *key)
{
    // Static because the function returns a reference, which must outlive the call. Otherwise the
    // result points into json and is valid only as long as json is.
    static const JsonValue empty = JsonValue::object();
    const JsonValue &v = Json::at(json, key);
    return v.is_object() ? v : empty;
}

std::optional<QString> shopTextAt(const JsonValue &object, const char *key)
{
    const JsonValue &v = Json::at(object, key);
    // Null becomes none; other values go through Json::textOf whatever their type, so a phone or
    // postal code need not arrive as a string.
    if (v.is_null())
        return std::nullopt;
    return Json::textOf(v);
}
} // namespace

FinToggle FinToggle::fromJson(const JsonValue &json)
{
    FinToggle t;
    t.key = Json::string(Json::at(json, "key"));
    // Needs t.key already read, as the key is the fallback label.
    t.label = Json::string(Json::at(json, "label"), t.key);
    t.enabled = Json::boolean(Json::at(json, "enabled"));
    t.companyOnly = Json::boolean(Json::at(json, "company_only"));
    return t;
}

QList<FinToggle> FinToggle::listOf(const JsonValue &value)
{
    QList<FinToggle> out;
    if (!value.is_array())
        return out;
    for (const JsonValue &entry : value)
        if (entry.is_object())
            out.append(fromJson(entry));
    return out;
}

FinVacation FinVacation::fromJson(const JsonValue &json)
{
    FinVacation v;
    v.enabled = Json::boolean(Json::at(json, "enabled"));
    v.active = Json::boolean(Json::at(json, "active"));
    v.from = Json::date(Json::at(json, "from"));
    v.until = Json::date(Json::at(json, "until"));
    v.message = Json::stringOrNull(Json::at(json, "message"));
    v.notice = Json::stringOrNull(Json::at(json, "notice"));
    // The fallback repeats the default of maxDays in the struct, so the two must change together:
    // a FinVacation built without JSON and one read from an empty object should agree.
    v.maxDays = int(Json::integer(Json::at(json, "max_days"), 180));
    return v;
}

FinChangeField FinChangeField::fromJson(const JsonValue &json)
{
    FinChangeField f;
    // Tries "label" first, then "field"; the inner call supplies the outer one's default.
    f.label = Json::string(Json::at(json, "label"), Json::string(Json::at(json, "field")));
    f.oldValue = shopTextAt(json, "old");
    f.newValue = shopTextAt(json, "new");
    return f;
}

FinChangeRequest FinChangeRequest::fromJson(const JsonValue &json)
{
    FinChangeRequest r;
    r.id = Json::integer(Json::at(json, "id"));
    // A request without a status counts as pending, so isOpen() is true for it.
    r.status = Json::string(Json::at(json, "status"), QStringLiteral("pending"));
    r.statusLabel = Json::string(Json::at(json, "status_label"));
    r.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    const JsonValue &fields = Json::at(json, "fields");
    if (fields.is_array())
        for (const JsonValue &f : fields)
            if (f.is_object())
                r.fields.append(FinChangeField::fromJson(f));
    r.summary = Json::stringOrNull(Json::at(json, "summary"));
    r.note = Json::stringOrNull(Json::at(json, "note"));
    r.reason = Json::stringOrNull(Json::at(json, "reason"));
    r.documentsCount = int(Json::integer(Json::at(json, "documents_count")));
    r.reviewedAt = Json::date(Json::at(json, "reviewed_at"));
    r.createdAt = Json::date(Json::at(json, "created_at"));
    return r;
}

ShopSettingsFull ShopSettingsFull::fromJson(const JsonValue &json)
{
    ShopSettingsFull s;
    s.notifications = FinToggle::listOf(Json::at(json, "notifications"));
    s.vacation = FinVacation::fromJson(shopObjectAt(json, "vacation"));
    s.identity = shopObjectAt(json, "identity");
    // Reads from s.identity, not json, so the identity section must be assigned first. If that
    // section was missing, the lookup runs on an empty object.
    s.logo = ApiImage::fromJson(Json::at(s.identity, "logo"));
    s.banner = ApiImage::fromJson(Json::at(s.identity, "banner"));
    s.contact = shopObjectAt(json, "contact");
    s.legal = shopObjectAt(json, "legal");
    s.display = FinToggle::listOf(Json::at(json, "display"));
    s.bank = shopObjectAt(json, "bank");
    s.preparationDays = Json::intOrNull(Json::at(json, "preparation_days"));
    s.defaultPreparationDays = Json::intOrNull(Json::at(json, "default_preparation_days"));
    const JsonValue &locked = Json::at(json, "locked_fields");
    if (locked.is_array())
        for (const JsonValue &key : locked)
            if (!key.is_null())
                s.lockedFields << Json::textOf(key);
    s.canEditBank = Json::boolean(Json::at(json, "can_edit_bank"));
    // changeRequest stays none unless an object came. Parsing a null here would instead yield a
    // request with the default "pending" status, which would look open.
    if (const JsonValue &request = Json::at(json, "change_request"); request.is_object())
        s.changeRequest = FinChangeRequest::fromJson(request);
    s.panelUrl = Json::stringOrNull(Json::at(json, "panel_url"));
    return s;
}

// Name and slug fall back to an empty string, so callers cannot tell a missing value from an empty
// one; the optional accessors below keep missing apart.
QString ShopSettingsFull::shopName() const { return shopTextAt(identity, "shop_name").value_or(QString()); }
QString ShopSettingsFull::slug() const { return shopTextAt(identity, "slug").value_or(QString()); }
std::optional<QString> ShopSettingsFull::description() const { return shopTextAt(identity, "description"); }
std::optional<QString> ShopSettingsFull::shopUrl() const { return shopTextAt(identity, "url"); }
std::optional<QString> ShopSettingsFull::phone() const { return shopTextAt(contact, "phone"); }
std::optional<QString> ShopSettingsFull::address() const { return shopTextAt(contact, "address"); }
std::optional<QString> ShopSettingsFull::postalCode() const { return shopTextAt(contact, "postal_code"); }

std::optional<qint64> ShopSettingsFull::provinceId() const
{
    // Tests whether an id is present, not whether it is nonzero, so 0 would be returned as it is.
    // With no "province_id" and "province": {"id": 8}, the result is 8.
    if (const std::optional<qint64> id = Json::intOrNull(Json::at(contact, "province_id")))
        return id;
    return Json::intOrNull(Json::at(Json::at(contact, "province"), "id"));
}

std::optional<qint64> ShopSettingsFull::cityId() const
{
    // Same order as provinceId(): the flat id wins over the nested "city" object.
    if (const std::optional<qint64> id = Json::intOrNull(Json::at(contact, "city_id")))
        return id;
    return Json::intOrNull(Json::at(Json::at(contact, "city"), "id"));
}

std::optional<QString> ShopSettingsFull::provinceName() const { return shopTextAt(Json::at(contact, "province"), "name"); }
std::optional<QString> ShopSettingsFull::cityName() const { return shopTextAt(Json::at(contact, "city"), "name"); }
QString ShopSettingsFull::legalType() const
{
    return shopTextAt(legal, "type").value_or(QStringLiteral("individual"));
}
std::optional<QString> ShopSettingsFull::legalTypeLabel() const { return shopTextAt(legal, "type_label"); }
bool ShopSettingsFull::kycVerified() const { return Json::boolean(Json::at(legal, "kyc_verified")); }
std::optional<QString> ShopSettingsFull::legalText(const char *key) const { return shopTextAt(legal, key); }
std::optional<QString> ShopSettingsFull::accountHolder() const { return shopTextAt(bank, "account_holder"); }
std::optional<QString> ShopSettingsFull::ibanMasked() const { return shopTextAt(bank, "iban_masked"); }
std::optional<QString> ShopSettingsFull::cardMasked() const { return shopTextAt(bank, "card_masked"); }
bool ShopSettingsFull::ibanVerified() const { return Json::boolean(Json::at(bank, "iban_verified")); }
std::optional<QDateTime> ShopSettingsFull::ibanVerifiedAt() const { return Json::date(Json::at(bank, "iban_verified_at")); }
// Reads "editable" inside the bank section; canEditBank comes from the separate top-level
// "can_edit_bank", and neither is derived from the other.
bool ShopSettingsFull::bankEditable() const { return Json::boolean(Json::at(bank, "editable")); }

std::optional<ShopMoment> ShopMoment::fromDate(const std::optional<QDateTime> &instant)
{
    if (!instant || !instant->isValid())
        return std::nullopt;
    const std::optional<JalaliDate> day = JalaliFormat::toJalali(*instant);
    if (!day)
        return std::nullopt;
    // The hour and minute must come from the Tehran time, not from the instant's own zone: 04:30
    // UTC on 2024-03-24 becomes 08:00. Seconds are dropped.
    const QDateTime tehran = JalaliFormat::toTehran(*instant);
    return ShopMoment{*day, tehran.time().hour(), tehran.time().minute()};
}

QString ShopMoment::label() const
{
    // Pads both parts to two digits, so 8 and 0 give "08:00", and only then swaps in Persian
    // digits.
    const QString time = QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
    return finJalaliLabel(date) + QLatin1Char(' ') + Persian::toPersianDigits(time);
}

QString ShopMoment::apiValue() const
{
    const std::optional<QDate> day = JalaliFormat::jalaliToGregorian(date);
    // A Jalali date with no Gregorian day gives an empty string, which callers must check for
    // before sending it.
    if (!day)
        return QString();
    // Plain placeholders ignore the locale, so the digits stay ASCII under a Persian one. Jalali
    // 1403/01/05 at 8:00 becomes day 2024-03-24 and then "2024-03-24 08:00".
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(day->year())
        .arg(day->month(), 2, 10, QLatin1Char('0'))
        .arg(day->day(), 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}
