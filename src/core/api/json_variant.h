#pragma once
#include "core/api/json.h"

#include <QVariant>

// JSON values handed to QML and back: objects become QVariantMap, arrays
// QVariantList, numbers qint64 or double, null an invalid QVariant (undefined in QML).
QVariant jsonToVariant(const JsonValue &value);
// The reverse, for values QML hands over (maps, lists, numbers, texts, booleans;
// JavaScript values are read through their variant form). Unknown types give null.
JsonValue variantToJson(const QVariant &value);
