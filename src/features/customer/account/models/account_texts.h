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

// The message thread, the reply box and the picture pickers.
inline QString noMessagesYet() { return QStringLiteral("هنوز پیامی ثبت نشده."); }
inline QString you() { return QStringLiteral("شما"); }
inline QString fileFallbackName() { return QStringLiteral("فایل"); }
inline QString attachmentOpenFailed() { return QStringLiteral("باز کردن پیوست ممکن نشد."); }
inline QString attachImage() { return QStringLiteral("پیوست تصویر"); }
inline QString attach() { return QStringLiteral("پیوست"); }
inline QString of() { return QStringLiteral(" از "); }
inline QString imagePickFailed() { return QStringLiteral("انتخاب تصویر ممکن نشد."); }
// "حداکثر ۴ تصویر می‌توانید پیوست کنید."
QString attachLimit(int max);
inline QString writeYourMessage() { return QStringLiteral("پیام خود را بنویسید…"); }

// The paged list view.
inline QString loadMoreFailed() { return QStringLiteral("بارگذاری ادامه لیست ناموفق بود."); }
} // namespace AccountTexts
