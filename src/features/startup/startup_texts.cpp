/*
 * Holds the wording of the splash and update pages; all of it is fixed except the explanation,
 * which is put together from two version strings.
 */
#include "features/startup/startup_texts.h"

#include "core/utils/persian.h"

QString StartupTexts::productName() { return QStringLiteral("کلوارو"); }
QString StartupTexts::latinProductName() { return QStringLiteral("Kelvaro"); }
QString StartupTexts::tagline() { return QStringLiteral("خرید مطمئن از فروشندگان معتبر"); }
QString StartupTexts::updateBadge() { return QStringLiteral("به‌روزرسانی ضروری"); }
QString StartupTexts::updateTitle() { return QStringLiteral("نسخه جدید کلوارو آماده است"); }
// The installed version comes first and the minimum second; both are plain strings, so swapped
// arguments would still compile. The pieces carry their own spaces around the versions.
QString StartupTexts::updateExplanation(const QString &installed, const QString &minimum)
{
    return QStringLiteral("برای ادامه استفاده از اپلیکیشن لازم است آن را به‌روزرسانی کنید. نسخه فعلی شما ")
        + Persian::toPersianDigits(installed) + QStringLiteral(" و حداقل نسخه لازم ")
        + Persian::toPersianDigits(minimum) + QStringLiteral(" است.");
}
QString StartupTexts::downloadButton() { return QStringLiteral("دریافت نسخه جدید"); }
QString StartupTexts::checkAgainButton() { return QStringLiteral("بررسی مجدد"); }
QString StartupTexts::openFailed() { return QStringLiteral("باز کردن لینک ممکن نشد."); }
