/*
 * Returns fixed Persian sentences, one for each event that RootReactions::onEvent answers with a
 * warning toast; QStringLiteral prepares their data at compile time.
 */
#include "app/app_texts.h"

QString AppTexts::sessionExpired() { return QStringLiteral("نشست شما به پایان رسید؛ لطفاً دوباره وارد شوید."); }
QString AppTexts::mfaRequired() { return QStringLiteral("برای این بخش تأیید دو مرحله‌ای لازم است."); }
QString AppTexts::sellerTermsRequired() { return QStringLiteral("لازم است قرارداد جدید فروشندگان را بپذیرید."); }
QString AppTexts::sessionNotRemembered()
{
    return QStringLiteral("ورود شما ذخیره نشد؛ پس از بستن برنامه باید دوباره وارد شوید.");
}
