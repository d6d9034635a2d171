/*
 * Turns prices, ratings, counts and durations into Persian display text and computes discounts and
 * stars. Numbers are first written with ASCII digits and then mapped by persianDigits();
 * formatNumber() adds the grouping that counts, toman amounts and percents share. Amounts arrive
 * as whole rials and are divided by ten for toman. The WidgetFormatApi methods at the end turn
 * QML's loosely typed values into integers and optionals before calling the same functions.
 */
#include "widget_format.h"

#include <QVariant>
#include <cmath>

namespace {
// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
qint64 roundHalfAway(double v) { return qint64(std::llround(v)); }
} // namespace

QString WidgetFormat::countBadge(qint64 count)
{
    if (count < 1)
        return {};
    if (count > 99)
        return persianDigits(QStringLiteral("99")) + QLatin1Char('+');
    return formatNumber(double(count), true);
}

bool WidgetFormat::hasDiscount(qint64 price, std::optional<qint64> oldPrice)
{
    return oldPrice.has_value() && price < *oldPrice;
}

double WidgetFormat::discountPercent(qint64 price, std::optional<qint64> oldPrice, std::optional<double> given)
{
    if (given)
        return *given;
    // A given percent has already won, even without an old price. The zero check protects the
    // division, since a negative price is below an old price of 0.
    if (!hasDiscount(price, oldPrice) || *oldPrice == 0)
        return 0;
    // Price 200000 with old price 300000: 100000 × 100 / 300000 = 33.3, so 33. Multiplying as
    // double avoids integer overflow.
    return double(roundHalfAway(double(*oldPrice - price) * 100.0 / double(*oldPrice)));
}

QStringList WidgetFormat::stars(double rating)
{
    QStringList kinds;
    // Rating 3.5 gives three full stars, a half one at i = 4 (3.5 >= 3.5) and an empty one; 3.4
    // leaves the fourth empty.
    for (int i = 1; i <= 5; ++i)
        kinds << (rating >= i ? QStringLiteral("full") : rating >= i - 0.5 ? QStringLiteral("half") : QStringLiteral("empty"));
    return kinds;
}

QString WidgetFormat::ratingValue(double rating)
{
    // Rounded before printing, so halves go up: 4.25 becomes 42.5, then 43, shown as 4.3.
    const double rounded = double(roundHalfAway(rating * 10)) / 10.0;
    return persianDigits(QString::number(rounded, 'f', 1));
}

QString WidgetFormat::ratingChipValue(double rating)
{
    QString text = ratingValue(rating);
    text.replace(QLatin1Char('.'), QChar(0x066B));
    return text;
}

QString WidgetFormat::persianDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Both ASCII and Arabic-Indic digits map by their offset: '5' becomes U+06F5. Other
        // characters stay, Persian digits included, so a second pass changes nothing.
        if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(0x06F0 + (u - u'0')));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(char16_t(0x06F0 + (u - 0x0660)));
    }
    return out;
}

QString WidgetFormat::formatNumber(double value, bool integer)
{
    // The sign is set aside so that grouping counts digits only.
    const bool negative = value < 0;
    double magnitude = std::fabs(value);
    // Rounded before the split so that a carry reaches the whole part: 1999.96 becomes 2000,
    // without a fraction. In integer mode a fraction is cut off, so callers round first where it
    // matters.
    if (!integer)
        magnitude = double(roundHalfAway(magnitude * 10)) / 10.0;
    const qint64 whole = qint64(magnitude);
    const QString digits = QString::number(whole);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        grouped += digits.at(i);
        // A separator follows when the digits still to come are a multiple of three: in 1234567
        // after the 1 (six left) and the 4 (three left).
        const qsizetype left = digits.size() - i - 1;
        if (left > 0 && left % 3 == 0)
            grouped += QChar(0x066C);
    }
    if (!integer) {
        // Rounding absorbs binary error in the subtraction; a zero tenth is not printed.
        const qint64 tenth = roundHalfAway((magnitude - double(whole)) * 10);
        if (tenth > 0)
            grouped += QChar(0x066B) + QString::number(tenth);
    }
    // In integer mode -0.4 is shown as plain 0.
    if (negative && (whole != 0 || !integer))
        grouped.prepend(QLatin1Char('-'));
    return persianDigits(grouped);
}

QString WidgetFormat::toman(qint64 rials, bool withUnit)
{
    // Integer division drops the odd rials: 12345 rials are 1234 toman.
    const QString text = formatNumber(double(rials / 10), true);
    return withUnit ? text + QStringLiteral(" تومان") : text;
}

QString WidgetFormat::compactToman(qint64 rials, bool withUnit)
{
    const qint64 tomans = rials / 10;
    const qint64 magnitude = tomans < 0 ? -tomans : tomans;
    // One decimal, left out when it is zero: 12.5 keeps it, while 12.04 rounds to 12.0 and prints
    // as 12.
    auto compact = [](double quotient) {
        const double r = double(roundHalfAway(quotient * 10)) / 10.0;
        if (r != std::floor(r)) {
            QString t = QString::number(r, 'f', 1);
            t.replace(QLatin1Char('.'), QChar(0x066B));
            return persianDigits(t);
        }
        return persianDigits(QString::number(qint64(r)));
    };
    QString text;
    // Below 10000 toman the amount is written in full. 125000 rials are 12500 toman, so 12.5 with
    // the thousand word.
    if (magnitude < 10000)
        text = formatNumber(double(magnitude), true);
    else if (magnitude < 1000000)
        text = compact(double(magnitude) / 1e3) + QStringLiteral(" هزار");
    else if (magnitude < 1000000000)
        text = compact(double(magnitude) / 1e6) + QStringLiteral(" میلیون");
    else
        text = compact(double(magnitude) / 1e9) + QStringLiteral(" میلیارد");
    if (tomans < 0)
        text.prepend(QLatin1Char('-'));
    return withUnit ? text + QStringLiteral(" تومان") : text;
}

QString WidgetFormat::percent(double value)
{
    // Rounded here because formatNumber() would cut: 12.5 gives 13. The percent sign is stored
    // before the number.
    return QChar(0x066A) + formatNumber(double(roundHalfAway(value)), true);
}

QString WidgetFormat::countdown(qint64 milliseconds, bool alwaysHours)
{
    // A passed deadline shows zero, and part seconds are dropped: 59999 ms is 00:59.
    const qint64 totalSeconds = qMax<qint64>(0, milliseconds) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    // 3725000 ms is 3725 s, shown as 01:02:05. Hours do not wrap at 24, and padding never shortens
    // them.
    const QString text = (hours > 0 || alwaysHours) ? two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds)
                                                    : two(minutes) + QLatin1Char(':') + two(seconds);
    return persianDigits(text);
}

std::optional<qint64> WidgetFormatApi::optionalAmount(const QVariant &value)
{
    // QML's undefined and null both mean "no amount", as does text that is not a number; 0 is a
    // real amount.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(d);
}

bool WidgetFormatApi::hasDiscount(double price, const QVariant &oldPrice) const
{
    return WidgetFormat::hasDiscount(qint64(price), optionalAmount(oldPrice));
}

double WidgetFormatApi::discountPercent(double price, const QVariant &oldPrice, const QVariant &given) const
{
    std::optional<double> g;
    if (given.isValid() && !given.isNull()) {
        bool ok = false;
        const double d = given.toDouble(&ok);
        // An unreadable percent is ignored and the prices decide; a given 0 is used as it is.
        if (ok)
            g = d;
    }
    return WidgetFormat::discountPercent(qint64(price), optionalAmount(oldPrice), g);
}
