/*
 * Builds the order texts that need a list, a number or a calculation; the fixed ones are inline in
 * the header.
 */
#include "features/customer/account/orders/order_texts.h"

#include "core/utils/persian.h"
#include "core/utils/server_clock.h"

#include <QVariantMap>
#include <chrono>

namespace {
QVariantMap tab(const char *key, const QString &label)
{
    return {{QStringLiteral("value"), QString::fromLatin1(key)}, {QStringLiteral("label"), label}};
}
} // namespace

QVariantList OrderTexts::tabs()
{
    return {tab("all", QStringLiteral("همه")), tab("pending_payment", QStringLiteral("در انتظار پرداخت")),
            tab("processing", QStringLiteral("در حال پردازش")), tab("delivered", QStringLiteral("تحویل‌شده")),
            tab("cancelled", QStringLiteral("لغوشده"))};
}

QString OrderTexts::deadlineLine(qint64 remainingMs)
{
    // A deadline already passed counts down as zero, not as a negative time.
    const qint64 remaining = qMax<qint64>(0, remainingMs);
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    // Whole days are split off and the rest goes to the countdown: 273906000 ms is 3 days
    // (259200000) and 14706000 ms, or 04:05:06. Under one day the day part is left out.
    const qint64 days = remaining / day;
    QString out = QStringLiteral("مهلت پرداخت: ");
    if (days >= 1)
        out += Persian::formatNumber(days) + QStringLiteral(" روز و ");
    return out + Countdown::format(std::chrono::milliseconds(remaining - days * day), true);
}

QString OrderTexts::orderReturns(qint64 count)
{
    return QStringLiteral("مرجوعی‌های این سفارش (") + Persian::shownDigits(QString::number(count)) + QLatin1Char(')');
}

QString OrderTexts::orderDisputes(qint64 count)
{
    return QStringLiteral("داوری‌های این سفارش (") + Persian::shownDigits(QString::number(count)) + QLatin1Char(')');
}

// The code is inserted as sent, without converting its digits.
QString OrderTexts::couponRow(const QString &code)
{
    return QStringLiteral("کد تخفیف (") + code + QLatin1Char(')');
}
