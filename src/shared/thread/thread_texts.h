#pragma once
// The user texts of the message thread, the reply box, the attachments strip and the
// picture pickers, shared by the customer's and the seller's conversations.
#include <QString>

namespace ThreadTexts {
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
} // namespace ThreadTexts
