/*
 * Composes the account texts that depend on a value or have several parts; the fixed ones stand
 * inline in the header. Amounts, counts and dates go through the Rial, Persian and JalaliFormat
 * helpers, so digits and calendar follow one style. The functions hold no state, but a text with a
 * relative time ages and has to be asked for again.
 */
#include "features/customer/account/models/account_screen_texts.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"

// Uses the compact amount, whereas targetPrice spells out the price in toman.
QString AccountScreenTexts::walletChip(Rial balance)
{
    return QStringLiteral("کیف پول: ") + balance.formatCompact();
}

QString AccountScreenTexts::points(qint64 points)
{
    return Persian::formatNumber(points) + QStringLiteral(" امتیاز");
}

QString AccountScreenTexts::sellerShop(const QString &shop, const QString &status)
{
    return shop + QStringLiteral(" · ") + status;
}

QString AccountScreenTexts::unreadCount(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" اعلان خوانده‌نشده");
}

// The flag picks only the word for email or mobile number; the rest of the sentence is shared and
// speaks of the current contact, not the new one.
QString AccountScreenTexts::reauthByCode(bool toEmail)
{
    return QStringLiteral("برای ادامه، کد تأیید ارسال‌شده به ")
        + (toEmail ? QStringLiteral("ایمیل") : QStringLiteral("شماره موبایل")) + QStringLiteral(" فعلی را وارد کنید.");
}

QString AccountScreenTexts::codeSentTo(bool email)
{
    return email ? QStringLiteral("کد تأیید به ایمیل جدید ارسال شد.") : QStringLiteral("کد تأیید به شماره جدید ارسال شد.");
}

QString AccountScreenTexts::enterCodeSentTo(const QString &shownValue)
{
    return QStringLiteral("کد ارسال‌شده به ") + shownValue + QStringLiteral(" را وارد کنید.");
}

QString AccountScreenTexts::contactChanged(bool email)
{
    return email ? QStringLiteral("ایمیل تغییر کرد.") : QStringLiteral("شماره موبایل تغییر کرد.");
}

// Digits are converted first and ltr is applied to the result, so the code keeps its order within
// the right-to-left sentence.
QString AccountScreenTexts::testCode(const QString &code)
{
    return QStringLiteral("کد آزمایشی: ") + Persian::ltr(Persian::shownDigits(code));
}

QString AccountScreenTexts::targetPrice(Rial price)
{
    return QStringLiteral("قیمت هدف: ") + price.formatToman();
}

// Collects only the known parts and joins them, so the dot appears only when both exist. An empty
// version string counts as unknown.
QString AccountScreenTexts::deviceLine(const std::optional<QString> &version, const std::optional<QDateTime> &lastUsed)
{
    QStringList parts;
    if (version && !version->isEmpty())
        parts << QStringLiteral("نسخه ") + Persian::ltr(Persian::shownDigits(*version));
    if (lastUsed)
        parts << QStringLiteral("آخرین استفاده ") + JalaliFormat::relative(*lastUsed);
    return parts.join(QStringLiteral(" · "));
}

QString AccountScreenTexts::signOutOtherQuestion(const QString &name)
{
    return QStringLiteral("خروج از «") + name + QStringLiteral("»؟");
}

// Five bullet lines joined by line breaks, with none after the last. The 30 days also appear in
// deletionScheduled and in the header's deleteMessage, so a new period must change all of them.
QString AccountScreenTexts::deletionWarning()
{
    return QStringList{
        QStringLiteral("• حساب شما بلافاصله غیرفعال می‌شود و دیگر نمی‌توانید وارد شوید."),
        QStringLiteral("• پس از ۳۰ روز، اطلاعات شخصی شما به‌طور دائمی ناشناس می‌شود."),
        QStringLiteral("• موجودی کیف پول و امتیازهای استفاده‌نشده از بین می‌رود."),
        QStringLiteral("• سفارش‌های در جریان باید پیش از حذف تکمیل یا لغو شوند."),
        QStringLiteral("• در این ۳۰ روز می‌توانید با پشتیبانی برای انصراف تماس بگیرید."),
    }.join(QLatin1Char('\n'));
}

// Ends with otherReason() itself, so a screen can compare the chosen entry with that function
// instead of a copied string.
QStringList AccountScreenTexts::deletionReasons()
{
    return {QStringLiteral("دیگر از فروشگاه استفاده نمی‌کنم"), QStringLiteral("حساب دیگری دارم"),
            QStringLiteral("نگران حریم خصوصی هستم"), QStringLiteral("تجربه خرید رضایت‌بخش نبود"), otherReason()};
}

// Without a date the sentence falls back to "the next 30 days" in the same place.
QString AccountScreenTexts::deletionScheduled(const std::optional<QDateTime> &when)
{
    return QStringLiteral("درخواست حذف ثبت شد. حساب شما در ")
        + (when ? JalaliFormat::formatDateLong(*when) : QStringLiteral("۳۰ روز آینده")) + QStringLiteral(" حذف می‌شود.");
}
