#pragma once
// The partial bodies of the settings save, one per section, as the server takes them:
// locked keys and hidden company fields left out, the display switches always whole,
// digits in ASCII, "preparation_days" at the top level. A bank body with nothing to
// send is none (the button then does nothing).
#include "core/api/json.h"
#include "features/seller/account/shop_settings_models.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

struct ShopSettingsBodies {
    static JsonValue identity(const QString &shopName, const QString &slug, const QString &description);
    static JsonValue contact(const QString &phone, std::optional<qint64> provinceId, std::optional<qint64> cityId,
                             const QString &address, const QString &postalCode);
    // `texts` by legal key; `display` in the server's order, every key with its value.
    static JsonValue legal(const ShopSettingsFull &settings, const QString &type, const QMap<QString, QString> &texts,
                           const QList<QPair<QString, bool>> &display);
    static std::optional<JsonValue> bank(const ShopSettingsFull &settings, const QString &iban, const QString &card,
                                         const QString &holder);
    static JsonValue vacation(bool enabled, const std::optional<ShopMoment> &from,
                              const std::optional<ShopMoment> &until, const QString &message);
    static JsonValue preparation(const QString &days);
    static JsonValue notification(const QString &key, bool on);

    // The IBAN as sent: spaces out, upper case, "IR" in front unless it has it; empty
    // for an empty text.
    static QString ibanValue(const QString &text);
};
