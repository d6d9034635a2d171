/*
 * Supplies the support texts as static functions and mirrors them for QML under the same name,
 * SupportTexts. C++ code calls the struct directly; QML reads a singleton whose members forward to
 * that struct, so each wording exists once. A fixed text becomes a constant property through the
 * SUPPORT_TEXT macro, while a text that takes arguments is forwarded as an invokable method. A new
 * fixed text therefore needs both its function in the struct and a SUPPORT_TEXT line in the
 * wrapper, or QML will not see it.
 */
#pragma once
// Every user text of the support screens (tickets, returns, disputes), in one place
// for the screens and the tests.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Has no state and only static functions, so no instance is needed. The fixed texts are
// QStringLiteral, whose data is laid down at compile time, so returning one copies no characters.
struct SupportTexts {
    // Tickets list.
    static QString ticketsTitle() { return QStringLiteral("پشتیبانی"); }
    static QString helpFirst() { return QStringLiteral("اول راهنما را ببینید؛ پاسخ بیشتر سؤال‌ها آنجاست."); }
    static QString ticketsEmptyTitle() { return QStringLiteral("تیکتی ثبت نکرده‌اید"); }
    static QString ticketsEmptyMessage() { return QStringLiteral("سؤال یا مشکلی دارید؟ با پشتیبانی در ارتباط باشید."); }
    static QString ticketsEmptyAction() { return QStringLiteral("ثبت تیکت"); }
    static QString newTicketButton() { return QStringLiteral("تیکت جدید"); }
    // The closing space is part of the prefix, so the seller's name is appended directly. Trimming
    // it would glue the two together.
    static QString sellerPrefix() { return QStringLiteral("فروشنده: "); }
    // Ends in a space but has no colon, unlike sellerPrefix: the order number reads on as part of
    // the phrase.
    static QString orderPrefix() { return QStringLiteral("سفارش "); }

    // New ticket.
    static QString newTicketTitle() { return QStringLiteral("تیکت جدید"); }
    static QString subjectLabel() { return QStringLiteral("موضوع"); }
    static QString departmentLabel() { return QStringLiteral("بخش"); }
    static QString priorityLabel() { return QStringLiteral("اولویت"); }
    // The word for "optional" in the title agrees with SupportForms::createTicket, which leaves
    // the order out when it is empty.
    static QString linkedOrderTitle() { return QStringLiteral("سفارش مرتبط (اختیاری)"); }
    static QString notChosen() { return QStringLiteral("انتخاب نشده"); }
    static QString messageLabel() { return QStringLiteral("متن پیام"); }
    static QString attachImage() { return QStringLiteral("پیوست تصویر"); }
    // Only the wording of an action; calling it sends nothing. The same goes for closeTicket,
    // reopenTicket, escalate and closeCase: the requests live elsewhere.
    static QString sendTicket() { return QStringLiteral("ارسال تیکت"); }
    static QString ticketCreated() { return QStringLiteral("تیکت شما ثبت شد."); }
    static QString pickOrderTitle() { return QStringLiteral("انتخاب سفارش"); }
    static QString noOrdersToPick() { return QStringLiteral("سفارشی برای انتخاب وجود ندارد."); }
    static QString backToShop() { return QStringLiteral("بازگشت به فروشگاه"); }
    static QString withoutOrder() { return QStringLiteral("بدون سفارش"); }
    static QString removeOrderLink() { return QStringLiteral("حذف سفارش مرتبط"); }

    // Ticket detail.
    static QString ticketTitlePrefix() { return QStringLiteral("تیکت "); }
    static QString closeTicket() { return QStringLiteral("بستن تیکت"); }
    static QString reopenTicket() { return QStringLiteral("بازکردن مجدد"); }
    // Meant to be followed by a name and not by a key: with priorityName("low") it gives "اولویت:
    // کم".
    static QString priorityPrefix() { return QStringLiteral("اولویت: "); }
    // The same word as ticketsTitle, kept as its own text so that either can be reworded without
    // touching the other.
    static QString support() { return QStringLiteral("پشتیبانی"); }
    static QString sellerAnswer() { return QStringLiteral("پاسخ فروشنده"); }
    static QString ticketClosedNote() { return QStringLiteral("این تیکت بسته شده است."); }
    // Starts with a space because it continues ticketClosedNote: joined, they form two sentences
    // on one line. Without the space the second would stick to the full stop of the first.
    static QString reopenHint() { return QStringLiteral(" برای ادامه گفتگو آن را دوباره باز کنید."); }
    static QString closeTicketQuestion() { return QStringLiteral("تیکت بسته شود؟"); }
    // Tells the user that closing can be undone, so it holds only as long as a closed ticket can
    // be opened again.
    static QString closeTicketMessage() { return QStringLiteral("در صورت نیاز می‌توانید بعداً آن را دوباره باز کنید."); }
    static QString close() { return QStringLiteral("بستن"); }
    static QString reopenQuestion() { return QStringLiteral("تیکت دوباره باز شود؟"); }
    static QString reopen() { return QStringLiteral("بازکردن"); }
    static QString ticketClosed() { return QStringLiteral("تیکت بسته شد."); }
    static QString ticketReopened() { return QStringLiteral("تیکت دوباره باز شد."); }
    static QString writeMessage() { return QStringLiteral("پیام خود را بنویسید…"); }

    // Returns.
    static QString returnsTitle() { return QStringLiteral("مرجوعی‌ها"); }
    static QString returnsEmptyTitle() { return QStringLiteral("درخواست مرجوعی ندارید"); }
    static QString returnsEmptyMessage() { return QStringLiteral("از صفحه سفارش تحویل‌شده می‌توانید درخواست مرجوعی ثبت کنید."); }
    static QString myOrders() { return QStringLiteral("سفارش‌های من"); }
    static QString returnFallbackTitle() { return QStringLiteral("درخواست مرجوعی"); }
    // A suffix, hence the leading space: the number goes before it, as in "۲ عدد".
    static QString pieces() { return QStringLiteral(" عدد"); }
    // The return's number follows directly after the closing space; ticketTitlePrefix and
    // disputeTitlePrefix are built the same way.
    static QString returnTitlePrefix() { return QStringLiteral("مرجوعی "); }
    // This and the next two prefixes bring their own colon and space, so a caller adds only the
    // value.
    static QString statusPrefix() { return QStringLiteral("وضعیت: "); }
    static QString reasonPrefix() { return QStringLiteral("دلیل: "); }
    static QString createdPrefix() { return QStringLiteral("ثبت: "); }
    static QString viewOrder() { return QStringLiteral("مشاهده سفارش"); }
    static QString escalate() { return QStringLiteral("ارجاع به پشتیبانی"); }
    static QString escalateExplain()
    {
        return QStringLiteral("اگر با پاسخ فروشنده موافق نیستید، درخواست را برای بررسی به پشتیبانی کلوارو ارجاع دهید.");
    }
    static QString notesLabel() { return QStringLiteral("توضیحات"); }
    static QString escalateButton() { return QStringLiteral("ارجاع"); }
    static QString escalated() { return QStringLiteral("درخواست به پشتیبانی ارجاع شد."); }

    // Return request form.
    static QString returnFormTitle() { return QStringLiteral("درخواست مرجوعی"); }
    static QString nothingReturnableTitle() { return QStringLiteral("کالای قابل مرجوع وجود ندارد"); }
    // "مهلت مرجوعی این سفارش (۷ روز) به پایان رسیده یا اقلام آن مرجوع شده‌اند."
    static QString nothingReturnableMessage(qint64 days);
    static QString backToOrder() { return QStringLiteral("بازگشت به سفارش"); }
    static QString chooseItem() { return QStringLiteral("انتخاب کالا"); }
    // "۲ عدد قابل مرجوع · ۱۲۰٬۰۰۰ تومان"
    static QString returnableLine(qint64 remaining, qint64 unitPriceRials);
    static QString quantity() { return QStringLiteral("تعداد"); }
    // The information box under the quantity.
    static QString refundInfo(qint64 maxRefundRials, const QString &destination, qint64 days);
    static QString returnReason() { return QStringLiteral("دلیل مرجوعی"); }
    static QString returnReasonHint() { return QStringLiteral("دلیل را از فهرست انتخاب کنید"); }
    // The limits in the label are written out by hand and repeat those of
    // SupportRules::checkReturn, 10 and 1000. Change them there, here and in the two messages
    // below together, or the form will announce one rule and apply another.
    static QString returnDescription() { return QStringLiteral("توضیحات (۱۰ تا ۱۰۰۰ کاراکتر)"); }
    // The 4 is part of the wording and not taken from a constant, so a different limit on photos
    // means editing this text too.
    static QString returnPhotos() { return QStringLiteral("تصویر کالا (حداکثر ۴)"); }
    static QString submitReturn() { return QStringLiteral("ثبت درخواست مرجوعی"); }
    static QString previousReturns() { return QStringLiteral("مشاهده مرجوعی‌های قبلی"); }
    // SupportRules::checkReturn puts this under "reason" when the reason is empty; the two
    // messages that follow go under "description".
    static QString chooseReason() { return QStringLiteral("دلیل مرجوعی را انتخاب کنید."); }
    // Shown for up to 9 characters after trimming, which includes an empty description.
    static QString descriptionTooShort() { return QStringLiteral("توضیحات باید حداقل ۱۰ کاراکتر باشد."); }
    // Shown from 1001 characters on; exactly 1000 is still accepted.
    static QString descriptionTooLong() { return QStringLiteral("توضیحات حداکثر ۱۰۰۰ کاراکتر است."); }
    static QString returnCreated() { return QStringLiteral("درخواست مرجوعی ثبت شد."); }

    // Disputes.
    static QString disputesTitle() { return QStringLiteral("داوری‌ها"); }
    static QString disputesEmptyTitle() { return QStringLiteral("درخواست داوری ندارید"); }
    static QString disputesEmptyMessage()
    {
        return QStringLiteral("اگر با فروشنده به توافق نرسیدید، از صفحه سفارش درخواست داوری ثبت کنید.");
    }
    static QString disputeFallbackTitle() { return QStringLiteral("داوری سفارش"); }
    static QString disputeTitlePrefix() { return QStringLiteral("داوری "); }
    static QString closeCase() { return QStringLiteral("بستن پرونده"); }
    // The parcel's own name or number is appended after the closing space.
    static QString parcelPrefix() { return QStringLiteral("مرسوله "); }
    static QString arbiterOrSeller() { return QStringLiteral("داور / فروشنده"); }
    static QString caseClosedNote() { return QStringLiteral("این پرونده بسته شده است."); }
    static QString closeCaseQuestion() { return QStringLiteral("پرونده داوری بسته شود؟"); }
    // Warns that no message can be sent after closing. Unlike closeTicketMessage it offers no way
    // back, and there is no text for reopening a dispute.
    static QString closeCaseMessage() { return QStringLiteral("پس از بستن، امکان ارسال پیام جدید وجود ندارد."); }
    static QString caseClosed() { return QStringLiteral("پرونده بسته شد."); }

    // "فوری", "کم" or "عادی".
    static QString priorityName(const QString &key);
    // [{value, label}] of the departments and the priorities.
    static QVariantList departments();
    // The "value" of an entry is the key that priorityName understands, and for these three keys
    // it returns the same word as the "label". A new priority needs a change in both, otherwise
    // its name falls back to the normal one.
    static QVariantList priorities();
};

// The same texts for QML (SupportTexts.ticketsTitle, SupportTexts.priorityName("high"), ...).
class SupportTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SupportTexts)
    QML_SINGLETON
#define SUPPORT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SupportTexts::name(); } \
private:
    SUPPORT_TEXT(ticketsTitle)
    SUPPORT_TEXT(helpFirst)
    SUPPORT_TEXT(ticketsEmptyTitle)
    SUPPORT_TEXT(ticketsEmptyMessage)
    SUPPORT_TEXT(ticketsEmptyAction)
    SUPPORT_TEXT(newTicketButton)
    SUPPORT_TEXT(sellerPrefix)
    SUPPORT_TEXT(orderPrefix)
    SUPPORT_TEXT(newTicketTitle)
    SUPPORT_TEXT(subjectLabel)
    SUPPORT_TEXT(departmentLabel)
    SUPPORT_TEXT(priorityLabel)
    SUPPORT_TEXT(linkedOrderTitle)
    SUPPORT_TEXT(notChosen)
    SUPPORT_TEXT(messageLabel)
    SUPPORT_TEXT(attachImage)
    SUPPORT_TEXT(sendTicket)
    SUPPORT_TEXT(ticketCreated)
    SUPPORT_TEXT(pickOrderTitle)
    SUPPORT_TEXT(noOrdersToPick)
    SUPPORT_TEXT(backToShop)
    SUPPORT_TEXT(withoutOrder)
    SUPPORT_TEXT(removeOrderLink)
    SUPPORT_TEXT(ticketTitlePrefix)
    SUPPORT_TEXT(closeTicket)
    SUPPORT_TEXT(reopenTicket)
    SUPPORT_TEXT(priorityPrefix)
    SUPPORT_TEXT(support)
    SUPPORT_TEXT(sellerAnswer)
    SUPPORT_TEXT(ticketClosedNote)
    SUPPORT_TEXT(reopenHint)
    SUPPORT_TEXT(closeTicketQuestion)
    SUPPORT_TEXT(closeTicketMessage)
    SUPPORT_TEXT(close)
    SUPPORT_TEXT(reopenQuestion)
    SUPPORT_TEXT(reopen)
    SUPPORT_TEXT(ticketClosed)
    SUPPORT_TEXT(ticketReopened)
    SUPPORT_TEXT(writeMessage)
    SUPPORT_TEXT(returnsTitle)
    SUPPORT_TEXT(returnsEmptyTitle)
    SUPPORT_TEXT(returnsEmptyMessage)
    SUPPORT_TEXT(myOrders)
    SUPPORT_TEXT(returnFallbackTitle)
    SUPPORT_TEXT(pieces)
    SUPPORT_TEXT(returnTitlePrefix)
    SUPPORT_TEXT(statusPrefix)
    SUPPORT_TEXT(reasonPrefix)
    SUPPORT_TEXT(createdPrefix)
    SUPPORT_TEXT(viewOrder)
    SUPPORT_TEXT(escalate)
    SUPPORT_TEXT(escalateExplain)
    SUPPORT_TEXT(notesLabel)
    SUPPORT_TEXT(escalateButton)
    SUPPORT_TEXT(escalated)
    SUPPORT_TEXT(returnFormTitle)
    SUPPORT_TEXT(nothingReturnableTitle)
    SUPPORT_TEXT(backToOrder)
    SUPPORT_TEXT(chooseItem)
    SUPPORT_TEXT(quantity)
    SUPPORT_TEXT(returnReason)
    SUPPORT_TEXT(returnReasonHint)
    SUPPORT_TEXT(returnDescription)
    SUPPORT_TEXT(returnPhotos)
    SUPPORT_TEXT(submitReturn)
    SUPPORT_TEXT(previousReturns)
    SUPPORT_TEXT(chooseReason)
    SUPPORT_TEXT(descriptionTooShort)
    SUPPORT_TEXT(descriptionTooLong)
    SUPPORT_TEXT(returnCreated)
    SUPPORT_TEXT(disputesTitle)
    SUPPORT_TEXT(disputesEmptyTitle)
    SUPPORT_TEXT(disputesEmptyMessage)
    SUPPORT_TEXT(disputeFallbackTitle)
    SUPPORT_TEXT(disputeTitlePrefix)
    SUPPORT_TEXT(closeCase)
    SUPPORT_TEXT(parcelPrefix)
    SUPPORT_TEXT(arbiterOrSeller)
    SUPPORT_TEXT(caseClosedNote)
    SUPPORT_TEXT(closeCaseQuestion)
    SUPPORT_TEXT(closeCaseMessage)
    SUPPORT_TEXT(caseClosed)
#undef SUPPORT_TEXT
    Q_PROPERTY(QVariantList departments READ departments CONSTANT)
    Q_PROPERTY(QVariantList priorities READ priorities CONSTANT)
public:
    using QObject::QObject;
    // Declared CONSTANT, so QML gets no change signal and bindings do not update: the list must
    // stay the same while the program runs. Each read builds a new list, so a change made to a
    // copy does not reach the next reader.
    QVariantList departments() const { return SupportTexts::departments(); }
    QVariantList priorities() const { return SupportTexts::priorities(); }
    // A method and not a property because it takes an argument; the three below are invokable for
    // the same reason. The SUPPORT_TEXT macro fits only functions without parameters.
    Q_INVOKABLE QString priorityName(const QString &key) const { return SupportTexts::priorityName(key); }
    Q_INVOKABLE QString nothingReturnableMessage(qint64 days) const { return SupportTexts::nothingReturnableMessage(days); }
    // QML passes the price in rials as it is; the division by ten happens in the struct's
    // function. Dividing in QML as well would show a tenth of the price: returnableLine(2,
    // 1200000) already reads "۲ عدد قابل مرجوع · ۱۲۰٬۰۰۰ تومان".
    Q_INVOKABLE QString returnableLine(qint64 remaining, qint64 unitPriceRials) const
    {
        return SupportTexts::returnableLine(remaining, unitPriceRials);
    }
    // The amount is in rials here too, and Rial::formatToman brings the unit's formatting with it,
    // so the caller passes a bare number. The destination must already be a readable phrase, as it
    // is placed in the sentence unchanged.
    Q_INVOKABLE QString refundInfo(qint64 maxRefundRials, const QString &destination, qint64 days) const
    {
        return SupportTexts::refundInfo(maxRefundRials, destination, days);
    }
};
