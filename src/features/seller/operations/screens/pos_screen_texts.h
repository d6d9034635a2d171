#pragma once
// Every user text of the point-of-sale screen, its steps and its result view, for the
// screens and the tests.
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct PosScreenTexts {
    static QString title() { return QStringLiteral("فروش حضوری"); }
    static QString restart() { return QStringLiteral("شروع دوباره"); }
    static QString stepCustomer() { return QStringLiteral("مشتری"); }
    static QString stepCart() { return QStringLiteral("سبد خرید"); }
    static QString stepCheckout() { return QStringLiteral("تحویل و پرداخت"); }
    static QString finalTotal() { return QStringLiteral("مبلغ نهایی"); }
    static QString nextCart() { return QStringLiteral("ادامه: سبد خرید"); }
    static QString nextCheckout() { return QStringLiteral("ادامه: تحویل و پرداخت"); }
    static QString place() { return QStringLiteral("ثبت سفارش"); }
    static QString chooseOrEnterCustomer() { return QStringLiteral("مشتری را انتخاب یا «مشتری جدید» را وارد کنید."); }
    static QString needItem() { return QStringLiteral("حداقل یک کالا به سبد اضافه کنید."); }
    static QString needCustomer() { return QStringLiteral("مشتری را انتخاب کنید."); }
    static QString needMethod() { return QStringLiteral("روش ارسال را انتخاب کنید."); }
    static QString needAddress() { return QStringLiteral("استان، شهر و نشانی تحویل را کامل کنید."); }
    static QString needPayment() { return QStringLiteral("روش پرداخت را انتخاب کنید."); }
    static QString codRefused() { return QStringLiteral("پرداخت در محل با این روش ارسال ممکن نیست."); }
    static QString retry() { return QStringLiteral("تلاش مجدد"); }
    static QString placedAwaiting() { return QStringLiteral("سفارش ثبت شد؛ منتظر پرداخت مشتری"); }
    static QString placed() { return QStringLiteral("سفارش ثبت شد"); }
    static QString orderNumber() { return QStringLiteral("شماره سفارش"); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString numberCopied() { return QStringLiteral("شماره سفارش کپی شد."); }
    static QString customer() { return QStringLiteral("مشتری"); }
    static QString amount() { return QStringLiteral("مبلغ"); }
    static QString status() { return QStringLiteral("وضعیت"); }
    static QString renew() { return QStringLiteral("لینک جدید"); }
    static QString renewing() { return QStringLiteral("در حال ساخت لینک…"); }
    static QString renewed() { return QStringLiteral("لینک جدید ساخته شد."); }
    static QString linkNote() { return QStringLiteral("لینک یک‌بار مصرف است و ۱۰ دقیقه اعتبار دارد. پیامک سفارش (در صورت فعال بودن اطلاع‌رسانی) برای مشتری ارسال می‌شود و او می‌تواند از حساب کاربری خود نیز پرداخت کند؛ لینک پرداخت را خودتان از طریق «اشتراک‌گذاری» بفرستید."); }
    static QString nextOrder() { return QStringLiteral("سفارش بعدی"); }
    static QString viewParcel() { return QStringLiteral("مشاهدهٔ مرسوله"); }
    static QString linkTitle() { return QStringLiteral("لینک پرداخت آنلاین"); }
    static QString copyLink() { return QStringLiteral("کپی لینک"); }
    static QString linkCopied() { return QStringLiteral("لینک پرداخت کپی شد."); }
    static QString share() { return QStringLiteral("اشتراک‌گذاری"); }
    static QString previousCustomer() { return QStringLiteral("مشتری قبلی"); }
    static QString newCustomer() { return QStringLiteral("مشتری جدید"); }
    static QString customerSearchHint() { return QStringLiteral("جستجوی نام یا موبایل…"); }
    static QString noCustomers() { return QStringLiteral("مشتری‌ای پیدا نشد؛ «مشتری جدید» را انتخاب کنید."); }
    static QString unknownInitial() { return QStringLiteral("؟"); }
    static QString noName() { return QStringLiteral("بدون نام"); }
    static QString nameLabel() { return QStringLiteral("نام و نام خانوادگی"); }
    static QString mobileLabel() { return QStringLiteral("شمارهٔ موبایل"); }
    static QString mobileHint() { return QStringLiteral("09123456789"); }
    static QString badMobile() { return QStringLiteral("شمارهٔ موبایل معتبر نیست."); }
    static QString continueLabel() { return QStringLiteral("ادامه"); }
    static QString accountNote() { return QStringLiteral("اگر این موبایل حساب کاربری نداشته باشد، با ثبت سفارش برایش حساب ساخته می‌شود."); }
    static QString variantSearchHint() { return QStringLiteral("نام، SKU یا بارکد کالا…"); }
    static QString scan() { return QStringLiteral("اسکن بارکد"); }
    static QString notForSale() { return QStringLiteral("غیرقابل فروش"); }
    static QString emptyCart() { return QStringLiteral("کالا را جستجو یا بارکد آن را اسکن کنید."); }
    static QString scanTitle() { return QStringLiteral("اسکن کالا"); }
    static QString scanHint() { return QStringLiteral("بارکد کالا را مقابل دوربین بگیرید."); }
    static QString whichOne() { return QStringLiteral("کدام کالا؟"); }
    static QString notSellable() { return QStringLiteral("این کالا قابل فروش نیست."); }
    static QString delivery() { return QStringLiteral("تحویل"); }
    static QString pickup() { return QStringLiteral("حضوری"); }
    static QString ship() { return QStringLiteral("ارسال"); }
    static QString storeMethod() { return QStringLiteral("روش فروشگاه"); }
    static QString noMethods() { return QStringLiteral("روش ارسالی برای فروش حضوری در دسترس نیست."); }
    static QString storeMethodsNote() { return QStringLiteral("روش ارسال فعالی ندارید؛ روش‌های فروشگاه نمایش داده شده‌اند."); }
    static QString deliveryAddress() { return QStringLiteral("آدرس تحویل"); }
    static QString manualDiscount() { return QStringLiteral("تخفیف دستی"); }
    static QString discountLabel() { return QStringLiteral("مبلغ تخفیف (تومان)"); }
    static QString discountHelp() { return QStringLiteral("روی کل سفارش و به هزینهٔ شما؛ قیمت کالاها قابل تغییر نیست."); }
    static QString payment() { return QStringLiteral("روش پرداخت"); }
    static QString linkPayNote() { return QStringLiteral("پس از ثبت، لینک پرداخت (۱۰ دقیقه اعتبار) را برای مشتری بفرستید. سفارش تا ۴۸ ساعت منتظر پرداخت می‌ماند."); }
    static QString notesSection() { return QStringLiteral("یادداشت و اطلاع‌رسانی"); }
    static QString customerNote() { return QStringLiteral("یادداشت برای مشتری (اختیاری)"); }
    static QString internalNote() { return QStringLiteral("یادداشت داخلی (فقط تیم فروشگاه)"); }
    static QString notify() { return QStringLiteral("اطلاع‌رسانی به مشتری"); }
    static QString notifySubtitle() { return QStringLiteral("پیامک / ایمیل ثبت سفارش برای مشتری ارسال شود."); }
    static QString newAddress() { return QStringLiteral("آدرس جدید"); }
    static QString addressFallback() { return QStringLiteral("آدرس"); }
    static QString province() { return QStringLiteral("استان"); }
    static QString city() { return QStringLiteral("شهر"); }
    static QString reloadProvinces() { return QStringLiteral("بارگذاری مجدد استان‌ها"); }
    static QString fullAddress() { return QStringLiteral("نشانی کامل"); }
    static QString receiver() { return QStringLiteral("نام گیرنده"); }
    static QString receiverMobile() { return QStringLiteral("موبایل گیرنده"); }
    static QString postal() { return QStringLiteral("کد پستی (اختیاری)"); }
    static QString saveAddress() { return QStringLiteral("ذخیره در آدرس‌های مشتری"); }
    static QString provinceFirst() { return QStringLiteral("ابتدا استان را انتخاب کنید."); }
    // The bottom bar's caption without a quote: "۳ کالا · تقریبی".
    static QString itemsApprox(qint64 count) { return Persian::formatInteger(count) + QStringLiteral(" کالا · تقریبی"); }
    static QString purchases(qint64 count) { return Persian::formatInteger(count) + QStringLiteral(" خرید"); }
    static QString stockPart(qint64 stock) { return QStringLiteral("موجودی ") + Persian::formatInteger(stock); }
    static QString cartHeading(qint64 lines) { return QStringLiteral("سبد (") + Persian::formatInteger(lines) + QStringLiteral(" قلم)"); }
    static QString scanMissing(const QString &code)
    {
        return QStringLiteral("کالایی با کد ") + Persian::toPersianDigits(code) + QStringLiteral(" پیدا نشد.");
    }
    static QString added(const QString &title) { return QStringLiteral("«") + title + QStringLiteral("» به سبد اضافه شد."); }
    static QString shareText(const QString &number, const QString &total, const QString &url)
    {
        return QStringLiteral("لینک پرداخت سفارش ") + Persian::toPersianDigits(number) + QStringLiteral(" (") + total
               + QStringLiteral("):\n") + url;
    }
    static QString shareSubject(const QString &number) { return QStringLiteral("پرداخت سفارش ") + number; }
};

class PosScreenTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosScreenTexts)
    QML_SINGLETON
#define POS_SCREEN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PosScreenTexts::name(); } \
private:
    POS_SCREEN_TEXT(title)
    POS_SCREEN_TEXT(restart)
    POS_SCREEN_TEXT(stepCustomer)
    POS_SCREEN_TEXT(stepCart)
    POS_SCREEN_TEXT(stepCheckout)
    POS_SCREEN_TEXT(finalTotal)
    POS_SCREEN_TEXT(nextCart)
    POS_SCREEN_TEXT(nextCheckout)
    POS_SCREEN_TEXT(place)
    POS_SCREEN_TEXT(chooseOrEnterCustomer)
    POS_SCREEN_TEXT(needItem)
    POS_SCREEN_TEXT(needCustomer)
    POS_SCREEN_TEXT(needMethod)
    POS_SCREEN_TEXT(needAddress)
    POS_SCREEN_TEXT(needPayment)
    POS_SCREEN_TEXT(codRefused)
    POS_SCREEN_TEXT(retry)
    POS_SCREEN_TEXT(placedAwaiting)
    POS_SCREEN_TEXT(placed)
    POS_SCREEN_TEXT(orderNumber)
    POS_SCREEN_TEXT(copy)
    POS_SCREEN_TEXT(numberCopied)
    POS_SCREEN_TEXT(customer)
    POS_SCREEN_TEXT(amount)
    POS_SCREEN_TEXT(status)
    POS_SCREEN_TEXT(renew)
    POS_SCREEN_TEXT(renewing)
    POS_SCREEN_TEXT(renewed)
    POS_SCREEN_TEXT(linkNote)
    POS_SCREEN_TEXT(nextOrder)
    POS_SCREEN_TEXT(viewParcel)
    POS_SCREEN_TEXT(linkTitle)
    POS_SCREEN_TEXT(copyLink)
    POS_SCREEN_TEXT(linkCopied)
    POS_SCREEN_TEXT(share)
    POS_SCREEN_TEXT(previousCustomer)
    POS_SCREEN_TEXT(newCustomer)
    POS_SCREEN_TEXT(customerSearchHint)
    POS_SCREEN_TEXT(noCustomers)
    POS_SCREEN_TEXT(unknownInitial)
    POS_SCREEN_TEXT(noName)
    POS_SCREEN_TEXT(nameLabel)
    POS_SCREEN_TEXT(mobileLabel)
    POS_SCREEN_TEXT(mobileHint)
    POS_SCREEN_TEXT(badMobile)
    POS_SCREEN_TEXT(continueLabel)
    POS_SCREEN_TEXT(accountNote)
    POS_SCREEN_TEXT(variantSearchHint)
    POS_SCREEN_TEXT(scan)
    POS_SCREEN_TEXT(notForSale)
    POS_SCREEN_TEXT(emptyCart)
    POS_SCREEN_TEXT(scanTitle)
    POS_SCREEN_TEXT(scanHint)
    POS_SCREEN_TEXT(whichOne)
    POS_SCREEN_TEXT(notSellable)
    POS_SCREEN_TEXT(delivery)
    POS_SCREEN_TEXT(pickup)
    POS_SCREEN_TEXT(ship)
    POS_SCREEN_TEXT(storeMethod)
    POS_SCREEN_TEXT(noMethods)
    POS_SCREEN_TEXT(storeMethodsNote)
    POS_SCREEN_TEXT(deliveryAddress)
    POS_SCREEN_TEXT(manualDiscount)
    POS_SCREEN_TEXT(discountLabel)
    POS_SCREEN_TEXT(discountHelp)
    POS_SCREEN_TEXT(payment)
    POS_SCREEN_TEXT(linkPayNote)
    POS_SCREEN_TEXT(notesSection)
    POS_SCREEN_TEXT(customerNote)
    POS_SCREEN_TEXT(internalNote)
    POS_SCREEN_TEXT(notify)
    POS_SCREEN_TEXT(notifySubtitle)
    POS_SCREEN_TEXT(newAddress)
    POS_SCREEN_TEXT(addressFallback)
    POS_SCREEN_TEXT(province)
    POS_SCREEN_TEXT(city)
    POS_SCREEN_TEXT(reloadProvinces)
    POS_SCREEN_TEXT(fullAddress)
    POS_SCREEN_TEXT(receiver)
    POS_SCREEN_TEXT(receiverMobile)
    POS_SCREEN_TEXT(postal)
    POS_SCREEN_TEXT(saveAddress)
    POS_SCREEN_TEXT(provinceFirst)
#undef POS_SCREEN_TEXT
public:
    using QObject::QObject;
    Q_INVOKABLE QString itemsApprox(qint64 count) const { return PosScreenTexts::itemsApprox(count); }
    Q_INVOKABLE QString purchases(qint64 count) const { return PosScreenTexts::purchases(count); }
    Q_INVOKABLE QString cartHeading(qint64 lines) const { return PosScreenTexts::cartHeading(lines); }
};
