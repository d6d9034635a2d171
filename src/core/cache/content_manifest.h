#pragma once
#include "core/api/json.h"
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

// One kind of versioned content: its key in the manifest, where it is downloaded
// from and under which disk-cache key it is kept.
struct ContentScope {
    QString name;
    QString path;
    QList<QPair<QString, QString>> query; // fixed query parameters
    QString cacheKey;

    static ContentScope config();
    static ContentScope home();
    static ContentScope categories();
    static ContentScope brands();
    static ContentScope faq();
    static ContentScope promotions();
    static ContentScope geo();

    bool operator==(const ContentScope &) const = default;
};

// The server's list of content versions ("/app/versions") and how long it is fresh.
struct ContentManifest {
    QMap<QString, QString> versions; // scope name → version text
    QDateTime fetchedAt;             // device clock, UTC
    qint64 checkAfterSeconds = 180;

    static constexpr qint64 defaultCheckAfter = 180;
    static constexpr qint64 minCheckAfter = 30;
    static constexpr qint64 maxCheckAfter = 3600;

    // Reads the manifest's data: "scopes" (only non-empty text versions are kept)
    // and "check_after" (seconds, default 180, clamped to 30–3600).
    static ContentManifest fromJson(const JsonValue &data,
                                    const QDateTime &fetchedAt = QDateTime::currentDateTimeUtc());

    std::optional<QString> versionOf(const QString &name) const;
    // True once checkAfter has passed since fetchedAt.
    bool isStale(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    bool operator==(const ContentManifest &) const = default;
};
