#pragma once
#include "core/api/json.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How the server refers to an image: the full-size address plus resized variants
// ("thumb" 160, "sm" 320, "md" 640, "lg" 1024, "xl" 1600 pixels wide).
class ApiImage {
    Q_GADGET
    QML_VALUE_TYPE(apiImage)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString thumb READ thumb CONSTANT)
    Q_PROPERTY(QString small READ small CONSTANT)
    Q_PROPERTY(QString alt READ altText CONSTANT)
public:
    ApiImage() = default;
    explicit ApiImage(QString url) : m_url(std::move(url)) {}

    // A non-empty text, or an object with a non-empty "url"; none otherwise.
    static std::optional<ApiImage> fromJson(const JsonValue &value);
    JsonValue toJson() const;

    QString url() const { return m_url; }
    const QMap<QString, QString> &sizes() const { return m_sizes; }
    std::optional<qint64> width() const { return m_width; }
    std::optional<qint64> height() const { return m_height; }
    std::optional<QString> alt() const { return m_alt; }
    QString altText() const { return m_alt.value_or(QString()); }

    // The smallest variant at least as wide as the drawing width; beyond the largest
    // one, "xl", "lg" or "md" (never the small ones); the main address when there are
    // no variants or none of those.
    Q_INVOKABLE QString urlForWidth(double width) const;
    QString thumb() const;
    QString small() const;

    bool operator==(const ApiImage &) const = default;

private:
    QString m_url;
    QMap<QString, QString> m_sizes;
    std::optional<qint64> m_width;
    std::optional<qint64> m_height;
    std::optional<QString> m_alt;
};
Q_DECLARE_METATYPE(ApiImage)
