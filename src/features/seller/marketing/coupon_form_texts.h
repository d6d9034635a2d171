/*
 * Supplies the coupon form's wording from static functions that hold no state, so a caller needs
 * no object and can ask in any order.
 */
#pragma once
// The coupon form's Persian texts, word for word.
#include <QString>

// The wording comes in two parallel sets: newTitle, create and created speak of a new coupon;
// editTitle, saveChanges and saved speak of an existing one. Change both sets together, or the
// title, button and closing message will disagree.
struct CouponFormTexts {
    static QString newTitle() { return QStringLiteral("کد تخفیف جدید"); }
    static QString editTitle() { return QStringLiteral("ویرایش کد تخفیف"); }
    static QString create() { return QStringLiteral("ساخت کد تخفیف"); }
    static QString saveChanges() { return QStringLiteral("ذخیرهٔ تغییرات"); }
    static QString codeSection() { return QStringLiteral("مشخصات کد"); }
    static QString code() { return QStringLiteral("کد تخفیف"); }
    // The sample is 7 characters of capitals and digits, so it would itself pass the form's
    // character filter and the 3 to 40 length rule.
    static QString codeHint() { return QStringLiteral("YALDA10"); }
    // The bounds 3 and 40 are written into the sentence as Persian digits, so they do not follow
    // the rule by themselves. The typing filter cuts at 40, which leaves a short code such as "AB"
    // as the length case this message has to explain.
    static QString codeInvalid() { return QStringLiteral("کد باید ۳ تا ۴۰ کاراکتر از حروف انگلیسی، عدد، - یا _ باشد."); }
    static QString name() { return QStringLiteral("عنوان داخلی (اختیاری)"); }
    static QString typeSection() { return QStringLiteral("نوع و مقدار تخفیف"); }
    static QString percentLabel() { return QStringLiteral("درصد تخفیف"); }
    static QString amountLabel() { return QStringLiteral("مبلغ تخفیف"); }
    static QString percentSuffix() { return QStringLiteral("٪"); }
    static QString toman() { return QStringLiteral("تومان"); }
    // Both ends are allowed, so 1 and 100 pass while 0 and 101 do not. A change of range in the
    // form's rules needs the same change in these digits.
    static QString percentInvalid() { return QStringLiteral("درصد تخفیف باید بین ۱ تا ۱۰۰ باشد."); }
    static QString amountInvalid() { return QStringLiteral("مبلغ تخفیف را وارد کنید."); }
    static QString maxDiscount() { return QStringLiteral("سقف تخفیف (اختیاری)"); }
    static QString minOrder() { return QStringLiteral("حداقل مبلغ خرید (اختیاری)"); }
    static QString minOrderHelp() { return QStringLiteral("روی اقلام مشمول همین غرفه سنجیده می‌شود."); }
    static QString limitSection() { return QStringLiteral("محدودیت استفاده"); }
    static QString usageLimit() { return QStringLiteral("کل دفعات"); }
    static QString perUserLimit() { return QStringLiteral("برای هر خریدار"); }
    // Stands for an empty limit, which is different from a typed 0: the form sends 0 as a number.
    static QString unlimited() { return QStringLiteral("نامحدود"); }
    static QString productsSection() { return QStringLiteral("کالاهای مشمول"); }
    static QString scopeAll() { return QStringLiteral("همهٔ کالاهای غرفه"); }
    static QString scopeProducts() { return QStringLiteral("کالاهای انتخابی"); }
    static QString noProducts() { return QStringLiteral("کالایی انتخاب نشده است."); }
    static QString excluded() { return QStringLiteral("کالاهای مستثنا"); }
    static QString noExcluded() { return QStringLiteral("هیچ کالایی مستثنا نشده است."); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString validitySection() { return QStringLiteral("زمان اعتبار"); }
    // The seller reads Tehran time, while the form view hands its instants to QML as UTC texts;
    // noon in Tehran is 08:30 UTC.
    static QString validityHelp() { return QStringLiteral("به وقت تهران؛ خالی = بدون محدودیت."); }
    static QString startsAt() { return QStringLiteral("شروع"); }
    static QString endsAt() { return QStringLiteral("پایان"); }
    // Equal instants are wrong too, since the end has to come after the start, not merely avoid
    // preceding it.
    static QString endBeforeStart() { return QStringLiteral("زمان پایان باید بعد از زمان شروع باشد."); }
    static QString settingsSection() { return QStringLiteral("تنظیمات"); }
    static QString isPublic() { return QStringLiteral("نمایش عمومی"); }
    static QString isPublicHelp() { return QStringLiteral("در صفحهٔ کالا و سبد خرید نمایش داده شود."); }
    static QString firstOrderOnly() { return QStringLiteral("فقط برای خرید اول"); }
    static QString excludeDiscounted() { return QStringLiteral("روی کالاهای حراج اعمال نشود"); }
    static QString active() { return QStringLiteral("فعال"); }
    static QString note() { return QStringLiteral("هزینهٔ این تخفیف از سهم غرفهٔ شما کسر می‌شود و فقط روی کالاهای همین غرفه اعمال می‌شود."); }
    static QString productsRequired() { return QStringLiteral("حداقل یک کالا برای کد تخفیف انتخاب کنید."); }
    static QString created() { return QStringLiteral("کد تخفیف ساخته شد."); }
    static QString saved() { return QStringLiteral("تغییرات ذخیره شد."); }
    static QString checkForm() { return QStringLiteral("لطفاً خطاهای فرم را بررسی کنید."); }
};
