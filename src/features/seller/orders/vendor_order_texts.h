#pragma once
// Every user text of the shop's orders: the orders tab, the order page with its
// cards and actions, the ship and reject sheets and the code scanner, in one place
// for the screens and the tests.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct VendorOrderTexts {
    // Orders tab.
    static QString searchHint() { return QStringLiteral("جستجوی شماره مرسوله، سفارش یا مشتری…"); }
    static QString lateFilter() { return QStringLiteral("با تأخیر"); }
    static QString lateFilterTip() { return QStringLiteral("مرسوله‌هایی که ارسالشان با خود شماست و از مهلت گذشته‌اند"); }
    static QString emptyTitle() { return QStringLiteral("سفارشی در این بخش نیست"); }
    static QString emptyNew() { return QStringLiteral("سفارش‌های جدید پس از پرداخت مشتری اینجا نمایش داده می‌شوند."); }
    static QString parcelPrefix() { return QStringLiteral("مرسوله "); }
    static QString orderPrefix() { return QStringLiteral("سفارش "); }
    static QString late() { return QStringLiteral("تأخیر"); }
    static QString piecesSuffix() { return QStringLiteral(" قلم"); }
    static QString codPrefix() { return QStringLiteral("در محل: "); }
    static QString yourSharePrefix() { return QStringLiteral("سهم شما "); }

    // Deadlines.
    static QString acceptDeadline() { return QStringLiteral("مهلت پذیرش"); }
    static QString shipDeadline() { return QStringLiteral("مهلت ارسال"); }
    static QString deadlinePassed() { return QStringLiteral("مهلت گذشته"); }
    static QString daysAnd() { return QStringLiteral(" روز و "); }
    static QString hoursWord() { return QStringLiteral(" ساعت"); }

    // Status card.
    static QString lateChip() { return QStringLiteral("با تأخیر"); }
    static QString unpaid() { return QStringLiteral("پرداخت نشده"); }
    static QString archivedAtPrefix() { return QStringLiteral("بایگانی شده در "); }
    static QString archivedNoTime() { return QStringLiteral("این مرسوله بایگانی شده است."); }
    static QString placedAt() { return QStringLiteral("ثبت سفارش"); }
    static QString acceptedAt() { return QStringLiteral("پذیرش"); }
    static QString shippedAt() { return QStringLiteral("ارسال"); }
    static QString deliveredAt() { return QStringLiteral("تحویل"); }
    static QString cancelledAt() { return QStringLiteral("لغو"); }
    static QString cancelReason() { return QStringLiteral("دلیل لغو"); }
    static QString timeSlot() { return QStringLiteral("بازه تحویل"); }
    static QString platformFulfils() { return QStringLiteral("ارسال این مرسوله از انبار پلتفرم انجام می‌شود."); }

    // Cash on delivery.
    static QString codTitle() { return QStringLiteral("پرداخت در محل، قابل دریافت از مشتری"); }
    static QString codCourier()
    {
        return QStringLiteral("این مبلغ را پیک شما دریافت می‌کند و نزد شما می‌ماند؛ سهم فروشگاه (کمیسیون، مالیات و …) "
                              "پس از تحویل از کیف پول فروشگاه شما کسر می‌شود.");
    }

    // Items card.
    static QString itemsTitle() { return QStringLiteral("اقلام مرسوله"); }
    static QString skuPrefix() { return QStringLiteral("کد "); }
    static QString lineTotalPrefix() { return QStringLiteral("جمع "); }
    static QString lineCommissionPrefix() { return QStringLiteral("کارمزد "); }
    static QString itemsTotal() { return QStringLiteral("جمع کالاها"); }
    static QString discount() { return QStringLiteral("تخفیف"); }
    static QString shippingCost() { return QStringLiteral("هزینه ارسال"); }
    static QString commission() { return QStringLiteral("کارمزد پلتفرم"); }
    static QString refunded() { return QStringLiteral("بازگشت وجه"); }
    static QString sellerShare() { return QStringLiteral("سهم فروشنده"); }

    // Customer card.
    static QString customerTitle() { return QStringLiteral("مشتری و آدرس"); }
    static QString customerUnavailable() { return QStringLiteral("اطلاعات مشتری در دسترس نیست."); }
    static QString customerAfterPayment() { return QStringLiteral("اطلاعات مشتری پس از پرداخت سفارش نمایش داده می‌شود."); }
    static QString receiver() { return QStringLiteral("گیرنده"); }
    static QString mobile() { return QStringLiteral("موبایل"); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString call() { return QStringLiteral("تماس"); }
    static QString mobileCopied() { return QStringLiteral("شماره کپی شد."); }
    static QString callFailed() { return QStringLiteral("برقراری تماس ممکن نشد."); }
    static QString digitalOrder() { return QStringLiteral("سفارش دیجیتال — نیازی به ارسال فیزیکی نیست."); }
    static QString address() { return QStringLiteral("آدرس"); }
    static QString copyAddress() { return QStringLiteral("کپی آدرس"); }
    static QString addressCopied() { return QStringLiteral("آدرس کپی شد."); }
    static QString postalCode() { return QStringLiteral("کد پستی"); }
    static QString customerNotePrefix() { return QStringLiteral("یادداشت مشتری: "); }
    static QString plaquePrefix() { return QStringLiteral("پلاک "); }
    static QString unitPrefix() { return QStringLiteral("واحد "); }

    // Shipping card.
    static QString shippingTitle() { return QStringLiteral("ارسال"); }
    static QString shippingMethod() { return QStringLiteral("روش ارسال"); }
    static QString carrier() { return QStringLiteral("شرکت حمل"); }
    static QString trackingCode() { return QStringLiteral("کد رهگیری"); }
    static QString trackingCopied() { return QStringLiteral("کد رهگیری کپی شد."); }
    static QString trackingPage() { return QStringLiteral("صفحه رهگیری مرسوله"); }

    // Order page and actions.
    static QString more() { return QStringLiteral("بیشتر"); }
    static QString packingSlip() { return QStringLiteral("برگهٔ بسته‌بندی"); }
    static QString invoice() { return QStringLiteral("فاکتور فروش"); }
    static QString archive() { return QStringLiteral("بایگانی"); }
    static QString unarchive() { return QStringLiteral("بازگردانی از بایگانی"); }
    static QString reject() { return QStringLiteral("رد"); }
    static QString accept() { return QStringLiteral("پذیرش"); }
    static QString ship() { return QStringLiteral("ارسال"); }
    static QString deliver() { return QStringLiteral("تحویل شد"); }
    static QString acceptTitle() { return QStringLiteral("پذیرش سفارش"); }
    static QString acceptMessage() { return QStringLiteral("با پذیرش، مهلت آماده‌سازی و ارسال شروع می‌شود."); }
    static QString acceptConfirm() { return QStringLiteral("می‌پذیرم"); }
    static QString deliverTitle() { return QStringLiteral("تحویل شد؟"); }
    static QString deliverMessage() { return QStringLiteral("مرسوله به دست مشتری رسیده است."); }
    static QString deliverConfirm() { return QStringLiteral("تحویل شد"); }
    static QString archiveTitle() { return QStringLiteral("بایگانی مرسوله"); }
    static QString archiveMessage()
    {
        return QStringLiteral("این مرسوله از فهرست‌های فروشگاه شما پنهان و به تب «بایگانی» منتقل می‌شود. برای مشتری، "
                              "مدیر سایت و گزارش‌ها تغییری ایجاد نمی‌شود و هر وقت بخواهید می‌توانید آن را بازگردانید.");
    }
    static QString archiveConfirm() { return QStringLiteral("بایگانی شود"); }
    static QString accepted() { return QStringLiteral("سفارش پذیرفته شد."); }
    static QString rejected() { return QStringLiteral("سفارش رد شد."); }
    static QString shipped() { return QStringLiteral("ارسال مرسوله ثبت شد."); }
    static QString delivered() { return QStringLiteral("تحویل مرسوله ثبت شد."); }
    static QString archived() { return QStringLiteral("مرسوله بایگانی شد."); }
    static QString unarchived() { return QStringLiteral("مرسوله از بایگانی بازگردانده شد."); }

    // Ship sheet.
    static QString shipSheetTitle() { return QStringLiteral("ثبت ارسال مرسوله"); }
    static QString carrierPost() { return QStringLiteral("پست"); }
    static QString carrierTipax() { return QStringLiteral("تیپاکس"); }
    static QString carrierCourier() { return QStringLiteral("پیک فروشگاه"); }
    static QString carrierOther() { return QStringLiteral("سایر"); }
    static QString trackingCodeOptional() { return QStringLiteral("کد رهگیری (اختیاری)"); }
    static QString scanBarcode() { return QStringLiteral("اسکن بارکد"); }
    static QString trackingLink() { return QStringLiteral("لینک رهگیری (اختیاری)"); }
    static QString noteForCustomer() { return QStringLiteral("یادداشت برای مشتری (اختیاری)"); }
    static QString shipNotice()
    {
        return QStringLiteral("پس از ثبت ارسال، مشتری از طریق پیامک و اعلان مطلع می‌شود و مهلت ارسال شما بسته می‌شود.");
    }
    static QString submitShipment() { return QStringLiteral("ثبت ارسال"); }
    static QString trackingRequired() { return QStringLiteral("کد رهگیری برای این شرکت حمل الزامی است."); }
    static QString linkScheme() { return QStringLiteral("لینک رهگیری باید با http یا https شروع شود."); }
    static QString scanTrackingTitle() { return QStringLiteral("اسکن کد رهگیری"); }
    static QString scanTrackingHint() { return QStringLiteral("بارکد رسید پستی را اسکن کنید."); }

    // Reject sheet.
    static QString rejectSheetTitle() { return QStringLiteral("رد سفارش"); }
    static QString rejectNotice()
    {
        return QStringLiteral("با رد سفارش، مبلغ به مشتری بازگردانده می‌شود و در کارنامه شما به عنوان لغو توسط فروشنده "
                              "ثبت می‌شود.");
    }
    static QString rejectNote() { return QStringLiteral("توضیح برای مشتری (اختیاری)"); }
    static QString rejectSubmit() { return QStringLiteral("رد سفارش"); }
    static QString otherNeedsNote() { return QStringLiteral("برای «دلیل دیگر» توضیح بنویسید."); }

    // Scanner.
    static QString scannerTitle() { return QStringLiteral("اسکن بارکد"); }
    static QString scannerHint() { return QStringLiteral("بارکد را داخل کادر قرار دهید."); }
    static QString torch() { return QStringLiteral("چراغ قوه"); }
    static QString switchCamera() { return QStringLiteral("تعویض دوربین"); }
    static QString close() { return QStringLiteral("بستن"); }
    static QString cameraFailed()
    {
        return QStringLiteral("دسترسی به دوربین ممکن نشد. لطفاً مجوز دوربین را در تنظیمات فعال کنید.");
    }
    static QString typeCode() { return QStringLiteral("کد را وارد کنید"); }
    static QString typeCodeHint() { return QStringLiteral("اگر دوربین در دسترس نیست، کد زیر بارکد را بنویسید."); }
    static QString useCode() { return QStringLiteral("ثبت کد"); }

    // {key, label} of the seven status tabs, in order.
    static QVariantList tabs();
    // {key, label} of the reject reasons, in order.
    static QVariantList rejectReasons();
};

class VendorOrderTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VendorOrderTexts)
    QML_SINGLETON
#define ORDER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return VendorOrderTexts::name(); } \
private:
    ORDER_TEXT(searchHint)
    ORDER_TEXT(lateFilter)
    ORDER_TEXT(lateFilterTip)
    ORDER_TEXT(emptyTitle)
    ORDER_TEXT(emptyNew)
    ORDER_TEXT(parcelPrefix)
    ORDER_TEXT(orderPrefix)
    ORDER_TEXT(late)
    ORDER_TEXT(yourSharePrefix)
    ORDER_TEXT(lateChip)
    ORDER_TEXT(unpaid)
    ORDER_TEXT(platformFulfils)
    ORDER_TEXT(codTitle)
    ORDER_TEXT(codCourier)
    ORDER_TEXT(itemsTitle)
    ORDER_TEXT(customerTitle)
    ORDER_TEXT(customerUnavailable)
    ORDER_TEXT(customerAfterPayment)
    ORDER_TEXT(receiver)
    ORDER_TEXT(mobile)
    ORDER_TEXT(copy)
    ORDER_TEXT(call)
    ORDER_TEXT(mobileCopied)
    ORDER_TEXT(callFailed)
    ORDER_TEXT(digitalOrder)
    ORDER_TEXT(address)
    ORDER_TEXT(copyAddress)
    ORDER_TEXT(addressCopied)
    ORDER_TEXT(postalCode)
    ORDER_TEXT(customerNotePrefix)
    ORDER_TEXT(shippingTitle)
    ORDER_TEXT(shippingMethod)
    ORDER_TEXT(carrier)
    ORDER_TEXT(trackingCode)
    ORDER_TEXT(trackingCopied)
    ORDER_TEXT(trackingPage)
    ORDER_TEXT(more)
    ORDER_TEXT(packingSlip)
    ORDER_TEXT(invoice)
    ORDER_TEXT(archive)
    ORDER_TEXT(unarchive)
    ORDER_TEXT(reject)
    ORDER_TEXT(accept)
    ORDER_TEXT(ship)
    ORDER_TEXT(deliver)
    ORDER_TEXT(acceptTitle)
    ORDER_TEXT(acceptMessage)
    ORDER_TEXT(acceptConfirm)
    ORDER_TEXT(deliverTitle)
    ORDER_TEXT(deliverMessage)
    ORDER_TEXT(deliverConfirm)
    ORDER_TEXT(archiveTitle)
    ORDER_TEXT(archiveMessage)
    ORDER_TEXT(archiveConfirm)
    ORDER_TEXT(accepted)
    ORDER_TEXT(rejected)
    ORDER_TEXT(shipped)
    ORDER_TEXT(delivered)
    ORDER_TEXT(archived)
    ORDER_TEXT(unarchived)
    ORDER_TEXT(shipSheetTitle)
    ORDER_TEXT(trackingCodeOptional)
    ORDER_TEXT(scanBarcode)
    ORDER_TEXT(trackingLink)
    ORDER_TEXT(noteForCustomer)
    ORDER_TEXT(shipNotice)
    ORDER_TEXT(submitShipment)
    ORDER_TEXT(scanTrackingTitle)
    ORDER_TEXT(scanTrackingHint)
    ORDER_TEXT(rejectSheetTitle)
    ORDER_TEXT(rejectNotice)
    ORDER_TEXT(rejectNote)
    ORDER_TEXT(rejectSubmit)
    ORDER_TEXT(otherNeedsNote)
    ORDER_TEXT(scannerTitle)
    ORDER_TEXT(scannerHint)
    ORDER_TEXT(torch)
    ORDER_TEXT(switchCamera)
    ORDER_TEXT(close)
    ORDER_TEXT(cameraFailed)
    ORDER_TEXT(typeCode)
    ORDER_TEXT(typeCodeHint)
    ORDER_TEXT(useCode)
#undef ORDER_TEXT
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList rejectReasons READ rejectReasons CONSTANT)
public:
    using QObject::QObject;
    QVariantList tabs() const { return VendorOrderTexts::tabs(); }
    QVariantList rejectReasons() const { return VendorOrderTexts::rejectReasons(); }
};
