#pragma once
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
