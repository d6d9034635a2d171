#pragma once
// The small values every marketing list and form shares: a server choice (a status
// tab, a placement), a product as the marketing answers name it, Tehran wall time in
// the wire forms, the row-action reader, id lists, the switched-off feature test,
// and the status tabs and counts of a list's meta. Calendar work (Jalali dates) stays
// in JalaliFormat; these are wire forms only.
#include "core/api/api_image.h"
#include "core/api/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <exception>
#include <optional>

// A choice the server offers: a status tab, a placement.
struct MarketingOption {
    QString key;
    QString label;

    static MarketingOption fromJson(const JsonValue &json);
    // The object elements of a list, those without a key dropped; anything else: none.
    static QList<MarketingOption> listFromJson(const JsonValue &value);
    bool operator==(const MarketingOption &) const = default;
};

// A product as coupons, promotions, ads and reviews name it.
struct MarketingProductRef {
    qint64 id = 0;
    QString name;
    std::optional<ApiImage> image;
    bool isOffer = false;
    std::optional<qint64> categoryId;     // "category"."id" when "category" is an object
    std::optional<QString> categoryName;  // its "name", else "category" read as text
    bool inStock = true;

    bool hasCategory() const { return categoryId.has_value() || (categoryName && !categoryName->isEmpty()); }

    static MarketingProductRef fromJson(const JsonValue &json);
    static std::optional<MarketingProductRef> maybe(const JsonValue &value);
    static QList<MarketingProductRef> listFromJson(const JsonValue &value);
};

// The products a marketing form holds, as its QML reads them ([{id, name}]) and back:
// entries without an id above 0 are dropped, and an id given twice is kept once, where
// it first stood.
QVariantList marketingRefMaps(const QList<MarketingProductRef> &list);
QList<MarketingProductRef> marketingRefsOf(const QVariantList &list);

// Iran's wall time (UTC+03:30 all year) in the forms the marketing API reads.
struct TehranTime {
    static constexpr qint64 offsetSeconds = 12600;
    // The instant whose Tehran wall time is the given one; fields out of range roll over.
    static QDateTime fromWall(int year, int month, int day, int hour = 0, int minute = 0);
    // "YYYY-M-D" (three integers split at "-"), at 00:00 Tehran; anything else: none.
    static std::optional<QDateTime> parseDate(const std::optional<QString> &text);
    // The Tehran date: "2024-03-06".
    static QString dateString(const QDateTime &instant);
    // The Tehran wall time with zero seconds: "2024-03-06T00:00:00+03:30"; none for none.
    static std::optional<QString> toIso(const std::optional<QDateTime> &instant);
};

// Whether a row action is allowed: the row's "actions" object's value under the name
// (read as a boolean) when it holds the name, else the fallback.
bool actionOf(const JsonValue &json, const char *name, bool fallback = false);
// The integers of a list (elements that are not dropped); not a list: none.
QList<qint64> intListOf(const JsonValue &value);
// A 403 whose error object names the feature under "feature" (at its top level).
bool isFeatureDisabled(std::exception_ptr error, const QString &feature);
bool isFeatureDisabled(const std::optional<class ApiException> &error, const QString &feature);

// The tabs of a status-tabbed list: "همه" (empty key) first, then the meta's
// "statuses" when it brings at least one with a key, else the screen's own list.
QList<MarketingOption> marketingTabs(const JsonValue &meta, const QList<MarketingOption> &fallback);
// The meta's "counts" (status key -> count, in the server's order); none when it is
// missing or not an object. An unreadable count is 0.
QList<QPair<QString, qint64>> marketingCounts(const JsonValue &meta);
