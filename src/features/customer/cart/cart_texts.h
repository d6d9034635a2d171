/*
 * Holds the cart's wording once and offers it to both C++ and QML. CartTexts has the strings as
 * static functions; CartTextsQml is a thin singleton that forwards to them, so a change of wording
 * is made in the struct's functions alone. CART_TEXT turns a text without arguments into a
 * constant property, while a text with arguments is forwarded by an invokable method. A new text
 * needs its function in the struct and its own entry in the QML class, or QML cannot see it. Each
 * CART_TEXT ends in a private section, which is why a public label follows the list.
 */
#pragma once
#include "core/utils/rial.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the cart, in one place for the screen and the tests.
struct CartTexts {
    static QString title() { return QStringLiteral("سبد خرید"); }
    // Also the last fallback of CartGroup::displayLabel, for a group with neither a label nor a
    // seller.
    static QString marketplaceName() { return QStringLiteral("کلوارو"); }
    // "۳ کالا": the units in the cart, for the title bar.
    static QString itemCount(qint64 count);
    // "۲ قلم": the lines of a seller group.
    static QString lineCount(qint64 count);
    static QString emptyTitle() { return QStringLiteral("سبد خرید شما خالی است"); }
    static QString emptyMessage() { return QStringLiteral("محصولات مورد علاقه‌تان را به سبد اضافه کنید."); }
    static QString emptyAction() { return QStringLiteral("شروع خرید"); }
    // "ذخیره‌شده برای بعد (۲)".
    static QString savedHeading(qint64 count);
    static QString checkoutCaption() { return QStringLiteral("جمع سبد"); }
    static QString checkoutButton() { return QStringLiteral("ادامه خرید"); }
    // The sentence speaks of this seller's shipping, so it fits one group and not the whole cart.
    static QString freeShippingReached() { return QStringLiteral("ارسال این فروشنده برای شما رایگان شد!"); }
    // "۱۲٬۰۰۰ تومان دیگر تا ارسال رایگان".
    static QString freeShippingRemaining(Rial remaining);
    // "فقط ۲ عدد".
    static QString lowStock(qint64 available);
    static QString outOfStock() { return QStringLiteral("ناموجود"); }
    static QString saveForLater() { return QStringLiteral("ذخیره برای بعد"); }
    static QString moveToCart() { return QStringLiteral("انتقال به سبد"); }
    static QString removeSaved() { return QStringLiteral("حذف"); }
    // The wording names the cart, where removeSaved has only the bare word for a saved line.
    static QString removeLine() { return QStringLiteral("حذف از سبد"); }
    // "کد «SALE10» اعمال شد".
    static QString couponApplied(const QString &code);
    static QString couponFreeShipping() { return QStringLiteral("ارسال رایگان"); }
    // "۲۰٬۰۰۰ تومان تخفیف".
    static QString couponDiscount(Rial discount);
    static QString removeCoupon() { return QStringLiteral("حذف کد"); }
    static QString couponHint() { return QStringLiteral("کد تخفیف"); }
    static QString applyCoupon() { return QStringLiteral("اعمال"); }
    static QString couponSuccess() { return QStringLiteral("کد تخفیف اعمال شد."); }
    // A quantity change that did not reach the server (the cart went back).
    static QString qtyChangeFailed() { return QStringLiteral("تغییر تعداد ثبت نشد؛ سبد به آخرین وضعیت ذخیره‌شده برگشت."); }
    static QString summaryTitle() { return QStringLiteral("خلاصه سفارش"); }
    // "قیمت کالاها (۳)".
    static QString goodsRow(qint64 count);
    static QString promotionDiscountRow() { return QStringLiteral("تخفیف جشنواره"); }
    // The same words as couponHint, but a function of its own, so either text can change without
    // the other.
    static QString couponDiscountRow() { return QStringLiteral("کد تخفیف"); }
    // CartSummary has no shipping, tax or wallet amount, so the figures beside this row, taxRow
    // and walletRow have to come from elsewhere.
    static QString shippingRow() { return QStringLiteral("هزینه ارسال"); }
    static QString free() { return QStringLiteral("رایگان"); }
    static QString taxRow() { return QStringLiteral("مالیات بر ارزش افزوده"); }
    static QString walletRow() { return QStringLiteral("پرداخت از کیف پول"); }
    static QString payableRow() { return QStringLiteral("مبلغ قابل پرداخت"); }
    static QString totalRow() { return QStringLiteral("جمع کل"); }
    // "شما ۵۰٬۰۰۰ تومان در این خرید سود می‌کنید.".
    static QString savings(Rial amount);
};

// The same texts for QML (CartTexts.title, CartTexts.itemCount(3), ...).
class CartTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CartTexts)
    QML_SINGLETON
#define CART_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return CartTexts::name(); } \
private:
    CART_TEXT(title)
    CART_TEXT(marketplaceName)
    CART_TEXT(emptyTitle)
    CART_TEXT(emptyMessage)
    CART_TEXT(emptyAction)
    CART_TEXT(checkoutCaption)
    CART_TEXT(checkoutButton)
    CART_TEXT(freeShippingReached)
    CART_TEXT(outOfStock)
    CART_TEXT(saveForLater)
    CART_TEXT(moveToCart)
    CART_TEXT(removeSaved)
    CART_TEXT(removeLine)
    CART_TEXT(couponFreeShipping)
    CART_TEXT(removeCoupon)
    CART_TEXT(couponHint)
    CART_TEXT(applyCoupon)
    CART_TEXT(couponSuccess)
    CART_TEXT(summaryTitle)
    CART_TEXT(promotionDiscountRow)
    CART_TEXT(couponDiscountRow)
    CART_TEXT(shippingRow)
    CART_TEXT(free)
    CART_TEXT(taxRow)
    CART_TEXT(walletRow)
    CART_TEXT(payableRow)
    CART_TEXT(totalRow)
#undef CART_TEXT
public:
    using QObject::QObject;
    // Counts are qint64 here and in CartTexts, so an int such as a group's lineCount widens
    // without loss.
    Q_INVOKABLE QString itemCount(qint64 count) const { return CartTexts::itemCount(count); }
    Q_INVOKABLE QString lineCount(qint64 count) const { return CartTexts::lineCount(count); }
    Q_INVOKABLE QString savedHeading(qint64 count) const { return CartTexts::savedHeading(count); }
    // The amount arrives as a QVariant and Rial::fromVariant makes the Rial from it; the C++ text
    // then does the formatting, so QML passes the amount and not a ready-made string.
    Q_INVOKABLE QString freeShippingRemaining(const QVariant &remaining) const
    {
        return CartTexts::freeShippingRemaining(Rial::fromVariant(remaining));
    }
    Q_INVOKABLE QString lowStock(qint64 available) const { return CartTexts::lowStock(available); }
    Q_INVOKABLE QString couponApplied(const QString &code) const { return CartTexts::couponApplied(code); }
    Q_INVOKABLE QString couponDiscount(const QVariant &discount) const
    {
        return CartTexts::couponDiscount(Rial::fromVariant(discount));
    }
    Q_INVOKABLE QString goodsRow(qint64 count) const { return CartTexts::goodsRow(count); }
    // Neither this nor CartTexts::savings checks for zero, so the caller decides whether there is
    // a saving worth showing.
    Q_INVOKABLE QString savings(const QVariant &amount) const { return CartTexts::savings(Rial::fromVariant(amount)); }
};
