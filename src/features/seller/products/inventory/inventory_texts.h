#pragma once
// The Persian texts of the inventory screen, shared by the screen and the tests.
#include <QString>

namespace InventoryTexts {
inline QString title() { return QStringLiteral("انبار و موجودی"); }
inline QString warehouses() { return QStringLiteral("انبارها"); }
inline QString searchHint() { return QStringLiteral("جستجوی نام یا کد کالا…"); }
inline QString scan() { return QStringLiteral("اسکن بارکد کالا"); }
inline QString lowChip() { return QStringLiteral("رو به اتمام"); }
inline QString outChip() { return QStringLiteral("ناموجود"); }
inline QString clear() { return QStringLiteral("پاک کردن"); }
inline QString emptyTitle() { return QStringLiteral("موجودی‌ای ثبت نشده"); }
inline QString emptyFiltered() { return QStringLiteral("کالایی با این مشخصات پیدا نشد"); }
// The tile's parts: "کد " before the SKU, "قفسه " before the shelf, "هشدار " before
// the alert threshold, " · " between the parts of a line.
inline QString codePrefix() { return QStringLiteral("کد "); }
inline QString shelfPrefix() { return QStringLiteral("قفسه "); }
inline QString alertPrefix() { return QStringLiteral("هشدار "); }
inline QString join() { return QStringLiteral(" · "); }
inline QString untracked() { return QStringLiteral("∞"); }
inline QString detailsSaved() { return QStringLiteral("جزئیات ردیف ذخیره شد."); }
inline QString stockUpdated() { return QStringLiteral("موجودی به‌روز شد."); }
inline QString priceUpdated() { return QStringLiteral("قیمت به‌روز شد."); }
inline QString scannerTitle() { return QStringLiteral("اسکن کد کالا"); }
inline QString scannerHint() { return QStringLiteral("بارکد یا SKU روی برچسب کالا را اسکن کنید."); }
inline QString noRow() { return QStringLiteral("کالا پیدا شد اما در هیچ انباری ردیف موجودی ندارد."); }
inline QString whichWarehouse() { return QStringLiteral("کدام انبار؟"); }
// After the warehouse's name in a choice, before the quantity.
inline QString choiceStock() { return QStringLiteral(" · موجودی "); }
} // namespace InventoryTexts
