#pragma once
// An id with a name: how the operations models carry a province or a city.
#include "core/api/json.h"

#include <QString>
#include <optional>

struct OpsNamedRef {
    qint64 id = 0;
    QString name;

    static OpsNamedRef fromJson(const JsonValue &json);
    // {"id", "name"}.
    JsonValue toJson() const;
    // One when the value is an object whose "id" is present and not null.
    static std::optional<OpsNamedRef> maybe(const JsonValue &value);
    bool operator==(const OpsNamedRef &) const = default;
};
