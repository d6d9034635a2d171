#include "features/seller/models/seller_settings.h"

#include "core/utils/jalali_format.h"
#include "features/seller/settings/seller_settings_texts.h"

namespace {
const JsonValue &firstPresent(const JsonValue &a, const JsonValue &b)
{
    return a.is_null() ? b : a;
}

std::optional<QString> settingsText(const JsonValue &value)
{
    const auto text = Json::stringOrNull(value);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

JsonValue isoOrNull(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return nullptr;
    return when->toUTC().toString(Qt::ISODate).toStdString();
}

QDate tehranDay(const QDateTime &instant)
{
    return JalaliFormat::toTehran(instant).date();
}
} // namespace

SellerSettings SellerSettings::fromJson(const JsonValue &json)
{
    static const JsonValue empty = JsonValue::object();
    const JsonValue &top = json.is_object() ? json : empty;
    SellerSettings s;

    const JsonValue &notify = firstPresent(Json::at(top, "notify"), Json::at(top, "notifications"));
    if (notify.is_object()) {
        for (auto it = notify.begin(); it != notify.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const JsonValue &value = it.value();
            bool on = false;
            if (value.is_object()) {
                on = Json::boolean(firstPresent(Json::at(value, "enabled"), Json::at(value, "value")));
                if (const auto label = settingsText(Json::at(value, "label")))
                    s.labels.insert(key, *label);
            } else {
                on = Json::boolean(value);
            }
            s.notify.append({key, on});
        }
    }
    const JsonValue &labels = Json::at(top, "notify_labels");
    if (labels.is_object())
        for (auto it = labels.begin(); it != labels.end(); ++it)
            s.labels.insert(QString::fromStdString(it.key()), Json::string(it.value()));

    const JsonValue &vacation = Json::at(top, "vacation");
    const JsonValue &source = vacation.is_object() ? vacation : top;
    const JsonValue &enabled =
        firstPresent(firstPresent(Json::at(source, "enabled"), Json::at(source, "on_vacation")), Json::at(top, "on_vacation"));
    s.vacationEnabled = Json::boolean(enabled);
    s.vacationFrom = Json::date(firstPresent(Json::at(source, "from"), Json::at(top, "vacation_from")));
    s.vacationUntil = Json::date(firstPresent(Json::at(source, "until"), Json::at(top, "vacation_until")));
    s.vacationMessage = settingsText(firstPresent(Json::at(source, "message"), Json::at(top, "vacation_message")));
    return s;
}

JsonValue SellerSettings::toJson() const
{
    JsonValue switches = JsonValue::object();
    for (const auto &[key, on] : notify)
        switches[key.toStdString()] = on;
    JsonValue vacation = JsonValue::object();
    vacation["enabled"] = vacationEnabled;
    vacation["from"] = isoOrNull(vacationFrom);
    vacation["until"] = isoOrNull(vacationUntil);
    vacation["message"] = vacationMessage ? JsonValue(vacationMessage->toStdString()) : JsonValue(nullptr);
    JsonValue out = JsonValue::object();
    out["notify"] = std::move(switches);
    out["vacation"] = std::move(vacation);
    return out;
}

bool SellerSettings::isOn(const QString &key) const
{
    for (const auto &entry : notify)
        if (entry.first == key)
            return entry.second;
    return false;
}

SellerSettings SellerSettings::withSwitch(const QString &key, bool on) const
{
    SellerSettings copy = *this;
    for (auto &entry : copy.notify)
        if (entry.first == key) {
            entry.second = on;
            return copy;
        }
    copy.notify.append({key, on});
    return copy;
}

SellerSettings SellerSettings::withVacationOf(const SellerSettings &other) const
{
    SellerSettings copy = *this;
    copy.vacationEnabled = other.vacationEnabled;
    copy.vacationFrom = other.vacationFrom;
    copy.vacationUntil = other.vacationUntil;
    copy.vacationMessage = other.vacationMessage;
    return copy;
}

QList<QPair<QString, bool>> SellerSettings::shownSwitches() const
{
    if (!notify.isEmpty())
        return notify;
    QList<QPair<QString, bool>> defaults;
    for (const QString &key : defaultKeys())
        defaults.append({key, false});
    return defaults;
}

QString SellerSettings::labelOf(const QString &key) const
{
    if (const QString label = labels.value(key); !label.isEmpty())
        return label;
    if (const QString label = defaultLabel(key); !label.isEmpty())
        return label;
    return key;
}

QStringList SellerSettings::defaultKeys()
{
    return {QStringLiteral("notify_orders_email"), QStringLiteral("notify_orders_sms"), QStringLiteral("notify_orders_push"),
            QStringLiteral("notify_questions"),    QStringLiteral("notify_reviews"),    QStringLiteral("notify_tickets"),
            QStringLiteral("notify_returns"),      QStringLiteral("notify_finance"),    QStringLiteral("notify_low_stock")};
}

QString SellerSettings::defaultLabel(const QString &key)
{
    static const QMap<QString, QString> labels = {
        {QStringLiteral("notify_orders_email"), QStringLiteral("ایمیل سفارش جدید")},
        {QStringLiteral("notify_orders_sms"), QStringLiteral("پیامک سفارش جدید")},
        {QStringLiteral("notify_orders_push"), QStringLiteral("اعلان سفارش جدید")},
        {QStringLiteral("notify_questions"), QStringLiteral("پرسش‌های مشتریان")},
        {QStringLiteral("notify_reviews"), QStringLiteral("نظرات جدید")},
        {QStringLiteral("notify_tickets"), QStringLiteral("تیکت‌ها و داوری‌ها")},
        {QStringLiteral("notify_returns"), QStringLiteral("درخواست‌های مرجوعی")},
        {QStringLiteral("notify_finance"), QStringLiteral("تسویه و امور مالی")},
        {QStringLiteral("notify_low_stock"), QStringLiteral("هشدار کمبود موجودی")},
    };
    return labels.value(key);
}

QString VacationPeriod::error(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until)
{
    if (from && until && from->isValid() && until->isValid() && tehranDay(*until) < tehranDay(*from))
        return SellerSettingsTexts::endBeforeStart();
    return QString();
}

QDateTime VacationPeriod::firstSelectable(const QDateTime &now)
{
    return now.toUTC().addDays(-1);
}

QDateTime VacationPeriod::lastSelectable(const QDateTime &now)
{
    return now.toUTC().addDays(365);
}

QString VacationPeriod::summary(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until)
{
    QStringList parts;
    if (from)
        parts << SellerSettingsTexts::fromDay(JalaliFormat::formatDate(*from));
    if (until)
        parts << SellerSettingsTexts::untilDay(JalaliFormat::formatDate(*until));
    if (parts.isEmpty())
        return SellerSettingsTexts::untilFurtherNotice();
    return parts.join(QLatin1Char(' '));
}
