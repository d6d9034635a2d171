#pragma once
// The Persian texts of the point of sale's models and summary card.
#include "core/utils/persian.h"

#include <QString>

namespace PosTexts {
// Short labels of the payment kinds.
inline QString payCash() { return QStringLiteral("نقد"); }
inline QString payCard() { return QStringLiteral("کارت"); }
inline QString payTransfer() { return QStringLiteral("انتقال"); }
inline QString payCod() { return QStringLiteral("در محل"); }
inline QString payLink() { return QStringLiteral("لینک پرداخت"); }

// Between the parts of an address on one line.
inline QString addressJoin() { return QStringLiteral("، "); }
// Between a product's name and its variant's label.
inline QString titleDash() { return QStringLiteral(" — "); }

// A variant's stock as the cart warns of it.
inline QString outOfStockBackorder() { return QStringLiteral("ناموجود (پیش‌فروش)"); }
inline QString outOfStock() { return QStringLiteral("ناموجود"); }
inline QString onlyInStock(qint64 stock)
{
    return QStringLiteral("فقط ") + Persian::formatInteger(stock) + QStringLiteral(" عدد موجود است");
}
inline QString fewLeft(qint64 stock)
{
    return QStringLiteral("تنها ") + Persian::formatInteger(stock) + QStringLiteral(" عدد باقی مانده");
}

// The summary card.
inline QString summaryTitle() { return QStringLiteral("خلاصهٔ سفارش"); }
inline QString summaryCustomer() { return QStringLiteral("مشتری"); }
inline QString summaryNewCustomer() { return QStringLiteral(" (جدید)"); }
inline QString summaryItems() { return QStringLiteral("تعداد کالا"); }
inline QString summaryEstimate() { return QStringLiteral("جمع تقریبی"); }
inline QString summaryTimes() { return QStringLiteral(" × "); }
inline QString summarySubtotal() { return QStringLiteral("جمع کالاها"); }
inline QString summaryProductDiscount() { return QStringLiteral("تخفیف کالاها"); }
inline QString summaryManualDiscount() { return QStringLiteral("تخفیف دستی"); }
inline QString summaryMinus() { return QStringLiteral("− "); }
inline QString summaryShippingOf(const QString &name) { return QStringLiteral("ارسال (") + name + QStringLiteral(")"); }
inline QString summaryShipping() { return QStringLiteral("هزینهٔ ارسال"); }
inline QString summaryFree() { return QStringLiteral("رایگان"); }
inline QString summaryTax() { return QStringLiteral("مالیات"); }
inline QString summaryGrandTotal() { return QStringLiteral("مبلغ نهایی"); }
inline QString summaryRetry() { return QStringLiteral("محاسبهٔ مجدد"); }
} // namespace PosTexts
