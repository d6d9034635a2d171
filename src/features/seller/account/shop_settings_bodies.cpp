/*
 * Builds the JSON for saving one section of the shop settings at a time, from raw form texts. The
 * functions are pure: they read the given settings for locks and rights, send nothing and keep
 * nothing. Blank input is treated differently by section, and the difference matters: identity and
 * contact texts go out as empty strings, legal fields and preparation days as null, and bank
 * fields are left out.
 */
#include "features/seller/account/shop_settings_bodies.h"

#include "core/utils/persian.h"

#include <QRegularExpression>

namespace {
JsonValue shopBodyText(const QString &text)
{
    return JsonValue(text.toStdString());
}

// No id becomes an explicit null and the key stays in the body, so a cleared province or city is
// sent as cleared.
JsonValue shopBodyId(std::optional<qint64> id)
{
    return id ? JsonValue(*id) : JsonValue();
}
} // namespace

JsonValue ShopSettingsBodies::identity(const QString &shopName, const QString &slug, const QString &description)
{
    JsonValue inner = JsonValue::object();
    inner["shop_name"] = shopBodyText(shopName.trimmed());
    inner["slug"] = shopBodyText(slug.trimmed());
    inner["description"] = shopBodyText(description.trimmed());
    JsonValue body = JsonValue::object();
    body["identity"] = std::move(inner);
    return body;
}

JsonValue ShopSettingsBodies::contact(const QString &phone, std::optional<qint64> provinceId,
                                      std::optional<qint64> cityId, const QString &address, const QString &postalCode)
{
    JsonValue inner = JsonValue::object();
    // Phone and postal code stay strings after the cleaning, so leading zeros survive: "021-123"
    // becomes "021123".
    inner["phone"] = shopBodyText(Persian::digitsOnly(phone));
    inner["province_id"] = shopBodyId(provinceId);
    inner["city_id"] = shopBodyId(cityId);
    inner["address"] = shopBodyText(address.trimmed());
    inner["postal_code"] = shopBodyText(Persian::digitsOnly(postalCode));
    JsonValue body = JsonValue::object();
    body["contact"] = std::move(inner);
    return body;
}

JsonValue ShopSettingsBodies::legal(const ShopSettingsFull &settings, const QString &type,
                                    const QMap<QString, QString> &texts, const QList<QPair<QString, bool>> &display)
{
    JsonValue body = JsonValue::object();
    JsonValue shown = JsonValue::object();
    for (const auto &[key, on] : display)
        shown[key.toStdString()] = on;
    body["display"] = std::move(shown);
    // The display switches are already in the body here, so they can be saved even by someone who
    // may not edit the legal data.
    if (!settings.canEditBank)
        return body;
    JsonValue legal = JsonValue::object();
    if (!settings.isLocked(QStringLiteral("type")))
        legal["type"] = shopBodyText(type);
    // The chosen type decides which fields go out, even when "type" itself is locked and not sent.
    const bool company = type == u"company";
    for (const char *key : {"national_code", "company_name", "economic_code", "registration_number"}) {
        const QString name = QString::fromLatin1(key);
        if (settings.isLocked(name))
            continue;
        // For a type other than "company" these two keys are skipped, not sent as null, so text
        // left in the hidden inputs is not submitted.
        if (!company && (name == u"company_name" || name == u"registration_number"))
            continue;
        const QString text = texts.value(name);
        const QString value = name == u"company_name" ? text.trimmed() : Persian::digitsOnly(text);
        // An unlocked field that is blank, or missing from texts, is sent as null. Callers must
        // therefore pass the text of each field they want to keep.
        legal[key] = value.isEmpty() ? JsonValue() : shopBodyText(value);
    }
    // With every applicable key locked, "legal" is left out and the body holds the display
    // switches alone.
    if (!legal.empty())
        body["legal"] = std::move(legal);
    return body;
}

// Upper-casing comes before the prefix test, so a typed "ir" is recognised and not doubled: "ir12
// 34" and "12 34" both give "IR1234".
QString ShopSettingsBodies::ibanValue(const QString &text)
{
    QString iban = text;
    iban.remove(QRegularExpression(QStringLiteral("\\s")));
    iban = Persian::toLatinDigits(iban).toUpper();
    if (!iban.isEmpty() && !iban.startsWith(QLatin1String("IR")))
        iban.prepend(QLatin1String("IR"));
    return iban;
}

std::optional<JsonValue> ShopSettingsBodies::bank(const ShopSettingsFull &settings, const QString &iban,
                                                  const QString &card, const QString &holder)
{
    JsonValue inner = JsonValue::object();
    const QString ibanText = ibanValue(iban);
    // A blank or locked field is left out, so saving a new card number alone does not touch the
    // stored IBAN or holder.
    if (!ibanText.isEmpty() && !settings.isLocked(QStringLiteral("iban")))
        inner["iban"] = shopBodyText(ibanText);
    const QString cardText = Persian::digitsOnly(card);
    if (!cardText.isEmpty() && !settings.isLocked(QStringLiteral("card_number")))
        inner["card_number"] = shopBodyText(cardText);
    const QString holderText = holder.trimmed();
    if (!holderText.isEmpty() && !settings.isLocked(QStringLiteral("account_holder")))
        inner["account_holder"] = shopBodyText(holderText);
    if (inner.empty())
        return std::nullopt;
    JsonValue body = JsonValue::object();
    body["bank"] = std::move(inner);
    return body;
}

JsonValue ShopSettingsBodies::vacation(bool enabled, const std::optional<ShopMoment> &from,
                                       const std::optional<ShopMoment> &until, const QString &message)
{
    JsonValue inner = JsonValue::object();
    inner["enabled"] = enabled;
    // Switching off sends only "enabled": false, without dates or message. Switched on, a missing
    // date goes out as null, meaning the key is present but unset.
    if (enabled) {
        inner["from"] = from ? shopBodyText(from->apiValue()) : JsonValue();
        inner["until"] = until ? shopBodyText(until->apiValue()) : JsonValue();
        inner["message"] = shopBodyText(message.trimmed());
    }
    JsonValue body = JsonValue::object();
    body["vacation"] = std::move(inner);
    return body;
}

JsonValue ShopSettingsBodies::preparation(const QString &days)
{
    const QString digits = Persian::digitsOnly(days);
    JsonValue body = JsonValue::object();
    // Text without digits gives null, which keeps "not set" apart from a typed 0. Otherwise the
    // value is sent as a number, not as text.
    body["preparation_days"] = digits.isEmpty() ? JsonValue() : JsonValue(digits.toLongLong());
    return body;
}

// Carries just the switch that changed, so the body says nothing about the others.
JsonValue ShopSettingsBodies::notification(const QString &key, bool on)
{
    JsonValue inner = JsonValue::object();
    inner[key.toStdString()] = on;
    JsonValue body = JsonValue::object();
    body["notifications"] = std::move(inner);
    return body;
}
