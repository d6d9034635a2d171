#pragma once
// Reading rules shared by the catalogue models, on top of the tolerant Json readers:
// pictures, nested objects and lists of objects.
#include "core/api/api_image.h"
#include "core/api/json.h"

#include <QList>
#include <optional>

struct CatalogReading {
    static std::optional<ApiImage> image(const JsonValue &object, const char *key)
    {
        return ApiImage::fromJson(Json::at(object, key));
    }
    // The text of a picture address given either as a text or as an object with "url".
    static std::optional<QString> address(const JsonValue &value);

    // True when the object has the key with a non-null value.
    static bool present(const JsonValue &object, const char *key) { return !Json::at(object, key).is_null(); }

    // Each object of a list through the reader; other elements are skipped.
    template <class T, class Reader>
    static QList<T> list(const JsonValue &value, Reader read)
    {
        QList<T> out;
        if (!value.is_array())
            return out;
        out.reserve(qsizetype(value.size()));
        for (const auto &element : value)
            if (element.is_object())
                out.append(read(element));
        return out;
    }
    // The same, dropping elements for which the reader gives none.
    template <class T, class Reader>
    static QList<T> someList(const JsonValue &value, Reader read)
    {
        QList<T> out;
        if (!value.is_array())
            return out;
        for (const auto &element : value)
            if (element.is_object())
                if (std::optional<T> item = read(element))
                    out.append(std::move(*item));
        return out;
    }
    // A nested object read only when the value is an object.
    template <class T, class Reader>
    static std::optional<T> object(const JsonValue &value, Reader read)
    {
        if (!value.is_object())
            return std::nullopt;
        return read(value);
    }

    static JsonValue text(const std::optional<QString> &value)
    {
        return value ? JsonValue(value->toStdString()) : JsonValue();
    }
};
