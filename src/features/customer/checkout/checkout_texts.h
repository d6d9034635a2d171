/*
 * Supplies the Persian checkout wording through two layers. The CheckoutTexts struct holds the
 * words as static functions, fixed ones inline and composed ones declared here for the source
 * file. The QML singleton forwards to it, with constant properties for texts without arguments and
 * invokable methods for those with arguments, so both layers give the same words. A new fixed text
 * needs a function in the struct and a CHECKOUT_TEXT line; one with arguments needs a forwarding
 * method instead.
 */
#pragma once
#include "core/utils/rial.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Every user text of the checkout, the payment result and the order success page, in
// one place for the screens and the tests.
struct CheckoutTexts {
    static QString title() { return QStringLiteral("تسویه حساب"); }
    static QString emptyTitle() { return QStringLiteral("سبدی برای تسویه وجود ندارد"); }
    static QString backToShop() { return QStringLiteral("بازگشت به فروشگاه"); }
    // "اقلام سفارش (۳)".
    static QString itemsTitle(qint64 count);
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString summaryTitle() { return QStringLiteral("خلاصه سفارش"); }
    static QString payableCaption() { return QStringLiteral("قابل پرداخت"); }
    // Reads the same as successPageTitle() but is kept apart, so the button and the page heading
    // can be reworded separately.
    static QString placeOrder() { return QStringLiteral("ثبت سفارش"); }
    // Differs from placeOrder() in announcing a payment, so it suits only an order that goes on to
    // pay.
    static QString placeAndPay() { return QStringLiteral("ثبت و پرداخت"); }
    // The order already exists at this point, so the text sends the customer to the order page to
    // pay rather than back to placing it again.
    static QString payLinkMissing()
    {
        return QStringLiteral("سفارش ثبت شد، اما پرداخت آن آغاز نشد. از صفحهٔ سفارش دوباره پرداخت کنید.");
    }

    // Address and shipping.
    static QString addressTitle() { return QStringLiteral("آدرس تحویل"); }
    // Speaks of having no saved address at all; pickAddress() is the wording for choosing one.
    static QString noAddress() { return QStringLiteral("هنوز آدرسی ثبت نکرده‌اید."); }
    static QString addAddress() { return QStringLiteral("افزودن آدرس جدید"); }
    static QString change() { return QStringLiteral("تغییر"); }
    static QString pickAddress() { return QStringLiteral("انتخاب آدرس"); }
    static QString locationSaved() { return QStringLiteral("موقعیت آدرس ثبت شد."); }
    static QString locationRemoved() { return QStringLiteral("موقعیت آدرس حذف شد."); }
    static QString shippingTitle() { return QStringLiteral("روش ارسال"); }
    // Asks for an address before any shipping method is chosen, whereas noMethods() is about an
    // address that is already known.
    static QString addressFirst() { return QStringLiteral("ابتدا آدرس تحویل را انتخاب کنید."); }
    static QString noMethods() { return QStringLiteral("برای این آدرس روش ارسالی در دسترس نیست."); }
    // "برای X، Y روش ارسال را انتخاب کنید.".
    static QString missingMethods(const QString &labels);
    // "(۲ کالا)".
    static QString groupItems(qint64 count);
    // "تحویل ۲ تا ۴ روز کاری · توضیح".
    static QString methodLine(const QString &eta, const QString &description);
    // From the lower and upper bound of working days (0: unknown).
    static QString eta(const QVariant &minDays, const QVariant &maxDays);
    // The place is passed through the Persian digit conversion, so numbers in it match the rest of
    // the screen.
    static QString pickupAt(const QString &place);
    static QString free() { return QStringLiteral("رایگان"); }
    // Names no parcel, unlike slotTitle(), which puts the parcel's label in the heading.
    static QString slotTitleSingle() { return QStringLiteral("زمان تحویل"); }
    static QString slotTitle(const QString &label);
    // Says the capacity is used up; slotDisabled() is the wording for a slot that is off without
    // naming a reason.
    static QString slotFull() { return QStringLiteral("ظرفیت تکمیل"); }
    static QString slotDisabled() { return QStringLiteral("غیرفعال"); }
    static QString pickSlot() { return QStringLiteral("یک بازه را انتخاب کنید."); }

    // Payment and options.
    static QString paymentTitle() { return QStringLiteral("روش پرداخت"); }
    static QString useWallet() { return QStringLiteral("استفاده از موجودی کیف پول"); }
    // Both parameters are Rial, so swapped arguments would compile and show the wrong balance: the
    // full balance comes first, then the part usable for this order.
    static QString walletSubtitle(Rial balance, Rial usable);
    static QString installmentBadge() { return QStringLiteral("اقساطی"); }
    // Gives the amount as the reason, so it fits only an option ruled out by the amount.
    // noGateways() covers having no active gateway at all.
    static QString unavailable() { return QStringLiteral("برای این مبلغ در دسترس نیست."); }
    static QString noGateways() { return QStringLiteral("درگاه پرداختی فعال نیست."); }
    // Tells the customer to pay each parcel's courier separately, so the count is of parcels, not
    // of items.
    static QString codParcels(qint64 parcels);
    static QString optionsTitle() { return QStringLiteral("گزینه‌های سفارش"); }
    static QString isGift() { return QStringLiteral("این سفارش هدیه است"); }
    // The label calls the message optional, in line with PlaceRequest::toJson(), which leaves out
    // an empty one and drops the message altogether when the order is not a gift.
    static QString giftMessage() { return QStringLiteral("پیام هدیه (اختیاری)"); }
    static QString wantsInvoice() { return QStringLiteral("فاکتور رسمی می‌خواهم"); }
    // Label for a legal entity; personal() is the one for a natural person. InvoiceInput starts
    // with the type "personal".
    static QString company() { return QStringLiteral("حقوقی"); }
    static QString personal() { return QStringLiteral("حقیقی"); }
    // The name label changes with the kind of buyer, but InvoiceInput has a single name field for
    // both this and personName().
    static QString companyName() { return QStringLiteral("نام شرکت"); }
    static QString personName() { return QStringLiteral("نام و نام خانوادگی"); }
    // A company's identifier has another name than a person's national code, hence two labels.
    // InvoiceInput has no separate field for a company identifier.
    static QString companyId() { return QStringLiteral("شناسه ملی"); }
    static QString nationalCode() { return QStringLiteral("کد ملی"); }
    // InvoiceInput::toJson() sends this value only when it is filled in.
    static QString economicCode() { return QStringLiteral("کد اقتصادی"); }
    static QString phone() { return QStringLiteral("تلفن"); }
    static QString invoiceAddress() { return QStringLiteral("نشانی روی فاکتور"); }
    // Marked optional to match the order body, where an empty note is left out.
    static QString note() { return QStringLiteral("یادداشت سفارش (اختیاری)"); }
    // First of three pieces of one sentence, to be shown in the order termsBefore(), termsLink(),
    // termsAfter(). The space at the end is part of the sentence; trimming it would join this word
    // to the link.
    static QString termsBefore() { return QStringLiteral("با "); }
    static QString termsLink() { return QStringLiteral("قوانین و مقررات"); }
    // Closes the sentence, and its leading space separates it from the link text.
    static QString termsAfter() { return QStringLiteral(" کلوارو موافقم."); }

    // Payment result.
    static QString resultTitle() { return QStringLiteral("نتیجه پرداخت"); }
    static QString pendingTitle() { return QStringLiteral("در انتظار نتیجه پرداخت"); }
    // Two bool parameters in a row: swapping them compiles but shows the wrong message, so keep
    // the installment flag first.
    static QString pendingText(bool installment, bool timedOut);
    static QString launchFailed() { return QStringLiteral("باز کردن صفحه بانک ممکن نشد."); }
    static QString checkAgain() { return QStringLiteral("بررسی دوباره"); }
    static QString checkStatus() { return QStringLiteral("بررسی وضعیت پرداخت"); }
    static QString myOrders() { return QStringLiteral("سفارش‌های من"); }
    static QString failedTitle() { return QStringLiteral("پرداخت ناموفق بود"); }
    // The bank wording mentions a refund period in case money was taken, while the installment
    // wording speaks of the customer's credit.
    static QString failedText(bool installment);
    // Points to the order page because paying again is done for the existing order.
    static QString payAgain() { return QStringLiteral("پرداخت مجدد از صفحه سفارش"); }
    static QString backToWallet() { return QStringLiteral("بازگشت به کیف پول"); }
    // The top-up flag comes first and takes precedence over the installment flag.
    static QString successTitle(bool walletTopup, bool installment);
    static QString reference(const QString &refId);
    // Tells the customer to follow later instalments in the provider's own app, so it belongs only
    // to an installment purchase.
    static QString installmentNote() { return QStringLiteral("خرید اقساطی شما ثبت شد؛ اقساط بعدی را در اپلیکیشن اسنپ‌پی ببینید."); }
    static QString wallet() { return QStringLiteral("کیف پول"); }
    static QString viewOrder() { return QStringLiteral("مشاهده سفارش"); }
    static QString paymentNotFound() { return QStringLiteral("این پرداخت پیدا نشد."); }

    // Order success and card to card.
    static QString successPageTitle() { return QStringLiteral("ثبت سفارش"); }
    static QString orderPlaced() { return QStringLiteral("سفارش شما ثبت شد"); }
    static QString thanks() { return QStringLiteral("از خرید شما سپاسگزاریم. جزئیات سفارش را می‌توانید در بخش سفارش‌ها پیگیری کنید."); }
    static QString orderNumber() { return QStringLiteral("شماره سفارش"); }
    static QString copy() { return QStringLiteral("کپی"); }
    // Each copy action has its own confirmation, so the message names what was copied;
    // cardCopied() and ibanCopied() do the same for their values.
    static QString orderNumberCopied() { return QStringLiteral("شماره سفارش کپی شد."); }
    static QString transferTitle() { return QStringLiteral("اطلاعات واریز کارت‌به‌کارت"); }
    static QString amount() { return QStringLiteral("مبلغ"); }
    static QString cardNumber() { return QStringLiteral("شماره کارت"); }
    static QString cardCopied() { return QStringLiteral("شماره کارت کپی شد."); }
    static QString iban() { return QStringLiteral("شماره شبا"); }
    static QString ibanCopied() { return QStringLiteral("شماره شبا کپی شد."); }
    // Reads "in the name of", so it works as a caption placed before the holder's name.
    static QString accountHolder() { return QStringLiteral("به نام"); }
    static QString bank() { return QStringLiteral("بانک"); }
    static QString deadline() { return QStringLiteral("مهلت واریز"); }
    // remaining() has no wording for a deadline that has passed; this text covers that case.
    static QString deadlinePassed() { return QStringLiteral("مهلت واریز به پایان رسیده است."); }
    // "زمان باقی‌مانده: ۱ روز و ۰۳:۰۰:۰۰".
    static QString remaining(qint64 seconds);
    static QString sendReceipt() { return QStringLiteral("ارسال رسید از طریق تیکت"); }
    static QString payOnlineInstead() { return QStringLiteral("پرداخت آنلاین به‌جای کارت‌به‌کارت"); }
};

// The same texts for QML (CheckoutTexts.title, CheckoutTexts.itemsTitle(3), ...).
class CheckoutTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckoutTexts)
    QML_SINGLETON
#define CHECKOUT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return CheckoutTexts::name(); } \
private:
    CHECKOUT_TEXT(title)
    CHECKOUT_TEXT(emptyTitle)
    CHECKOUT_TEXT(backToShop)
    CHECKOUT_TEXT(edit)
    CHECKOUT_TEXT(summaryTitle)
    CHECKOUT_TEXT(payableCaption)
    CHECKOUT_TEXT(placeOrder)
    CHECKOUT_TEXT(placeAndPay)
    CHECKOUT_TEXT(payLinkMissing)
    CHECKOUT_TEXT(addressTitle)
    CHECKOUT_TEXT(noAddress)
    CHECKOUT_TEXT(addAddress)
    CHECKOUT_TEXT(change)
    CHECKOUT_TEXT(pickAddress)
    CHECKOUT_TEXT(locationSaved)
    CHECKOUT_TEXT(locationRemoved)
    CHECKOUT_TEXT(shippingTitle)
    CHECKOUT_TEXT(addressFirst)
    CHECKOUT_TEXT(noMethods)
    CHECKOUT_TEXT(free)
    CHECKOUT_TEXT(slotTitleSingle)
    CHECKOUT_TEXT(slotFull)
    CHECKOUT_TEXT(slotDisabled)
    CHECKOUT_TEXT(pickSlot)
    CHECKOUT_TEXT(paymentTitle)
    CHECKOUT_TEXT(useWallet)
    CHECKOUT_TEXT(installmentBadge)
    CHECKOUT_TEXT(unavailable)
    CHECKOUT_TEXT(noGateways)
    CHECKOUT_TEXT(optionsTitle)
    CHECKOUT_TEXT(isGift)
    CHECKOUT_TEXT(giftMessage)
    CHECKOUT_TEXT(wantsInvoice)
    CHECKOUT_TEXT(company)
    CHECKOUT_TEXT(personal)
    CHECKOUT_TEXT(companyName)
    CHECKOUT_TEXT(personName)
    CHECKOUT_TEXT(companyId)
    CHECKOUT_TEXT(nationalCode)
    CHECKOUT_TEXT(economicCode)
    CHECKOUT_TEXT(phone)
    CHECKOUT_TEXT(invoiceAddress)
    CHECKOUT_TEXT(note)
    CHECKOUT_TEXT(termsBefore)
    CHECKOUT_TEXT(termsLink)
    CHECKOUT_TEXT(termsAfter)
    CHECKOUT_TEXT(resultTitle)
    CHECKOUT_TEXT(pendingTitle)
    CHECKOUT_TEXT(launchFailed)
    CHECKOUT_TEXT(checkAgain)
    CHECKOUT_TEXT(checkStatus)
    CHECKOUT_TEXT(myOrders)
    CHECKOUT_TEXT(failedTitle)
    CHECKOUT_TEXT(payAgain)
    CHECKOUT_TEXT(backToWallet)
    CHECKOUT_TEXT(installmentNote)
    CHECKOUT_TEXT(wallet)
    CHECKOUT_TEXT(viewOrder)
    CHECKOUT_TEXT(paymentNotFound)
    CHECKOUT_TEXT(successPageTitle)
    CHECKOUT_TEXT(orderPlaced)
    CHECKOUT_TEXT(thanks)
    CHECKOUT_TEXT(orderNumber)
    CHECKOUT_TEXT(copy)
    CHECKOUT_TEXT(orderNumberCopied)
    CHECKOUT_TEXT(transferTitle)
    CHECKOUT_TEXT(amount)
    CHECKOUT_TEXT(cardNumber)
    CHECKOUT_TEXT(cardCopied)
    CHECKOUT_TEXT(iban)
    CHECKOUT_TEXT(ibanCopied)
    CHECKOUT_TEXT(accountHolder)
    CHECKOUT_TEXT(bank)
    CHECKOUT_TEXT(deadline)
    CHECKOUT_TEXT(deadlinePassed)
    CHECKOUT_TEXT(sendReceipt)
    CHECKOUT_TEXT(payOnlineInstead)
#undef CHECKOUT_TEXT
public:
    using QObject::QObject;
    // Needs an argument and so cannot be a constant property. A QML binding that calls it is
    // evaluated again when the values it reads for the argument change.
    Q_INVOKABLE QString itemsTitle(qint64 count) const { return CheckoutTexts::itemsTitle(count); }
    // Takes one ready string, so the caller joins several labels, for example with "، ", before
    // the call.
    Q_INVOKABLE QString missingMethods(const QString &labels) const { return CheckoutTexts::missingMethods(labels); }
    Q_INVOKABLE QString groupItems(qint64 count) const { return CheckoutTexts::groupItems(count); }
    // The eta argument is finished text, not a number of days: the result of eta(2, 4) can be
    // passed straight in, and an empty result drops that part.
    Q_INVOKABLE QString methodLine(const QString &eta, const QString &description) const
    {
        return CheckoutTexts::methodLine(eta, description);
    }
    // QVariant lets QML pass undefined or null for an unknown bound; a qint64 parameter could not
    // tell that from a number.
    Q_INVOKABLE QString eta(const QVariant &minDays, const QVariant &maxDays) const { return CheckoutTexts::eta(minDays, maxDays); }
    Q_INVOKABLE QString pickupAt(const QString &place) const { return CheckoutTexts::pickupAt(place); }
    Q_INVOKABLE QString slotTitle(const QString &label) const { return CheckoutTexts::slotTitle(label); }
    // QML has no Rial, so both amounts arrive as variants and are converted before the shared
    // function formats them.
    Q_INVOKABLE QString walletSubtitle(const QVariant &balance, const QVariant &usable) const
    {
        return CheckoutTexts::walletSubtitle(Rial::fromVariant(balance), Rial::fromVariant(usable));
    }
    Q_INVOKABLE QString codParcels(qint64 parcels) const { return CheckoutTexts::codParcels(parcels); }
    // Same argument order as the struct's function: installment first, then timedOut.
    Q_INVOKABLE QString pendingText(bool installment, bool timedOut) const
    {
        return CheckoutTexts::pendingText(installment, timedOut);
    }
    Q_INVOKABLE QString failedText(bool installment) const { return CheckoutTexts::failedText(installment); }
    Q_INVOKABLE QString successTitle(bool walletTopup, bool installment) const
    {
        return CheckoutTexts::successTitle(walletTopup, installment);
    }
    // The reference stays a string, so leading zeros survive and no digit grouping is added.
    Q_INVOKABLE QString reference(const QString &refId) const { return CheckoutTexts::reference(refId); }
    // Takes a duration, not a point in time, so a live countdown has to call it again with a
    // smaller value. 90000 gives one day and ۰۱:۰۰:۰۰.
    Q_INVOKABLE QString remaining(qint64 seconds) const { return CheckoutTexts::remaining(seconds); }
};
