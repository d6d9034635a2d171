/*
 * Converts between JSON values and QVariants by recursion, one call per list element or object
 * member, so stack use grows with nesting. One direction chooses by JSON type, the other by the
 * variant's type id. A round trip can change the form: 2.0 comes back as the integer 2, and object
 * members come back sorted by key.
 */
#include "core/api/json_variant.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>

QVariant jsonToVariant(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::value_t::object: {
        QVariantMap map;
        // QVariantMap sorts by key, so the member order of the JSON object ends here.
        for (auto it = value.begin(); it != value.end(); ++it)
            map.insert(QString::fromStdString(it.key()), jsonToVariant(it.value()));
        return map;
    }
    case JsonValue::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const auto &element : value)
            list.append(jsonToVariant(element));
        return list;
    }
    case JsonValue::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case JsonValue::value_t::boolean:
        return value.get<bool>();
    case JsonValue::value_t::number_integer:
        return qint64(value.get<std::int64_t>());
    case JsonValue::value_t::number_unsigned:
        return qint64(value.get<std::uint64_t>());
    case JsonValue::value_t::number_float:
        return value.get<double>();
    default:
        return QVariant();
    }
}

JsonValue variantToJson(const QVariant &value)
{
    // QJSValue has no case in the switch and would end as null, so it is unwrapped first and its
    // plain variant converted.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return variantToJson(value.value<QJSValue>().toVariant());
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        JsonValue object = JsonValue::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = variantToJson(it.value());
        return object;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        JsonValue array = JsonValue::array();
        for (const QVariant &element : value.toList())
            array.push_back(variantToJson(element));
        return array;
    }
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        // 3.0 becomes 3 while 2.5 stays a double. The bound lies just below 2^53, where doubles
        // still represent each whole number exactly.
        const double d = value.toDouble();
        // QML numbers are doubles: whole numbers go back as integers.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
        return d;
    }
    // An invalid variant also lands here, which mirrors how jsonToVariant treats null.
    default:
        return nullptr;
    }
}
