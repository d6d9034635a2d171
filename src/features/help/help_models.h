#pragma once
// The help centre's records (its index, search hits and articles) and the static
// pages of the shop, read from the server's JSON. Immutable values.
#include "core/api/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The two readerships of the help centre, each with its own server base path.
enum class HelpAudience { Customer, Seller };

struct HelpAudiences {
    // "customer" / "seller": the name in cache keys and in route arguments.
    static QString name(HelpAudience audience);
    // "/help" / "/seller/help".
    static QString basePath(HelpAudience audience);
    // "seller" gives the seller audience; anything else the customer one.
    static HelpAudience fromName(const QString &name);
};

struct HelpLink {
    QString slug;
    QString title;
    std::optional<QString> summary;

    // None unless the value is an object with a non-empty "slug".
    static std::optional<HelpLink> fromJson(const JsonValue &value);
    // From the object's own fields, whatever its slug (search hits).
    static HelpLink fromFields(const JsonValue &object);
    bool operator==(const HelpLink &) const = default;
};

struct HelpSectionRef {
    QString title;
    static std::optional<HelpSectionRef> fromJson(const JsonValue &value);
    bool operator==(const HelpSectionRef &) const = default;
};

struct HelpSection {
    QString title;
    std::optional<QString> description;
    QList<HelpLink> articles;
    static HelpSection fromJson(const JsonValue &object);
    bool operator==(const HelpSection &) const = default;
};

struct HelpSearchResult {
    HelpLink link;
    std::optional<HelpSectionRef> section;
    static HelpSearchResult fromJson(const JsonValue &object);
    bool operator==(const HelpSearchResult &) const = default;
};

struct HelpArticle {
    QString title;
    std::optional<QString> summary;
    std::optional<HelpSectionRef> section;
    QString body;
    std::optional<QDateTime> updatedAt;
    std::optional<HelpLink> previous;
    std::optional<HelpLink> next;
    std::optional<QString> webUrl;
    static HelpArticle fromJson(const JsonValue &object);
    bool operator==(const HelpArticle &) const = default;
};

struct StaticPage {
    QString title;
    QString body;
    std::optional<QDateTime> updatedAt;
    static StaticPage fromJson(const JsonValue &object);
    bool operator==(const StaticPage &) const = default;
};

// The sections of an index answer's data ("sections"; non-objects skipped) and the
// hits of a search answer's data ("results"; non-objects skipped).
QList<HelpSection> helpSectionsOf(const JsonValue &data);
QList<HelpSearchResult> helpResultsOf(const JsonValue &data);
