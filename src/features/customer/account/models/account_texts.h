#pragma once
// The customer account's user texts, in one place for the screens and the tests.
#include <QString>

namespace AccountTexts {
inline QString refundToWallet() { return QStringLiteral("به کیف پول شما"); }
inline QString refundToSnappPay() { return QStringLiteral("به اعتبار اسنپ‌پی شما (کاهش اقساط)"); }
inline QString refundNote(const QString &destination)
{
    return QStringLiteral("مبلغ پرداختی ") + destination + QStringLiteral(" بازمی‌گردد.");
}
inline QString alertPriceDrop() { return QStringLiteral("کاهش قیمت"); }
inline QString alertBackInStock() { return QStringLiteral("موجود شدن"); }
inline QString pointsSpent() { return QStringLiteral("مصرف امتیاز"); }
inline QString pointsEarned() { return QStringLiteral("دریافت امتیاز"); }
inline QString someUser() { return QStringLiteral("کاربر"); }
} // namespace AccountTexts
