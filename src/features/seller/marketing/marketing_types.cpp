/*
 * Turns the loosely shaped JSON of the marketing answers into plain values, and Tehran dates into
 * UTC instants and back. Readers skip or default what they cannot use instead of failing, so a
 * list may come out shorter than the one sent. The time functions meet in one convention: an
 * instant is kept in UTC, and the fixed offset is added only to read or write its wall time.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "features/seller/marketing/marketing_types.h"

#include "core/api/api_exception.h"
#include "features/seller/marketing/marketing_texts.h"

#include <QTimeZone>
#include <QVariantMap>

MarketingOption MarketingOption::fromJson(const JsonValue &json)
{
    return {Json::string(Json::at(json, "key")), Json::string(Json::at(json, "label"))};
}

QList<MarketingOption> MarketingOption::listFromJson(const JsonValue &value)
{
    QList<MarketingOption> out;
    for (const JsonValue &element : Json::mapList(value)) {
        MarketingOption option = fromJson(element);
        // The empty key is taken by the "همه" tab in marketingTabs(), so a choice without a key
        // could not be told apart from it.
        if (!option.key.isEmpty())
            out.append(std::move(option));
    }
    return out;
}

MarketingProductRef MarketingProductRef::fromJson(const JsonValue &json)
{
    MarketingProductRef p;
    p.id = Json::integer(Json::at(json, "id"));
    p.name = Json::string(Json::at(json, "name"));
    p.image = ApiImage::fromJson(Json::at(json, "image"));
    p.isOffer = Json::boolean(Json::at(json, "is_offer"));
    // The category comes in two shapes. {"id": 5, "name": "کفش"} fills both fields; a plain "کفش"
    // fills only the name, which is enough for hasCategory().
    const JsonValue &category = Json::at(json, "category");
    if (category.is_object()) {
        p.categoryId = Json::intOrNull(Json::at(category, "id"));
        p.categoryName = Json::stringOrNull(Json::at(category, "name"));
    } else {
        p.categoryName = Json::stringOrNull(category);
    }
    const JsonValue &stock = Json::at(json, "in_stock");
    // An answer that does not carry the key counts as in stock.
    p.inStock = json.is_object() && json.contains("in_stock") ? Json::boolean(stock, true) : true;
    return p;
}

std::optional<MarketingProductRef> MarketingProductRef::maybe(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    return fromJson(value);
}

QList<MarketingProductRef> MarketingProductRef::listFromJson(const JsonValue &value)
{
    QList<MarketingProductRef> out;
    if (!value.is_array())
        return out;
    for (const JsonValue &element : value)
        if (element.is_object())
            out.append(fromJson(element));
    return out;
}

// ------------------------------------------------------------------ Tehran time

QDateTime TehranTime::fromWall(int year, int month, int day, int hour, int minute)
{
    // Calendar arithmetic: month 13 is January of the next year, day 0 the month's eve.
    const int months = year * 12 + (month - 1);
    // Rounds down for negative month counts too, where plain division would round towards zero: -1
    // gives year -1 and month 12. For 2024 and month 13, months is 24300, so y is 2025 and m is 1.
    const int y = months >= 0 ? months / 12 : (months - 11) / 12;
    const int m = months - y * 12 + 1;
    QDateTime utc(QDate(y, m, 1), QTime(0, 0), Qt::UTC);
    // Starting from the first of the month lets days and hours overflow freely: 2024, 2, 30
    // becomes 1 March 2024.
    utc = utc.addDays(day - 1).addSecs(qint64(hour) * 3600 + qint64(minute) * 60);
    // The fields were laid out as if they were UTC, so the offset comes off last: 2024-03-06 00:00
    // in Tehran is 2024-03-05 20:30 UTC.
    return utc.addSecs(-offsetSeconds);
}

std::optional<QDateTime> TehranTime::parseDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // A time after the date makes the text unreadable: in "2024-03-06T00:00" the third part is no
    // integer, so the result is none.
    const QStringList parts = text->trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3)
        return std::nullopt;
    int fields[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return fromWall(fields[0], fields[1], fields[2]);
}

QString TehranTime::dateString(const QDateTime &instant)
{
    // The shift must come before the date is taken: 20:30 UTC on 5 March is already 6 March in
    // Tehran.
    const QDate d = instant.toUTC().addSecs(offsetSeconds).date();
    return QStringLiteral("%1-%2-%3")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QString> TehranTime::toIso(const std::optional<QDateTime> &instant)
{
    if (!instant || !instant->isValid())
        return std::nullopt;
    // The instant is shifted to wall time and the literal +03:30 names that shift, so the text
    // still means the same instant. Seconds are cut, not rounded.
    const QDateTime wall = instant->toUTC().addSecs(offsetSeconds);
    const QTime t = wall.time();
    return dateString(*instant) + QStringLiteral("T%1:%2:00+03:30")
                                      .arg(t.hour(), 2, 10, QLatin1Char('0'))
                                      .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

// ------------------------------------------------------------------ helpers

bool actionOf(const JsonValue &json, const char *name, bool fallback)
{
    const JsonValue &actions = Json::at(json, "actions");
    // The fallback stands in only for a missing name; a value that is present decides, whatever
    // its type.
    if (!actions.is_object() || !actions.contains(name))
        return fallback;
    return Json::boolean(actions.at(name));
}

QList<qint64> intListOf(const JsonValue &value)
{
    QList<qint64> out;
    if (!value.is_array())
        return out;
    for (const JsonValue &element : value)
        if (const std::optional<qint64> n = Json::intOrNull(element))
            out.append(*n);
    return out;
}

bool isFeatureDisabled(const std::optional<ApiException> &error, const QString &feature)
{
    if (!error || error->statusCode != 403)
        return false;
    // A 403 for another reason or another feature does not count. The check for an empty feature
    // keeps an error that names none from matching an empty argument.
    return Json::string(Json::at(error->extra, "feature")) == feature && !feature.isEmpty();
}

bool isFeatureDisabled(std::exception_ptr error, const QString &feature)
{
    if (!error)
        return false;
    return isFeatureDisabled(std::optional<ApiException>(ApiException::wrap(error)), feature);
}

QVariantList marketingRefMaps(const QList<MarketingProductRef> &list)
{
    QVariantList out;
    for (const MarketingProductRef &p : list)
        out << QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("name"), p.name}};
    return out;
}

QList<MarketingProductRef> marketingRefsOf(const QVariantList &list)
{
    QList<MarketingProductRef> out;
    for (const QVariant &v : list) {
        const QVariantMap m = v.toMap();
        // Only id and name survive the trip through QML; image, category and stock return to their
        // defaults.
        MarketingProductRef ref;
        ref.id = m.value(QStringLiteral("id")).toLongLong();
        ref.name = m.value(QStringLiteral("name")).toString();
        bool known = false;
        // The first entry of an id wins: ids 7 "a", 0 "b", 7 "c" leave only 7 "a".
        for (const MarketingProductRef &o : out)
            known = known || o.id == ref.id;
        if (ref.id > 0 && !known)
            out << ref;
    }
    return out;
}

QList<MarketingOption> marketingTabs(const JsonValue &meta, const QList<MarketingOption> &fallback)
{
    QList<MarketingOption> tabs{{QString(), MarketingTexts::tabAll()}};
    const QList<MarketingOption> statuses = MarketingOption::listFromJson(Json::at(meta, "statuses"));
    // One list or the other, never a mix: a single usable status from the server replaces the
    // whole fallback.
    tabs.append(statuses.isEmpty() ? fallback : statuses);
    return tabs;
}

QList<QPair<QString, qint64>> marketingCounts(const JsonValue &meta)
{
    QList<QPair<QString, qint64>> out;
    const JsonValue &counts = Json::at(meta, "counts");
    if (!counts.is_object())
        return out;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        out.append({QString::fromStdString(it.key()), Json::integer(it.value())});
    return out;
}
