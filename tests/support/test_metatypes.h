#pragma once
// Value types that the tests' data tables carry, declared once for every test file.
#include "core/api/json.h"

#include <QMetaType>
#include <QString>
#include <optional>

Q_DECLARE_METATYPE(JsonValue)
Q_DECLARE_METATYPE(std::optional<QString>)
