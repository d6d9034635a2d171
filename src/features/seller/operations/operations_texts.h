#pragma once
#include <QString>
// The Persian texts of the seller's operations models, shared by screens and tests.
namespace OperationsTexts {
inline constexpr const char *referenceOrder = "سفارش";
inline constexpr const char *referenceVendorOrder = "مرسوله";
inline constexpr const char *referenceReturn = "مرجوعی";
inline constexpr const char *referenceTransfer = "انتقال";
inline constexpr const char *referencePurchaseOrder = "سفارش خرید";
inline constexpr const char *referenceStockCount = "انبارگردانی";
inline constexpr const char *referenceOther = "مرجع";
// Between a warehouse's province and city.
inline constexpr const char *locationJoin = "، ";
} // namespace OperationsTexts

// The stock row sheet.
namespace OperationsTexts {
inline QString stockHere() { return QStringLiteral("موجودی این انبار"); }
inline QString stockTotal() { return QStringLiteral("کل موجودی کالا"); }
// " (۳ رزرو)" after the total: the count comes already written in Persian digits.
inline QString stockReserved(const QString &count) { return QStringLiteral(" (") + count + QStringLiteral(" رزرو)"); }
inline QString stockSku() { return QStringLiteral("SKU"); }
inline QString stockBarcode() { return QStringLiteral("بارکد"); }
inline QString stockPrice() { return QStringLiteral("قیمت"); }
inline QString stockCentralNote() { return QStringLiteral("این ردیف متعلق به انبار مرکزی فروشگاه است و فقط قابل مشاهده است."); }
inline QString stockThreshold() { return QStringLiteral("حد هشدار"); }
inline QString stockThresholdHelp() { return QStringLiteral("هشدار کمبود موجودی"); }
inline QString stockThresholdTooLarge() { return QStringLiteral("حداکثر ۱٬۰۰۰٬۰۰۰"); }
inline QString stockBin() { return QStringLiteral("محل قفسه"); }
inline QString stockBinHint() { return QStringLiteral("A-12"); }
inline QString stockSaveDetails() { return QStringLiteral("ذخیرهٔ جزئیات"); }
inline QString stockAdjust() { return QStringLiteral("تغییر موجودی"); }
inline QString stockChangePrice() { return QStringLiteral("تغییر قیمت"); }
inline QString stockMovements() { return QStringLiteral("گردش موجودی"); }
} // namespace OperationsTexts

// The movements screen.
namespace MovementsTexts {
inline constexpr const char *emptyTitle = "گردشی ثبت نشده";
inline constexpr const char *emptyMessage = "ورود و خروج‌های این کالا در این انبار اینجا نمایش داده می‌شود.";
inline constexpr const char *quantityCaption = "موجودی";
inline constexpr const char *shelfPrefix = "قفسه ";
inline constexpr const char *alertPrefix = "هشدار ";
inline constexpr const char *headerJoin = " · ";
inline constexpr const char *balanceAfter = "موجودی پس از آن: ";
inline constexpr const char *balanceFrom = "موجودی: ";
inline constexpr const char *balanceArrow = " ← ";
inline constexpr const char *actorSystem = "سیستم";
inline constexpr const char *actorOther = "مشتری / کارکنان سایت";
inline constexpr const char *actorShop = "تیم فروشگاه";
} // namespace MovementsTexts
