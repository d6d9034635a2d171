/*
 * Holds the Persian wording of the quick sheets as inline functions, so that several sources can
 * include it without duplicate definitions. Functions with parameters only join strings: the
 * caller formats numbers and converts digits beforehand.
 */
#pragma once
#include <QString>

// The texts of the quick price and stock sheets and of the variant choice before them.
namespace QuickSheetTexts {
inline QString priceTitle() { return QStringLiteral("تغییر قیمت"); }
// The label promises tomans; QuickSheets multiplies what is typed by ten to get rials.
inline QString priceLabel() { return QStringLiteral("قیمت فروش (تومان)"); }
inline QString compareLabel() { return QStringLiteral("قیمت قبل از تخفیف (اختیاری)"); }
// "٪۲۰ تخفیف": the percent comes written already.
inline QString discount(const QString &percent) { return percent + QStringLiteral(" تخفیف"); }
inline QString savePrice() { return QStringLiteral("ذخیره قیمت"); }
// Also the answer to a price of 0 and to an amount too large to convert to rials.
inline QString priceMissing() { return QStringLiteral("قیمت فروش را به تومان وارد کنید."); }
// Equal prices get this message too, since the earlier price must be strictly higher.
inline QString compareNotAbove() { return QStringLiteral("قیمت قبل از تخفیف باید بیشتر از قیمت فروش باشد."); }
inline QString priceUpdated() { return QStringLiteral("قیمت به‌روز شد."); }

inline QString stockTitle() { return QStringLiteral("تغییر موجودی"); }
// The stock comes written already, as in stockAfter.
inline QString currentStock(const QString &stock) { return QStringLiteral("موجودی فعلی: ") + stock; }
inline QString untracked() { return QStringLiteral("موجودی این کالا کنترل نمی‌شود (همیشه موجود)."); }
inline QString modeSet() { return QStringLiteral("تنظیم"); }
inline QString modeIncrease() { return QStringLiteral("افزایش"); }
inline QString modeDecrease() { return QStringLiteral("کاهش"); }
inline QString newStock() { return QStringLiteral("موجودی جدید"); }
inline QString quantity() { return QStringLiteral("تعداد"); }
inline QString stockAfter(const QString &stock) { return QStringLiteral("موجودی پس از ثبت: ") + stock; }
inline QString note() { return QStringLiteral("یادداشت (اختیاری)"); }
inline QString saveStock() { return QStringLiteral("ثبت موجودی"); }
// Also shown for 0 when increasing or decreasing; setting the stock to 0 is accepted.
inline QString quantityMissing() { return QStringLiteral("تعداد را وارد کنید."); }
inline QString stockUpdated() { return QStringLiteral("موجودی به‌روز شد."); }

inline QString noVariants() { return QStringLiteral("این محصول تنوعی برای ویرایش ندارد."); }
inline QString pickVariant() { return QStringLiteral("انتخاب تنوع"); }
// "تنوع ۴۲": the id comes written already.
inline QString variantOf(const QString &id) { return QStringLiteral("تنوع ") + id; }
// "۱۲۵٬۰۰۰ تومان · موجودی ۴": the numbers come written already.
inline QString variantSubtitle(const QString &toman, const QString &stock)
{
    // The currency word is part of this text, so the amount must come without one.
    return toman + QStringLiteral(" تومان · موجودی ") + stock;
}
// "کیف — قرمز"
inline QString titleWithVariant(const QString &name, const QString &variant)
{
    return name + QStringLiteral(" — ") + variant;
}
} // namespace QuickSheetTexts
