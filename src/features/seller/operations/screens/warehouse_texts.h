/*
 * Builds the Persian wording as fresh QString values from inline functions, so several source
 * files can include it without a matching .cpp. Most functions return a fixed literal, while the
 * few with parameters only glue ready-made strings into a sentence and leave number formatting to
 * the caller. WarehousesView::texts() hands the fixed page labels to QML as a map, and the page's
 * C++ code uses the others for card rows, toasts and confirmation sheets. Nothing is stored and
 * the functions can be called in any order.
 */
#pragma once
#include <QString>
// The Persian texts of the warehouses page and the warehouse form, shared by the
// screens and their tests.
namespace WarehouseTexts {
// The list.
inline QString title() { return QStringLiteral("انبارها"); }
// "۳ انبار": the count comes already written in Persian digits.
inline QString count(const QString &n) { return n + QStringLiteral(" انبار"); }
inline QString newWarehouse() { return QStringLiteral("انبار جدید"); }
inline QString emptyTitle() { return QStringLiteral("هنوز انباری ثبت نکرده‌اید"); }
inline QString emptyMessage() { return QStringLiteral("برای نگهداری موجودی در چند محل، انبار تعریف کنید."); }
inline QString addWarehouse() { return QStringLiteral("افزودن انبار"); }
// The trailing space belongs to the text, because WarehouseRules::details() appends the code
// directly after it.
inline QString codePrefix() { return QStringLiteral("کد "); }
// Carries its own spaces. It is used as a list separator, so a card with only a code or only a
// location shows no dot.
inline QString join() { return QStringLiteral(" · "); }
inline QString defaultChip() { return QStringLiteral("پیش‌فرض"); }
inline QString pickupChip() { return QStringLiteral("تحویل حضوری"); }
inline QString activeChip() { return QStringLiteral("فعال"); }
inline QString inactiveChip() { return QStringLiteral("غیرفعال"); }
inline QString priorityPrefix() { return QStringLiteral("اولویت "); }
// "موجودی: ۱۲ کالا · ۳۴۰ عدد": the numbers come already written.
inline QString stock(const QString &rows, const QString &units)
{
    // Both arguments are plain strings, so swapping them still compiles but would show the unit
    // count as the number of goods.
    return QStringLiteral("موجودی: ") + rows + QStringLiteral(" کالا · ") + units + QStringLiteral(" عدد");
}
// A fixed line for the card. The warehouse's own deleteBlocker text appears in the sheet that
// removeTask() opens.
inline QString blockerLine() { return QStringLiteral("قابل حذف نیست؛ در صورت نیاز غیرفعالش کنید."); }
inline QString edit() { return QStringLiteral("ویرایش"); }
inline QString makeDefault() { return QStringLiteral("انبار پیش‌فرض شود"); }
// Serves both as the menu entry and as the confirm button of the delete question, so a new wording
// changes both.
inline QString remove() { return QStringLiteral("حذف"); }
inline QString options() { return QStringLiteral("گزینه‌ها"); }
inline QString activeSwitch() { return QStringLiteral("فعال بودن انبار"); }
inline QString deactivated() { return QStringLiteral("انبار غیرفعال شد."); }
inline QString activated() { return QStringLiteral("انبار فعال شد."); }
inline QString defaultChanged() { return QStringLiteral("انبار پیش‌فرض تغییر کرد."); }
// The name is inserted as it is between the quotation marks, so an empty name leaves an empty
// pair.
inline QString deleteTitle(const QString &name) { return QStringLiteral("حذف انبار «") + name + QStringLiteral("»؟"); }
inline QString deleteMessage() { return QStringLiteral("این کار قابل بازگشت نیست."); }
inline QString deleted() { return QStringLiteral("انبار حذف شد."); }
inline QString cannotDeleteTitle() { return QStringLiteral("حذف ممکن نیست"); }
// WarehouseRules::offerMessage() adds this under the reason only while the warehouse is active.
inline QString offerQuestion() { return QStringLiteral("می‌خواهید این انبار را غیرفعال کنید؟"); }
inline QString deactivate() { return QStringLiteral("غیرفعال کردن"); }
// The button of the sheet for an inactive warehouse, where pressing it changes nothing.
inline QString understood() { return QStringLiteral("متوجه شدم"); }

// The form.
inline QString editTitle() { return QStringLiteral("ویرایش انبار"); }
inline QString save() { return QStringLiteral("ذخیره"); }
inline QString name() { return QStringLiteral("نام انبار"); }
inline QString nameRequired() { return QStringLiteral("نام انبار را وارد کنید."); }
inline QString code() { return QStringLiteral("کد انبار (اختیاری)"); }
// A sample that fits the rule worded in codeInvalid(): English letters, a hyphen and a digit.
inline QString codeHint() { return QStringLiteral("KRJ-1"); }
inline QString codeHelp() { return QStringLiteral("خالی بگذارید تا خودکار ساخته شود."); }
inline QString codeInvalid() { return QStringLiteral("فقط حروف انگلیسی، عدد، - و _ مجاز است."); }
inline QString addressSection() { return QStringLiteral("نشانی"); }
inline QString province() { return QStringLiteral("استان"); }
inline QString city() { return QStringLiteral("شهر"); }
inline QString provinceFirst() { return QStringLiteral("ابتدا استان را انتخاب کنید."); }
inline QString reloadProvinces() { return QStringLiteral("بارگذاری مجدد استان‌ها"); }
inline QString address() { return QStringLiteral("آدرس"); }
inline QString phone() { return QStringLiteral("تلفن"); }
inline QString manager() { return QStringLiteral("مسئول انبار"); }
inline QString settingsSection() { return QStringLiteral("تنظیمات"); }
inline QString priority() { return QStringLiteral("اولویت برداشت"); }
inline QString priorityHelp() { return QStringLiteral("عدد کمتر = برداشت زودتر هنگام فروش"); }
// The same word as activeChip() but a separate function, so rewording one leaves the other alone.
inline QString active() { return QStringLiteral("فعال"); }
inline QString activeHelp() { return QStringLiteral("موجودی انبار غیرفعال قابل فروش نیست."); }
inline QString isDefault() { return QStringLiteral("انبار پیش‌فرض"); }
// Says that the default moves by choosing another warehouse, which agrees with makeDefaultTask():
// it sends is_default as true and has no way to send false.
inline QString defaultFixedHelp() { return QStringLiteral("برای تغییر، انبار دیگری را پیش‌فرض کنید."); }
inline QString defaultHelp() { return QStringLiteral("فروش‌ها ابتدا از انبار پیش‌فرض برداشت می‌شوند."); }
inline QString pickup() { return QStringLiteral("تحویل حضوری"); }
inline QString pickupHelp() { return QStringLiteral("مشتری می‌تواند سفارش را از این انبار تحویل بگیرد."); }
inline QString created() { return QStringLiteral("انبار ایجاد شد."); }
inline QString saved() { return QStringLiteral("انبار ذخیره شد."); }
} // namespace WarehouseTexts
