/*
 * Holds fixed Persian wording as static functions, plus a QML singleton that exposes part of it as
 * constant properties. C++ calls the struct directly, while QML reads the singleton under the same
 * name, SpBulkTexts. Functions that take a count or an amount insert it exactly as passed, so the
 * caller must turn the number into Persian digits first. Titles with a count, the delete wording
 * and the input warnings have no QML property and are reached from C++.
 */
#pragma once
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the product list's filter sheet, delete confirmation, bulk price
// and stock sheets and bulk result sheet, for the sheets and the tests.
struct SpBulkTexts {
    // The filter sheet.
    static QString filterTitle() { return QStringLiteral("فیلتر محصولات"); }
    static QString kind() { return QStringLiteral("نوع"); }
    static QString all() { return QStringLiteral("همه"); }
    static QString ownProducts() { return QStringLiteral("محصولات من"); }
    static QString offers() { return QStringLiteral("پیشنهادها"); }
    static QString stock() { return QStringLiteral("موجودی"); }
    static QString inStock() { return QStringLiteral("موجود"); }
    static QString outOfStock() { return QStringLiteral("ناموجود"); }
    static QString category() { return QStringLiteral("دسته‌بندی"); }
    static QString clearFilters() { return QStringLiteral("حذف فیلترها"); }
    static QString apply() { return QStringLiteral("اعمال"); }

    // The delete confirmation: "حذف ۳ محصول" (the number already written).
    static QString deleteTitle(const QString &count) { return QStringLiteral("حذف ") + count + QStringLiteral(" محصول"); }
    static QString deleteMessage()
    {
        // Tells the seller that the selected products are deleted, and that a catalog item other
        // sellers also sell passes to one of them.
        return QStringLiteral("محصولات انتخاب‌شده حذف می‌شوند. کالای کاتالوگی که فروشندگان دیگر هم می‌فروشند به یکی از "
                              "آنها منتقل می‌شود.");
    }
    static QString deleteConfirm() { return QStringLiteral("حذف"); }

    // The price sheet.
    static QString priceTitle(const QString &count)
    {
        // With the count "۳" this gives "تغییر قیمت ۳ محصول".
        return QStringLiteral("تغییر قیمت ") + count + QStringLiteral(" محصول");
    }
    static QString percentMode() { return QStringLiteral("درصدی"); }
    static QString amountMode() { return QStringLiteral("مبلغی"); }
    static QString setMode() { return QStringLiteral("قیمت ثابت"); }
    static QString increase() { return QStringLiteral("افزایش"); }
    static QString decrease() { return QStringLiteral("کاهش"); }
    static QString percent() { return QStringLiteral("درصد"); }
    // This is the Arabic percent sign, for display only. SpBulkRules::cleanPercent does not strip
    // it, so a typed "۱۰٪" fails to parse and gets the enterPercent warning.
    static QString percentSign() { return QStringLiteral("٪"); }
    static QString changeAmount() { return QStringLiteral("مبلغ تغییر"); }
    static QString newPrice() { return QStringLiteral("قیمت جدید"); }
    static QString rounding() { return QStringLiteral("گرد کردن نتیجه"); }
    static QString noRounding() { return QStringLiteral("بدون گرد کردن"); }
    // "۱٬۰۰۰ تومان" (the number already written).
    static QString roundTo(const QString &amount) { return amount + QStringLiteral(" تومان"); }
    static QString priceNote()
    {
        // Says that every variant of the selected products changes and that a zero or negative
        // result is ignored. SpBulkRules::checkPrice tests only the typed input, not the resulting
        // prices.
        return QStringLiteral("قیمت همهٔ تنوع‌های محصولات انتخاب‌شده تغییر می‌کند؛ نتیجهٔ صفر یا منفی نادیده گرفته می‌شود.");
    }
    static QString applyPrice() { return QStringLiteral("اعمال تغییر قیمت"); }
    // Shown for a percentage that is empty, not a number, zero or negative.
    static QString enterPercent() { return QStringLiteral("درصد را وارد کنید."); }
    // Applies to decreases only: 99.5 passes and 100 does not, while an increase of 150 is
    // accepted.
    static QString decreaseBelowHundred() { return QStringLiteral("کاهش باید کمتر از ۱۰۰ درصد باشد."); }
    // Covers a missing amount and one below 1, both for a change by amount and for a fixed price.
    static QString enterAmount() { return QStringLiteral("مبلغ را به تومان وارد کنید."); }

    // The stock sheet.
    static QString stockTitle(const QString &count)
    {
        return QStringLiteral("تغییر موجودی ") + count + QStringLiteral(" محصول");
    }
    static QString setStock() { return QStringLiteral("تنظیم"); }
    static QString quantity() { return QStringLiteral("تعداد"); }
    static QString warehouse() { return QStringLiteral("انبار"); }
    static QString stockNote()
    {
        // Says that every variant changes and that digital goods and goods without stock tracking
        // are skipped. The sheet code does not look for such goods itself.
        return QStringLiteral("همهٔ تنوع‌های محصولات انتخاب‌شده تغییر می‌کنند؛ کالاهای دیجیتال و بدون پیگیری موجودی رد "
                              "می‌شوند.");
    }
    static QString applyStock() { return QStringLiteral("اعمال تغییر موجودی"); }
    // Also the answer to a quantity of 0 when increasing or decreasing, since that would change
    // nothing.
    static QString enterQuantity() { return QStringLiteral("تعداد را وارد کنید."); }

    // The bulk result: "انجام شد (۵ مورد)." when the server sent no message.
    static QString done(const QString &count) { return QStringLiteral("انجام شد (") + count + QStringLiteral(" مورد)."); }
    static QString resultTitle() { return QStringLiteral("نتیجهٔ عملیات گروهی"); }
    static QString understood() { return QStringLiteral("متوجه شدم"); }
};

// Each SP_BULK_TEXT line adds a constant property and its public getter, then switches back to
// private, hence the "public:" after the list. The macro fits only functions without arguments, so
// roundTo is an invokable instead, which drops any fraction and formats the number itself. A new
// text needs both a function in SpBulkTexts and a line here before QML can read it.
class SpBulkTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpBulkTexts)
    QML_SINGLETON
#define SP_BULK_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SpBulkTexts::name(); } \
private:
    SP_BULK_TEXT(filterTitle)
    SP_BULK_TEXT(kind)
    SP_BULK_TEXT(all)
    SP_BULK_TEXT(ownProducts)
    SP_BULK_TEXT(offers)
    SP_BULK_TEXT(stock)
    SP_BULK_TEXT(inStock)
    SP_BULK_TEXT(outOfStock)
    SP_BULK_TEXT(category)
    SP_BULK_TEXT(clearFilters)
    SP_BULK_TEXT(apply)
    SP_BULK_TEXT(percentMode)
    SP_BULK_TEXT(amountMode)
    SP_BULK_TEXT(setMode)
    SP_BULK_TEXT(increase)
    SP_BULK_TEXT(decrease)
    SP_BULK_TEXT(percent)
    SP_BULK_TEXT(percentSign)
    SP_BULK_TEXT(changeAmount)
    SP_BULK_TEXT(newPrice)
    SP_BULK_TEXT(rounding)
    SP_BULK_TEXT(noRounding)
    SP_BULK_TEXT(priceNote)
    SP_BULK_TEXT(applyPrice)
    SP_BULK_TEXT(setStock)
    SP_BULK_TEXT(quantity)
    SP_BULK_TEXT(warehouse)
    SP_BULK_TEXT(stockNote)
    SP_BULK_TEXT(applyStock)
    SP_BULK_TEXT(resultTitle)
    SP_BULK_TEXT(understood)
#undef SP_BULK_TEXT
public:
    using QObject::QObject;
    // "۱٬۰۰۰ تومان".
    Q_INVOKABLE QString roundTo(double amount) const { return SpBulkTexts::roundTo(Persian::formatNumber(qint64(amount))); }
};
