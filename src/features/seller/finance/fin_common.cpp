/*
 * Holds the small conversions the money pages share: server choices, Jalali days, amounts, counts,
 * file names and tones. Days pass through one text form, finJalaliKey, on which the labels, the
 * comparison of ranges and their family keys are built. Amounts are kept in rials, whichever unit
 * the server sent. Unreadable or missing input mostly ends in a plain fallback, such as zero, a
 * dash or an unchanged date.
 */
#include "features/seller/finance/fin_common.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/seller/finance/finance_texts.h"

#include <QRegularExpression>

FinOption FinOption::fromJson(const JsonValue &json)
{
    FinOption o;
    // The order of the names is the order of preference. The first value that is not null ends the
    // search, even if its text is empty.
    for (const char *name : {"key", "month", "value"}) {
        const JsonValue &v = Json::at(json, name);
        if (!v.is_null()) {
            o.key = Json::textOf(v);
            break;
        }
    }
    const JsonValue &label = Json::at(json, "label");
    o.label = label.is_null() ? o.key : Json::textOf(label);
    return o;
}

QList<FinOption> FinOption::listOf(const JsonValue &value)
{
    QList<FinOption> out;
    if (!value.is_array())
        return out;
    for (const JsonValue &entry : value)
        if (entry.is_object())
            out.append(fromJson(entry));
    return out;
}

JalaliDate finToday(const QDateTime &nowUtc)
{
    // The fixed day only stands in when the moment cannot be converted, so callers need not handle
    // a missing date.
    return JalaliFormat::toJalali(nowUtc).value_or(JalaliDate{1403, 1, 1});
}

JalaliDate finToday(Scope *scope)
{
    return finToday(scope ? clockProvider(*scope)->nowUtc() : QDateTime::currentDateTimeUtc());
}

JalaliDate finAddDays(const JalaliDate &date, int days)
{
    // Counts through the Gregorian calendar, which takes care of month lengths and leap years:
    // 1403-01-31 plus one day is 1403-02-01. A date that cannot be converted comes back unchanged.
    const std::optional<QDate> g = JalaliFormat::jalaliToGregorian(date);
    if (!g)
        return date;
    return JalaliFormat::gregorianToJalali(g->addDays(days)).value_or(date);
}

QString finJalaliKey(const JalaliDate &d)
{
    // The padding gives each day a single spelling, on which the comparison of ranges and their
    // hash depend.
    return QStringLiteral("%1-%2-%3").arg(d.year).arg(d.month, 2, 10, QLatin1Char('0')).arg(d.day, 2, 10, QLatin1Char('0'));
}

QString finJalaliLabel(const JalaliDate &d)
{
    return Persian::toPersianDigits(finJalaliKey(d).replace(QLatin1Char('-'), QLatin1Char('/')));
}

QString finJalaliText(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("—");
    return Persian::toPersianDigits(*text);
}

Rial finMoney(const JsonValue &map, const char *key)
{
    const JsonValue &plain = Json::at(map, key);
    // A plain value wins even when it is 0; the toman key is read only when the plain one is
    // missing or null.
    if (!plain.is_null())
        return Rial(Rial::parseInt(plain));
    const std::string toman = std::string(key) + "_toman";
    const JsonValue &inToman = Json::at(map, toman.c_str());
    // One toman is ten rials, so "sales_toman": 500 becomes 5000 rials.
    if (!inToman.is_null())
        return Rial(Rial::parseInt(inToman) * 10);
    return Rial();
}

qint64 finCount(const JsonValue &counts, const QString &key)
{
    const JsonValue &v = Json::at(counts, key.toUtf8().constData());
    if (v.is_number())
        return Json::integer(v);
    // Persian digits are made Latin before parsing, so "۱۲" counts as 12. A text that is no number
    // gives 0.
    if (v.is_string())
        return Json::parseIntString(Persian::toLatinDigits(QString::fromStdString(v.get<std::string>()))).value_or(0);
    return 0;
}

QString csvStamp(const QDateTime &local)
{
    // Case matters in this format: MM is the month, mm the minutes, and HH the hour from 00 to 23.
    return local.toString(QStringLiteral("yyyyMMdd-HHmm"));
}

QString finCleanFileName(const QString &name)
{
    QString out = name;
    // Replaces one UTF-16 unit at a time, so the length stays the same: "گزارش.csv" becomes
    // "_____.csv". Slashes and spaces are replaced as well.
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                           || u == u'.' || u == u'-';
        if (!plain)
            c = QLatin1Char('_');
    }
    return out;
}

std::optional<QString> FinDateRange::fromKey() const
{
    return from ? std::optional<QString>(finJalaliKey(*from)) : std::nullopt;
}

std::optional<QString> FinDateRange::toKey() const
{
    return to ? std::optional<QString>(finJalaliKey(*to)) : std::nullopt;
}

QString FinDateRange::label() const
{
    if (isOpen())
        return FinanceTexts::allDates();
    const QString open = QStringLiteral("…");
    // With only a first day set, this reads "۱۴۰۳/۰۱/۰۵ تا …".
    return (from ? finJalaliLabel(*from) : open) + QStringLiteral(" تا ") + (to ? finJalaliLabel(*to) : open);
}

FinDateRange FinDateRange::lastDays(int n, const JalaliDate &today)
{
    // Both ends count, hence 1 - n: for 7 days the range starts 6 days before today, and for 1 day
    // it starts and ends today.
    return FinDateRange{finAddDays(today, 1 - n), today};
}

QString FinDateRange::key() const
{
    // The bar stays even beside an open end, so "1403-01-05|" and "|1403-01-05" differ; a fully
    // open range gives "|".
    return fromKey().value_or(QString()) + QLatin1Char('|') + toKey().value_or(QString());
}

FinAmountText FinAmountText::of(Rial amount, std::optional<bool> negative)
{
    // Zero is settled first, so it carries no sign even when the caller passes `negative`.
    if (amount.amount == 0)
        return {Rial().formatToman(), QStringLiteral("zero")};
    const bool minus = negative.value_or(amount.amount < 0);
    // The sign is written separately, so the amount is formatted without its own. Both -5000 rials
    // and 5000 rials with `negative` set to true read as minus 500 toman.
    const Rial absolute(amount.amount < 0 ? -amount.amount : amount.amount);
    return {(minus ? QStringLiteral("\u2212 ") : QStringLiteral("+ ")) + absolute.formatToman(),
            minus ? QStringLiteral("negative") : QStringLiteral("positive")};
}

QString finToneColor(const QString &toneName)
{
    // Case and outer spaces are ignored, so " Green " matches too.
    const QString t = toneName.trimmed().toLower();
    if (t == u"green" || t == u"success" || t == u"emerald")
        return QStringLiteral("#047857");
    if (t == u"red" || t == u"rose" || t == u"danger")
        return QStringLiteral("#DC2626");
    if (t == u"amber" || t == u"yellow" || t == u"orange" || t == u"warning")
        return QStringLiteral("#D97706");
    if (t == u"blue" || t == u"sky" || t == u"info")
        return QStringLiteral("#2563EB");
    if (t == u"gray" || t == u"grey" || t == u"slate" || t == u"zinc")
        return QString(); // the muted text colour
    return QString();     // the primary colour
}
