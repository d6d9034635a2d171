/*
 * Holds the wording of the orders screens once and offers it twice: as static functions for C++
 * and as a QML singleton that forwards to them. Texts without arguments become constant properties
 * through the ORDER_TEXT macro, so a new one needs both a function in the struct and a macro line
 * before QML can see it. Texts that take a value are invokable methods instead. Constant
 * properties have no change signal, so these texts must stay the same while the program runs.
 */
#pragma once
// Every user text of the orders screens (list, detail, sections, actions and their
// sheets), in one place for the screens and the tests.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Has static functions only, so no object is needed. Many texts are fragments: a space at the
// start or end belongs to the text and marks the side on which a value is joined.
struct OrderTexts {
    // Orders list.
    static QString ordersTitle() { return QStringLiteral("سفارش‌های من"); }
    // [{value, label}] of the five status tabs, in order.
    static QVariantList tabs();
    static QString emptyTitle() { return QStringLiteral("سفارشی وجود ندارد"); }
    // Says that nothing has been bought at all, so it fits only the unfiltered list.
    static QString emptyAll() { return QStringLiteral("هنوز خریدی ثبت نکرده‌اید."); }
    // Speaks of the chosen status alone, so it stays true for a customer who has orders under
    // other tabs.
    static QString emptyStatus() { return QStringLiteral("در این وضعیت سفارشی ندارید."); }
    static QString startShopping() { return QStringLiteral("شروع خرید"); }
    // The space at the end separates the word from the order number that follows; order() is the
    // same word without it.
    static QString orderPrefix() { return QStringLiteral("سفارش "); }
    static QString transferDetails() { return QStringLiteral("اطلاعات واریز کارت‌به‌کارت"); }
    static QString payOrder() { return QStringLiteral("پرداخت سفارش"); }

    // Detail.
    static QString order() { return QStringLiteral("سفارش"); }
    // Used as the title of a parcel without a shop name, in its dispute label and as the subject
    // of the cancelled sentence. No space at the end, because cancelledText() adds its own.
    static QString parcel() { return QStringLiteral("مرسوله"); }
    // Stands in for a payment attempt's missing gateway name. The wording equals pay(), but the
    // role differs, so one can change without the other.
    static QString payment() { return QStringLiteral("پرداخت"); }
    static QString awaitingPayment() { return QStringLiteral("این سفارش در انتظار پرداخت است"); }
    // The amount is not part of the text; the caller formats it and adds it after the space.
    static QString payablePrefix() { return QStringLiteral("مبلغ قابل پرداخت: "); }
    // deadlineLine() does not switch to this text by itself: for a negative time it shows a
    // countdown at zero, so the screen has to choose.
    static QString deadlinePassed() { return QStringLiteral("مهلت پرداخت این سفارش به پایان رسیده است."); }
    // "مهلت پرداخت: ۳ روز و ۰۴:۰۵:۰۶" for a remaining time in milliseconds.
    static QString deadlineLine(qint64 remainingMs);
    static QString pay() { return QStringLiteral("پرداخت"); }
    static QString itemsSection() { return QStringLiteral("اقلام سفارش"); }
    static QString filesSection() { return QStringLiteral("فایل‌های دیجیتال"); }
    // The count goes in front. OrderMaps::detail() sends -1 for a file without a count, so that
    // value must be tested before the two are joined.
    static QString downloadsLeft() { return QStringLiteral(" دانلود باقی‌مانده"); }
    static QString addressSection() { return QStringLiteral("آدرس تحویل"); }
    // The address map already holds the postal code trimmed and in display digits, so it can
    // follow directly.
    static QString postalCodePrefix() { return QStringLiteral("کد پستی: "); }
    static QString gift() { return QStringLiteral("هدیه"); }
    // A whole sentence that can stand in when the gift has no message; the message is trimmed
    // beforehand, so one made only of blanks counts as empty too.
    static QString giftDefault() { return QStringLiteral("این سفارش به‌عنوان هدیه ارسال می‌شود."); }
    static QString note() { return QStringLiteral("یادداشت"); }
    static QString rateSeller() { return QStringLiteral("امتیاز به فروشنده"); }
    static QString invoice() { return QStringLiteral("فاکتور"); }
    static QString requestReturn() { return QStringLiteral("درخواست مرجوعی"); }
    static QString requestDispute() { return QStringLiteral("درخواست داوری"); }
    // "مرجوعی‌های این سفارش (۲)" and "داوری‌های این سفارش (۱)".
    static QString orderReturns(qint64 count);
    static QString orderDisputes(qint64 count);
    static QString cancelOrder() { return QStringLiteral("لغو سفارش"); }
    static QString cancelParcel() { return QStringLiteral("لغو مرسوله"); }
    static QString cancelOrderQuestion() { return QStringLiteral("سفارش لغو شود؟"); }
    static QString cancelOrderWarning() { return QStringLiteral("پس از لغو، امکان بازگرداندن سفارش وجود ندارد."); }
    static QString proceed() { return QStringLiteral("ادامه"); }
    static QString fileOpenFailed() { return QStringLiteral("باز کردن فایل ممکن نشد."); }
    // Title of the document page when openInvoice() is called with an empty parcel number.
    static QString orderInvoice() { return QStringLiteral("فاکتور سفارش"); }
    // Title of the same page when a parcel number is given.
    static QString parcelInvoice() { return QStringLiteral("فاکتور مرسوله"); }

    // Sections.
    static QString statusSection() { return QStringLiteral("وضعیت سفارش"); }
    static QString orderNumberPrefix() { return QStringLiteral("شماره سفارش: "); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString orderNumberCopied() { return QStringLiteral("شماره سفارش کپی شد."); }
    static QString placedPrefix() { return QStringLiteral("ثبت‌شده در "); }
    // Worded for the order-wide slot, which OrderMaps::detail() leaves empty as soon as one parcel
    // has its own.
    static QString slotPrefix() { return QStringLiteral("بازه تحویل: "); }
    static QString parcelNumberPrefix() { return QStringLiteral("شماره مرسوله: "); }
    static QString carrierPrefix() { return QStringLiteral("ارسال با "); }
    // Worded for the slot of a single parcel.
    static QString parcelSlotPrefix() { return QStringLiteral("زمان تحویل: "); }
    // Goes before the one-line pick-up text, which is empty when the parcel has no pick-up point,
    // so test that before showing the prefix. The phone is not in that line.
    static QString pickupPrefix() { return QStringLiteral("تحویل حضوری از: "); }
    static QString call() { return QStringLiteral("تماس"); }
    // Names the amount for this one parcel's courier; codRow() names the remaining amount to be
    // paid on delivery for the order. The order map carries a codDue at both levels.
    static QString codPrefix() { return QStringLiteral("پرداخت به پیک این مرسوله: "); }
    static QString shippedPrefix() { return QStringLiteral("ارسال: "); }
    static QString deliveredPrefix() { return QStringLiteral("تحویل: "); }
    // The tracking code arrives trimmed, and is empty when the parcel has none.
    static QString trackingPrefix() { return QStringLiteral("کد رهگیری: "); }
    static QString trackingCopied() { return QStringLiteral("کد رهگیری کپی شد."); }
    static QString track() { return QStringLiteral("رهگیری"); }
    static QString trackingFailed() { return QStringLiteral("باز کردن صفحه رهگیری ممکن نشد."); }
    static QString parcelReturn() { return QStringLiteral("مرجوعی"); }
    static QString parcelDispute() { return QStringLiteral("داوری"); }
    // The number of returned units goes in front, which is why the text begins with a space.
    static QString returnedSuffix() { return QStringLiteral(" عدد مرجوع شده"); }
    static QString summarySection() { return QStringLiteral("خلاصه پرداخت"); }
    static QString itemsTotal() { return QStringLiteral("جمع کالاها"); }
    static QString shipping() { return QStringLiteral("هزینه ارسال"); }
    static QString tax() { return QStringLiteral("مالیات"); }
    // "کد تخفیف (SALE10)"
    static QString couponRow(const QString &code);
    static QString walletPart() { return QStringLiteral("پرداخت از کیف پول"); }
    static QString grandTotal() { return QStringLiteral("مبلغ کل"); }
    // A figure apart from grandTotal(): the map carries the order's full total and the amount to
    // be paid as separate values, so the two rows can differ.
    static QString payableRow() { return QStringLiteral("قابل پرداخت"); }
    static QString codRow() { return QStringLiteral("مبلغ باقی‌مانده برای پرداخت در محل"); }
    static QString snappPayMethod() { return QStringLiteral("روش پرداخت: اسنپ‌پی (اقساطی)"); }
    static QString snappPayNote()
    {
        // Promises that refunds go back to the instalment credit, so it holds only for orders
        // whose isSnappPay flag is set.
        return QStringLiteral("اقساط این خرید را در اپلیکیشن اسنپ‌پی ببینید. در لغو یا مرجوعی، مبلغ به اعتبار اسنپ‌پی شما بازمی‌گردد.");
    }
    // A payment attempt may come without a reference, which then arrives as an empty text; the
    // prefix alone would say nothing.
    static QString referencePrefix() { return QStringLiteral("پیگیری: "); }

    // Sheets.
    static QString cancelButton() { return QStringLiteral("لغو"); }
    static QString explainReason() { return QStringLiteral("توضیح دلیل"); }
    // Has the same wording as requestDispute(), but as the heading of the sheet and not as the
    // action that opens it.
    static QString disputeTitle() { return QStringLiteral("درخواست داوری"); }
    static QString subject() { return QStringLiteral("موضوع"); }
    static QString describeProblem() { return QStringLiteral("شرح مشکل"); }
    static QString attachImage() { return QStringLiteral("پیوست تصویر"); }
    static QString submitRequest() { return QStringLiteral("ثبت درخواست"); }
    // The minimum of ten is written into the sentence, so it has to change together with the
    // length check that leads to it.
    static QString descriptionTooShort() { return QStringLiteral("توضیحات باید حداقل ۱۰ کاراکتر باشد."); }
    static QString disputeOpened() { return QStringLiteral("درخواست داوری ثبت شد."); }
    static QString seller() { return QStringLiteral("فروشنده"); }
    static QString yourComment() { return QStringLiteral("نظر شما (اختیاری)"); }
    static QString submitRating() { return QStringLiteral("ثبت امتیاز"); }
    static QString ratingSent() { return QStringLiteral("امتیاز شما ثبت شد."); }
    static QString chooseGateway() { return QStringLiteral("انتخاب درگاه پرداخت"); }
    // OrderPaymentRules::options() adds this straight after the gateway's name, so the space at
    // the start keeps the two apart.
    static QString installmentSuffix() { return QStringLiteral(" (اقساطی)"); }
    // Fits a rejected promise of OrderPayments.gateways(); an empty list resolves normally and is
    // a different case.
    static QString gatewaysFailed() { return QStringLiteral("فهرست درگاه‌های پرداخت دریافت نشد."); }
};

// The same texts for QML (OrderTexts.ordersTitle, OrderTexts.orderReturns(2), ...).
class OrderTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderTexts)
    QML_SINGLETON
#define ORDER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return OrderTexts::name(); } \
private:
    ORDER_TEXT(ordersTitle)
    ORDER_TEXT(emptyTitle)
    ORDER_TEXT(emptyAll)
    ORDER_TEXT(emptyStatus)
    ORDER_TEXT(startShopping)
    ORDER_TEXT(orderPrefix)
    ORDER_TEXT(transferDetails)
    ORDER_TEXT(payOrder)
    ORDER_TEXT(order)
    ORDER_TEXT(parcel)
    ORDER_TEXT(payment)
    ORDER_TEXT(awaitingPayment)
    ORDER_TEXT(payablePrefix)
    ORDER_TEXT(deadlinePassed)
    ORDER_TEXT(pay)
    ORDER_TEXT(itemsSection)
    ORDER_TEXT(filesSection)
    ORDER_TEXT(downloadsLeft)
    ORDER_TEXT(addressSection)
    ORDER_TEXT(postalCodePrefix)
    ORDER_TEXT(gift)
    ORDER_TEXT(giftDefault)
    ORDER_TEXT(note)
    ORDER_TEXT(rateSeller)
    ORDER_TEXT(invoice)
    ORDER_TEXT(requestReturn)
    ORDER_TEXT(requestDispute)
    ORDER_TEXT(cancelOrder)
    ORDER_TEXT(cancelParcel)
    ORDER_TEXT(cancelOrderQuestion)
    ORDER_TEXT(cancelOrderWarning)
    ORDER_TEXT(proceed)
    ORDER_TEXT(fileOpenFailed)
    ORDER_TEXT(orderInvoice)
    ORDER_TEXT(parcelInvoice)
    ORDER_TEXT(statusSection)
    ORDER_TEXT(orderNumberPrefix)
    ORDER_TEXT(copy)
    ORDER_TEXT(orderNumberCopied)
    ORDER_TEXT(placedPrefix)
    ORDER_TEXT(slotPrefix)
    ORDER_TEXT(parcelNumberPrefix)
    ORDER_TEXT(carrierPrefix)
    ORDER_TEXT(parcelSlotPrefix)
    ORDER_TEXT(pickupPrefix)
    ORDER_TEXT(call)
    ORDER_TEXT(codPrefix)
    ORDER_TEXT(shippedPrefix)
    ORDER_TEXT(deliveredPrefix)
    ORDER_TEXT(trackingPrefix)
    ORDER_TEXT(trackingCopied)
    ORDER_TEXT(track)
    ORDER_TEXT(trackingFailed)
    ORDER_TEXT(parcelReturn)
    ORDER_TEXT(parcelDispute)
    ORDER_TEXT(returnedSuffix)
    ORDER_TEXT(summarySection)
    ORDER_TEXT(itemsTotal)
    ORDER_TEXT(shipping)
    ORDER_TEXT(tax)
    ORDER_TEXT(walletPart)
    ORDER_TEXT(grandTotal)
    ORDER_TEXT(payableRow)
    ORDER_TEXT(codRow)
    ORDER_TEXT(snappPayMethod)
    ORDER_TEXT(snappPayNote)
    ORDER_TEXT(referencePrefix)
    ORDER_TEXT(cancelButton)
    ORDER_TEXT(explainReason)
    ORDER_TEXT(disputeTitle)
    ORDER_TEXT(subject)
    ORDER_TEXT(describeProblem)
    ORDER_TEXT(attachImage)
    ORDER_TEXT(submitRequest)
    ORDER_TEXT(descriptionTooShort)
    ORDER_TEXT(disputeOpened)
    ORDER_TEXT(seller)
    ORDER_TEXT(yourComment)
    ORDER_TEXT(submitRating)
    ORDER_TEXT(ratingSent)
    ORDER_TEXT(chooseGateway)
    ORDER_TEXT(installmentSuffix)
    ORDER_TEXT(gatewaysFailed)
#undef ORDER_TEXT
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
public:
    using QObject::QObject;
    // Written out by hand because the macro handles only texts of type QString.
    QVariantList tabs() const { return OrderTexts::tabs(); }
    // Takes a double because JavaScript numbers are doubles and a difference of two times arrives
    // as one. The conversion cuts off the fraction: 1500.7 becomes 1500 ms.
    Q_INVOKABLE QString deadlineLine(double remainingMs) const { return OrderTexts::deadlineLine(qint64(remainingMs)); }
    // Needs an argument, so it cannot be a property; QML calls it as a method with the count from
    // the order map.
    Q_INVOKABLE QString orderReturns(qint64 count) const { return OrderTexts::orderReturns(count); }
    Q_INVOKABLE QString orderDisputes(qint64 count) const { return OrderTexts::orderDisputes(count); }
    // The order map leaves the coupon code undefined when there is no coupon, so call this only
    // with a code at hand.
    Q_INVOKABLE QString couponRow(const QString &code) const { return OrderTexts::couponRow(code); }
};
