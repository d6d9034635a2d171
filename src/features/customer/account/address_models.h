#pragma once
// The customer's saved delivery address, the one address type of the customer side
// (address book, orders, checkout). Read tolerantly; written back only through
// toBody(), which is a complete update of the address.
#include "core/api/json.h"

#include <QMetaType>
#include <QString>
#include <optional>

struct Address {
    qint64 id = 0;
    QString title;
    QString receiverName;
    QString receiverMobile;
    std::optional<qint64> provinceId;
    QString provinceName;
    std::optional<qint64> cityId;
    QString cityName;
    QString postalCode;
    QString addressLine;
    std::optional<QString> plaque;
    std::optional<QString> unit;
    std::optional<double> lat;
    std::optional<double> lng;
    bool isDefault = false;

    static Address fromJson(const JsonValue &object);
    // Province, city (when it differs from the province), the address line (always),
    // "پلاک …" and "واحد …", joined by "، ".
    QString fullText() const;
    // The title, else the city name, else "آدرس".
    QString displayTitle() const;
    // The twelve keys of an address request body; missing values are JSON null.
    JsonValue toBody() const;
    // Both coordinates are known.
    bool hasPoint() const { return lat.has_value() && lng.has_value(); }
    bool operator==(const Address &) const = default;
};

Q_DECLARE_METATYPE(Address)
