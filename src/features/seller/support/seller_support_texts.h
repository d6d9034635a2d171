/*
 * Serves one set of Persian wordings to both C++ and QML. The struct's static functions hold the
 * literals, and the QML singleton below forwards to them by name, so a wording is edited in one
 * place. Texts without a property of their own are reached from C++, and those of the return
 * decision sheet get to QML bundled in the map from decision(). Adding a text for QML therefore
 * takes a function in the struct and a SUPPORT_TEXT line with exactly the same name.
 */
#pragma once
// Every user text of the shop's support queues (tickets, disputes, returns and
// customer questions), in one place for the screens and the tests.
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The functions need no instance and hold no state, so C++ code and tests can call them without a
// QML engine.
struct SellerSupportTexts {
    // Tickets.
    static QString ticketsTitle() { return QStringLiteral("تیکت‌های مشتریان"); }
    // Empty-state text, for a seller who has no tickets.
    static QString noTickets() { return QStringLiteral("تیکتی ندارید"); }
    // Ends with a space so that the ticket number can follow directly; trimming it would join the
    // two.
    static QString ticketTitlePrefix() { return QStringLiteral("تیکت "); }
    static QString closeTicket() { return QStringLiteral("بستن"); }
    static QString reopenTicket() { return QStringLiteral("بازکردن"); }
    // Question to ask before closing; ticketClosed() is the matching message for afterwards.
    static QString closeTicketQuestion() { return QStringLiteral("تیکت بسته شود؟"); }
    static QString reopenTicketQuestion() { return QStringLiteral("تیکت دوباره باز شود؟"); }
    static QString ticketClosed() { return QStringLiteral("تیکت بسته شد."); }
    static QString ticketReopened() { return QStringLiteral("تیکت دوباره باز شد."); }
    static QString replyToCustomer() { return QStringLiteral("پاسخ به مشتری…"); }
    static QString customer() { return QStringLiteral("مشتری"); }
    // Also ends with a space, for an order number to follow. It has no QML property.
    static QString orderPrefix() { return QStringLiteral("سفارش "); }
    // The three priority names have no QML property either, so QML gets them only through C++
    // code.
    static QString priorityUrgent() { return QStringLiteral("فوری"); }
    static QString priorityLow() { return QStringLiteral("کم"); }
    static QString priorityNormal() { return QStringLiteral("عادی"); }

    // Disputes.
    static QString disputesTitle() { return QStringLiteral("داوری‌ها"); }
    static QString noDisputes() { return QStringLiteral("پرونده داوری ندارید"); }
    // Explains the empty disputes page: customers' disputes about this shop's parcels will appear
    // there.
    static QString noDisputesMessage()
    {
        return QStringLiteral("اختلاف‌های مشتریان درباره مرسوله‌های شما اینجا نمایش داده می‌شود.");
    }
    static QString disputeTitlePrefix() { return QStringLiteral("داوری "); }
    // The form with a trailing space, to put before a parcel number; parcel() is the same word as
    // a bare label.
    static QString parcelPrefix() { return QStringLiteral("مرسوله "); }
    // One label for both possible senders, the customer or the arbiter.
    static QString customerOrArbiter() { return QStringLiteral("مشتری / داور"); }
    static QString disputeReplyHint() { return QStringLiteral("پاسخ و مستندات خود را بنویسید…"); }

    // Returns.
    static QString returnsTitle() { return QStringLiteral("درخواست‌های مرجوعی"); }
    static QString noReturns() { return QStringLiteral("درخواست مرجوعی ندارید"); }
    // Needs the return's number after it, unlike returnTitle(), which stands alone.
    static QString returnTitlePrefix() { return QStringLiteral("مرجوعی "); }
    // The return page's title until the return is loaded (its number comes with it).
    static QString returnTitle() { return QStringLiteral("مرجوعی"); }
    // Begins with a space because it follows a number: "3" and this text read as "3 pieces".
    static QString pieces() { return QStringLiteral(" عدد"); }
    static QString needsYourAction() { return QStringLiteral("نیاز به اقدام شما"); }
    static QString quantity() { return QStringLiteral("تعداد"); }
    static QString reason() { return QStringLiteral("دلیل"); }
    static QString parcel() { return QStringLiteral("مرسوله"); }
    static QString refundAmount() { return QStringLiteral("مبلغ بازگشت"); }
    static QString requestDate() { return QStringLiteral("تاریخ درخواست"); }
    // Carries its own colon and space, so the note is appended as it is.
    static QString yourNotePrefix() { return QStringLiteral("یادداشت شما: "); }
    static QString customerPhotos() { return QStringLiteral("تصاویر مشتری"); }
    static QString history() { return QStringLiteral("تاریخچه"); }
    static QString openParcel() { return QStringLiteral("مشاهده مرسوله"); }
    // Short labels naming the three decisions; the longer confirm texts further down belong to the
    // sheet that decision() describes.
    static QString reject() { return QStringLiteral("رد"); }
    static QString approve() { return QStringLiteral("تأیید"); }
    static QString receive() { return QStringLiteral("دریافت شد"); }
    // From here to the confirm labels, the title, message and note texts reach QML through
    // decision(), which chooses one of each by action.
    static QString approveTitle() { return QStringLiteral("تأیید مرجوعی"); }
    static QString rejectTitle() { return QStringLiteral("رد درخواست مرجوعی"); }
    static QString receiveTitle() { return QStringLiteral("دریافت کالا"); }
    // Tells the seller what approval leads to: the customer sends the goods, and the money goes
    // back after they are received.
    static QString approveMessage()
    {
        return QStringLiteral("با تأیید، مشتری کالا را برای شما ارسال می‌کند و پس از دریافت، مبلغ بازگردانده می‌شود.");
    }
    static QString rejectMessage() { return QStringLiteral("مشتری می‌تواند درخواست را به داوری کلوارو ارجاع دهد."); }
    // Confirming receipt is what this text ties the refund to, so it states that the goods have
    // arrived.
    static QString receiveMessage()
    {
        return QStringLiteral("کالای مرجوعی به دست شما رسیده است؛ مبلغ به مشتری بازگردانده می‌شود.");
    }
    // Note label for approving and receiving, where decision() sets noteRequired to false.
    static QString optionalNote() { return QStringLiteral("یادداشت (اختیاری)"); }
    // Note label for a rejection; it warns that the customer is the one who reads the reason.
    static QString reasonForCustomer() { return QStringLiteral("دلیل (برای مشتری)"); }
    static QString confirmApprove() { return QStringLiteral("تأیید می‌کنم"); }
    static QString confirmReject() { return QStringLiteral("رد درخواست"); }
    static QString confirmReceive() { return QStringLiteral("کالا را دریافت کردم"); }
    // Prompt for a missing reason, which matters for a rejection only.
    static QString writeTheReason() { return QStringLiteral("دلیل را بنویسید."); }
    static QString decisionSaved() { return QStringLiteral("ثبت شد."); }
    // The six return status names, down to returnEscalated(), have no QML property.
    static QString returnPending() { return QStringLiteral("در انتظار بررسی"); }
    static QString returnApproved() { return QStringLiteral("تأیید شده"); }
    static QString returnRejected() { return QStringLiteral("رد شده"); }
    static QString returnReceived() { return QStringLiteral("دریافت شده"); }
    static QString returnRefunded() { return QStringLiteral("مبلغ بازگردانده شد"); }
    static QString returnEscalated() { return QStringLiteral("ارجاع به داوری"); }

    // Questions.
    static QString questionsTitle() { return QStringLiteral("پرسش‌های مشتریان"); }
    static QString unansweredFilter() { return QStringLiteral("بی‌پاسخ"); }
    static QString allFilter() { return QStringLiteral("همه"); }
    // Empty text for the unanswered filter; noQuestions() is the one for the full list, as having
    // nothing unanswered does not mean having no questions.
    static QString noUnansweredQuestions() { return QStringLiteral("پرسش بی‌پاسخی ندارید"); }
    static QString noQuestions() { return QStringLiteral("پرسشی ثبت نشده"); }
    static QString yourAnswer() { return QStringLiteral("پاسخ شما"); }
    static QString editAnswer() { return QStringLiteral("ویرایش پاسخ"); }
    static QString answer() { return QStringLiteral("پاسخ"); }
    static QString answerQuestionTitle() { return QStringLiteral("پاسخ به پرسش"); }
    static QString submitAnswer() { return QStringLiteral("ثبت پاسخ"); }
    static QString writeTheAnswer() { return QStringLiteral("پاسخ را بنویسید."); }
    // Tells the seller that the answer is shown only after a check, so its absence at first is
    // expected.
    static QString answerSaved() { return QStringLiteral("پاسخ ثبت شد و پس از بررسی نمایش داده می‌شود."); }
};

// Each SUPPORT_TEXT line declares a property and its getter. CONSTANT fits because the wording
// does not change at run time, so bindings need no notify signal. The macro leaves the access
// level at private, which is why public: is stated again after the list.
class SellerSupportTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerSupportTexts)
    QML_SINGLETON
#define SUPPORT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SellerSupportTexts::name(); } \
private:
    SUPPORT_TEXT(ticketsTitle)
    SUPPORT_TEXT(noTickets)
    SUPPORT_TEXT(ticketTitlePrefix)
    SUPPORT_TEXT(closeTicket)
    SUPPORT_TEXT(reopenTicket)
    SUPPORT_TEXT(closeTicketQuestion)
    SUPPORT_TEXT(reopenTicketQuestion)
    SUPPORT_TEXT(ticketClosed)
    SUPPORT_TEXT(ticketReopened)
    SUPPORT_TEXT(replyToCustomer)
    SUPPORT_TEXT(customer)
    SUPPORT_TEXT(disputesTitle)
    SUPPORT_TEXT(noDisputes)
    SUPPORT_TEXT(noDisputesMessage)
    SUPPORT_TEXT(disputeTitlePrefix)
    SUPPORT_TEXT(parcelPrefix)
    SUPPORT_TEXT(customerOrArbiter)
    SUPPORT_TEXT(disputeReplyHint)
    SUPPORT_TEXT(returnsTitle)
    SUPPORT_TEXT(noReturns)
    SUPPORT_TEXT(returnTitlePrefix)
    SUPPORT_TEXT(returnTitle)
    SUPPORT_TEXT(needsYourAction)
    SUPPORT_TEXT(quantity)
    SUPPORT_TEXT(reason)
    SUPPORT_TEXT(customerPhotos)
    SUPPORT_TEXT(history)
    SUPPORT_TEXT(parcel)
    SUPPORT_TEXT(refundAmount)
    SUPPORT_TEXT(requestDate)
    SUPPORT_TEXT(yourNotePrefix)
    SUPPORT_TEXT(openParcel)
    SUPPORT_TEXT(reject)
    SUPPORT_TEXT(approve)
    SUPPORT_TEXT(receive)
    SUPPORT_TEXT(writeTheReason)
    SUPPORT_TEXT(decisionSaved)
    SUPPORT_TEXT(questionsTitle)
    SUPPORT_TEXT(unansweredFilter)
    SUPPORT_TEXT(allFilter)
    SUPPORT_TEXT(noUnansweredQuestions)
    SUPPORT_TEXT(noQuestions)
    SUPPORT_TEXT(yourAnswer)
    SUPPORT_TEXT(editAnswer)
    SUPPORT_TEXT(answer)
    SUPPORT_TEXT(answerQuestionTitle)
    SUPPORT_TEXT(submitAnswer)
    SUPPORT_TEXT(writeTheAnswer)
    SUPPORT_TEXT(answerSaved)
#undef SUPPORT_TEXT
public:
    using QObject::QObject;

    // The sheet of a return decision ("approve", "reject", "receive"): {title,
    // message, noteLabel, confirmLabel, noteRequired, gradient}.
    Q_INVOKABLE QVariantMap decision(const QString &action) const;
};
