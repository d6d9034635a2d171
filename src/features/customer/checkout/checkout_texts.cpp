/*
 * Builds the checkout texts that depend on a number, an optional value or a state. Numbers pass
 * through the Persian helpers, and optional parts are left out together with their separators, so
 * callers can pass empty values without trimming the result. The functions keep no state.
 */
#include "features/customer/checkout/checkout_texts.h"

#include "core/utils/persian.h"

#include <QStringList>

namespace {
// Pads to at least two digits before converting them: 3 becomes "۰۳". A longer number is not cut.
QString twoDigits(qint64 n)
{
    return Persian::toPersianDigits(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

// Tells a missing bound from a usable one: an invalid or null variant, or one that does not
// convert to an integer such as "abc", gives nullopt.
std::optional<qint64> days(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

QString CheckoutTexts::itemsTitle(qint64 count)
{
    return QStringLiteral("اقلام سفارش (") + Persian::formatNumber(count) + QStringLiteral(")");
}

QString CheckoutTexts::missingMethods(const QString &labels)
{
    return QStringLiteral("برای ") + labels + QStringLiteral(" روش ارسال را انتخاب کنید.");
}

QString CheckoutTexts::groupItems(qint64 count)
{
    return QStringLiteral("(") + Persian::formatNumber(count) + QStringLiteral(" کالا)");
}

// Joining a list puts the separator only between parts that exist; with both empty the result is
// an empty string.
QString CheckoutTexts::methodLine(const QString &eta, const QString &description)
{
    QStringList parts;
    if (!eta.isEmpty())
        parts << QStringLiteral("تحویل ") + eta;
    if (!description.isEmpty())
        parts << description;
    return parts.join(QStringLiteral(" · "));
}

// Bounds 2 and 4 give "۲ تا ۴ روز کاری". Equal bounds, or just one known bound, give a single
// number, and no known bound gives an empty string, which methodLine() then skips.
QString CheckoutTexts::eta(const QVariant &minDays, const QVariant &maxDays)
{
    const auto lo = days(minDays);
    const auto hi = days(maxDays);
    const QString unit = QStringLiteral(" روز کاری");
    if (lo && hi && *lo != *hi)
        return Persian::formatNumber(*lo) + QStringLiteral(" تا ") + Persian::formatNumber(*hi) + unit;
    if (lo)
        return Persian::formatNumber(*lo) + unit;
    if (hi)
        return Persian::formatNumber(*hi) + unit;
    return QString();
}

QString CheckoutTexts::pickupAt(const QString &place)
{
    return QStringLiteral("تحویل حضوری از: ") + Persian::shownDigits(place);
}

QString CheckoutTexts::slotTitle(const QString &label)
{
    return QStringLiteral("بازهٔ تحویل (مرسولهٔ ") + label + QStringLiteral(")");
}

// The usable part is added only when its amount is not zero; the balance is shown even when it is
// zero.
QString CheckoutTexts::walletSubtitle(Rial balance, Rial usable)
{
    QString text = QStringLiteral("موجودی: ") + balance.formatToman();
    if (usable.amount != 0)
        text += QStringLiteral(" · قابل استفاده: ") + usable.formatToman();
    return text;
}

QString CheckoutTexts::codParcels(qint64 parcels)
{
    return QStringLiteral("سفارش شما در ") + Persian::formatNumber(parcels)
           + QStringLiteral(" مرسولهٔ جدا ارسال می‌شود؛ مبلغ هر مرسوله را هنگام تحویل همان مرسوله به پیک آن پرداخت می‌کنید.");
}

// The installment flag picks the provider or bank wording, and timedOut picks between asking to
// check again and asking to finish the payment.
QString CheckoutTexts::pendingText(bool installment, bool timedOut)
{
    if (installment)
        return timedOut ? QStringLiteral("نتیجه هنوز از اسنپ‌پی نرسیده. اگر خرید را در اسنپ‌پی کامل کرده‌اید، چند لحظه بعد دوباره بررسی کنید.")
                        : QStringLiteral("خرید را در صفحهٔ اسنپ‌پی کامل کنید؛ پس از بازگشت به برنامه، نتیجه به‌صورت خودکار بررسی می‌شود.");
    return timedOut ? QStringLiteral("هنوز نتیجه‌ای از بانک دریافت نشده. اگر پرداخت را انجام داده‌اید، چند لحظه بعد دوباره بررسی کنید.")
                    : QStringLiteral("پرداخت را در صفحه بانک کامل کنید؛ پس از بازگشت به برنامه، نتیجه به‌صورت خودکار بررسی می‌شود.");
}

QString CheckoutTexts::failedText(bool installment)
{
    return installment
        ? QStringLiteral("خرید اقساطی انجام نشد یا لغو شد و مبلغی از اعتبار اسنپ‌پی شما کسر نمی‌شود.")
        : QStringLiteral("مبلغی از حساب شما کسر نشده است؛ در صورت کسر، تا ۷۲ ساعت آینده برگشت داده می‌شود.");
}

// A wallet top-up is tested first, so it wins when both flags are set.
QString CheckoutTexts::successTitle(bool walletTopup, bool installment)
{
    if (walletTopup)
        return QStringLiteral("کیف پول شارژ شد");
    if (installment)
        return QStringLiteral("خرید اقساطی ثبت شد");
    return QStringLiteral("پرداخت با موفقیت انجام شد");
}

QString CheckoutTexts::reference(const QString &refId)
{
    return QStringLiteral("کد پیگیری: ") + Persian::shownDigits(refId);
}

// Splits the seconds into whole days and a clock. For 93784, dayCount is 1 and rest is 7384, which
// gives 7384 / 3600 = 2 hours, 7384 / 60 % 60 = 3 minutes and 7384 % 60 = 4 seconds: one day and
// ۰۲:۰۳:۰۴. Under a day the day part is left out.
QString CheckoutTexts::remaining(qint64 seconds)
{
    const qint64 dayCount = seconds / 86400;
    const qint64 rest = seconds % 86400;
    QString text = QStringLiteral("زمان باقی‌مانده: ");
    if (dayCount >= 1)
        text += Persian::formatNumber(dayCount) + QStringLiteral(" روز و ");
    text += twoDigits(rest / 3600) + QLatin1Char(':') + twoDigits(rest / 60 % 60) + QLatin1Char(':') + twoDigits(rest % 60);
    return text;
}
