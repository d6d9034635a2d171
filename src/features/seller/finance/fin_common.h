#pragma once
// What the seller's money pages share: the server's choices (FinOption), a range of
// whole Jalali days (FinDateRange), the money reader (finMoney), the Jalali day as the
// server takes it and as people read it, the counts of a list's meta, the CSV stamp and
// the sign and colour of an amount. "Today" is the scope's clock in Tehran.
#include "core/api/json.h"
#include "core/utils/jalali_format.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

class Scope;

// One choice the server offers (a statement month, a webhook event, a status tab).
struct FinOption {
    QString key;   // "key", else "month", else "value" (the first not null), as text
    QString label; // "label"; the key when absent

    static FinOption fromJson(const JsonValue &json);
    // Not a list: none; entries that are not objects are skipped.
    static QList<FinOption> listOf(const JsonValue &value);
    bool operator==(const FinOption &) const = default;
};
inline size_t qHash(const FinOption &o, size_t seed = 0)
{
    return qHashMulti(seed, o.key, o.label);
}

// Today's Jalali day by the clock given (UTC), in Tehran.
JalaliDate finToday(const QDateTime &nowUtc);
// Today's Jalali day by the scope's clock (the device clock when there is no scope).
JalaliDate finToday(Scope *scope);
// The Jalali day `days` days away.
JalaliDate finAddDays(const JalaliDate &date, int days);

// "1403-01-05": ASCII digits, month and day of two digits.
QString finJalaliKey(const JalaliDate &date);
// "۱۴۰۳/۰۱/۰۵".
QString finJalaliLabel(const JalaliDate &date);
// The server's date text in Persian digits; "—" when absent or blank.
QString finJalaliText(const std::optional<QString> &text);
// The amount under the key in rials, else under key + "_toman" in toman (× 10), else zero.
Rial finMoney(const JsonValue &map, const char *key);
// The count of a meta "counts" entry: an integer, a number or a digit text; 0 otherwise.
qint64 finCount(const JsonValue &counts, const QString &key);
// "20250321-0905": the local date and time of the moment, Gregorian, ASCII digits.
QString csvStamp(const QDateTime &local);
// A file name as saved: every character that is not an ASCII letter, digit, "_",
// "." or "-" becomes "_".
QString finCleanFileName(const QString &name);

// A range of whole Jalali days, either end open. Equal ranges have the same keys.
struct FinDateRange {
    std::optional<JalaliDate> from;
    std::optional<JalaliDate> to;

    std::optional<QString> fromKey() const;
    std::optional<QString> toKey() const;
    // "همهٔ تاریخ‌ها" when both ends are open; else the ends joined by " تا ", an open end "…".
    QString label() const;
    bool isOpen() const { return !from && !to; }
    // The n days that end today, today included.
    static FinDateRange lastDays(int n, const JalaliDate &today);
    // A text of its own for family keys: "from|to".
    QString key() const;
    bool operator==(const FinDateRange &other) const { return fromKey() == other.fromKey() && toKey() == other.toKey(); }
};
inline size_t qHash(const FinDateRange &r, size_t seed = 0)
{
    return qHash(r.key(), seed);
}

// A signed amount as the money pages show it.
struct FinAmountText {
    QString text;  // "+ ۵۰۰ تومان", "− ۵۰۰ تومان"; zero without sign
    QString tone;  // "negative", "positive" or "zero"
    // `negative` when given decides the sign; else the amount's own sign.
    static FinAmountText of(Rial amount, std::optional<bool> negative = std::nullopt);
};

// The colour of a tone word: "brand"/"accent" give the theme's primary colour (empty
// here), sale #DC2626, success #047857, warning #D97706, info #2563EB, neutral the
// muted text colour (empty here).
QString finToneColor(const QString &toneName);
