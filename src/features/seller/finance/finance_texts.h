/*
 * Keeps the Persian wording in one struct of static functions and hands a chosen part of it to QML
 * through a singleton whose properties call those same functions. C++ code such as PayoutRules and
 * PayoutsView calls the struct directly while QML reads the singleton, so a wording changed in the
 * struct reaches both. Nothing here holds state, and no call has to come before another. Some
 * texts are fragments that carry their own spaces or punctuation, and a few functions build a
 * sentence around an amount the caller has already formatted.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the seller's money pages, their shared views and the payout
// request sheet, for the screens and the tests.
struct FinanceTexts {
    // Shared.
    static QString allDates() { return QStringLiteral("همهٔ تاریخ‌ها"); }
    static QString fromDate() { return QStringLiteral("از تاریخ"); }
    static QString toDate() { return QStringLiteral("تا تاریخ"); }
    static QString clearRange() { return QStringLiteral("حذف بازه"); }
    // Opens with a space so that it can be joined straight behind a number; day() is the bare word
    // without it.
    static QString days() { return QStringLiteral(" روز"); }
    static QString day() { return QStringLiteral("روز"); }
    static QString month() { return QStringLiteral("ماه"); }
    static QString year() { return QStringLiteral("سال"); }
    // The word for backing out. Cancelling a payout request has its own wording in
    // cancelRequest(), so the two must not be swapped.
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
    static QString noAccess() { return QStringLiteral("دسترسی ندارید"); }
    static QString copied() { return QStringLiteral("کپی شد."); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString share() { return QStringLiteral("اشتراک"); }
    static QString saved() { return QStringLiteral("ذخیره کردم"); }
    static QString secretNotice()
    {
        return QStringLiteral("این مقدار فقط همین یک بار نمایش داده می‌شود. آن را در جای امنی ذخیره کنید.");
    }
    static QString recoveryTitle() { return QStringLiteral("کدهای بازیابی"); }
    static QString recoveryNotice()
    {
        return QStringLiteral("اگر به برنامهٔ احراز هویت دسترسی نداشتید، با هر کدام از این کدها (فقط یک بار) وارد شوید. این کدها دوباره نمایش داده نمی‌شوند.");
    }
    static QString recoverySubject() { return QStringLiteral("کدهای بازیابی کلوارو"); }
    static QString preparingFile() { return QStringLiteral("در حال آماده‌سازی فایل…"); }
    static QString noFile() { return QStringLiteral("فایلی برای دریافت وجود ندارد."); }
    static QString fileNotWritten() { return QStringLiteral("ذخیرهٔ فایل ممکن نشد."); }

    // The payouts page.
    static QString payoutsTitle() { return QStringLiteral("تسویه حساب"); }
    static QString payoutsEmpty() { return QStringLiteral("درخواست تسویه‌ای ثبت نشده"); }
    // Label of the first chip, the one with the empty key; PayoutRules::chips adds it itself,
    // ahead of the statuses in the meta.
    static QString all() { return QStringLiteral("همه"); }
    static QString withdrawable() { return QStringLiteral("قابل برداشت"); }
    static QString available() { return QStringLiteral("موجودی آزاد"); }
    static QString pending() { return QStringLiteral("در انتظار (دورهٔ نگهداری)"); }
    static QString openPayouts() { return QStringLiteral("درخواست‌های باز"); }
    static QString minPayout() { return QStringLiteral("حداقل مبلغ تسویه"); }
    static QString nextRelease() { return QStringLiteral("آزادسازی بعدی"); }
    static QString noIban() { return QStringLiteral("شبا ثبت نشده"); }
    static QString verified() { return QStringLiteral("تأییدشده"); }
    static QString unverified() { return QStringLiteral("تأییدنشده"); }
    // Ends in a colon and a space, so the amount of the debt can follow directly.
    static QString debtPrefix() { return QStringLiteral("بدهی فروشگاه: "); }
    static QString requestAction() { return QStringLiteral("درخواست تسویه"); }
    static QString ownerOnly()
    {
        return QStringLiteral("ثبت درخواست تسویه فقط برای مالک فروشگاه (یا مدیر با مجوز) فعال است.");
    }
    // PayoutRules::row appends this to a card's meta line as it stands, which is why the separator
    // at the front is part of the text.
    static QString autoPayout() { return QStringLiteral(" • تسویهٔ خودکار"); }
    static QString trackingCode() { return QStringLiteral("کد رهگیری بانک"); }
    static QString receipt() { return QStringLiteral("رسید"); }
    static QString cancelRequest() { return QStringLiteral("لغو درخواست"); }
    // The four step labels are used by PayoutRules::row in this order, as steps 0 to 3.
    static QString stepRequested() { return QStringLiteral("ثبت درخواست"); }
    // The same word as confirm(), kept apart because this one names a stage a payout has reached
    // and the other an action.
    static QString stepApproved() { return QStringLiteral("تأیید"); }
    static QString stepExported() { return QStringLiteral("ارسال به بانک"); }
    static QString stepPaid() { return QStringLiteral("واریز"); }
    static QString rejected() { return QStringLiteral("رد شده"); }
    // The amount comes in ready to show, unit included; a raw number would appear without one.
    // PayoutsView passes the "amount" text of the sheet's answer.
    static QString requested(const QString &amount) { return QStringLiteral("درخواست تسویه ") + amount + QStringLiteral(" ثبت شد."); }
    static QString cancelTitle() { return QStringLiteral("لغو درخواست تسویه؟"); }
    static QString cancelMessage(const QString &amount)
    {
        return QStringLiteral("درخواست ") + amount + QStringLiteral(" لغو و مبلغ به موجودی قابل برداشت برمی‌گردد.");
    }
    static QString cancelled() { return QStringLiteral("درخواست لغو شد."); }
    static QString receiptTitle() { return QStringLiteral("رسید تسویه"); }

    // The request sheet.
    static QString payTo() { return QStringLiteral("واریز به"); }
    static QString accountHolder() { return QStringLiteral("صاحب حساب"); }
    static QString amountLabel() { return QStringLiteral("مبلغ (تومان)"); }
    static QString maximum() { return QStringLiteral("حداکثر"); }
    static QString sheetNote()
    {
        return QStringLiteral("مبلغ همیشه به شماره شبای ثبت‌شده در پروفایل فروشگاه واریز می‌شود. تا پیش از بررسی می‌توانید درخواست را لغو کنید.");
    }
    static QString submit() { return QStringLiteral("ثبت درخواست تسویه"); }
    // PayoutRules::validate returns this for an amount below 1, which covers a field without
    // digits, since that reads as 0.
    static QString enterAmount() { return QStringLiteral("مبلغ را وارد کنید."); }
    // Takes the minimum as formatted text. The comparison itself is done on numbers in
    // PayoutRules::validate.
    static QString belowMinimum(const QString &minimum)
    {
        return QStringLiteral("حداقل مبلغ تسویه ") + minimum + QStringLiteral(" است.");
    }
    static QString aboveWithdrawable(const QString &withdrawable)
    {
        return QStringLiteral("بیشتر از موجودی قابل برداشت (") + withdrawable + QStringLiteral(") است.");
    }
};

// The QML side of FinanceTexts. The macro turns one name into a constant property and a getter
// that forwards to the static function of the same name, so it fits only functions without
// arguments. A new text needs its own line here before QML can read it; those used from C++ alone,
// such as the toasts and the validation messages, are left out.
class FinanceTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FinanceTexts)
    QML_SINGLETON
#define FINANCE_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return FinanceTexts::name(); } \
private:
    FINANCE_TEXT(allDates)
    FINANCE_TEXT(copy)
    FINANCE_TEXT(share)
    FINANCE_TEXT(saved)
    FINANCE_TEXT(fromDate)
    FINANCE_TEXT(toDate)
    FINANCE_TEXT(clearRange)
    FINANCE_TEXT(days)
    FINANCE_TEXT(day)
    FINANCE_TEXT(month)
    FINANCE_TEXT(year)
    FINANCE_TEXT(cancel)
    FINANCE_TEXT(confirm)
    FINANCE_TEXT(payoutsTitle)
    FINANCE_TEXT(payoutsEmpty)
    FINANCE_TEXT(withdrawable)
    FINANCE_TEXT(available)
    FINANCE_TEXT(pending)
    FINANCE_TEXT(openPayouts)
    FINANCE_TEXT(minPayout)
    FINANCE_TEXT(nextRelease)
    FINANCE_TEXT(noIban)
    FINANCE_TEXT(verified)
    FINANCE_TEXT(unverified)
    FINANCE_TEXT(debtPrefix)
    FINANCE_TEXT(requestAction)
    FINANCE_TEXT(ownerOnly)
    FINANCE_TEXT(trackingCode)
    FINANCE_TEXT(receipt)
    FINANCE_TEXT(cancelRequest)
    FINANCE_TEXT(stepRequested)
    FINANCE_TEXT(stepApproved)
    FINANCE_TEXT(stepExported)
    FINANCE_TEXT(stepPaid)
    FINANCE_TEXT(rejected)
    FINANCE_TEXT(payTo)
    FINANCE_TEXT(accountHolder)
    FINANCE_TEXT(amountLabel)
    FINANCE_TEXT(maximum)
    FINANCE_TEXT(sheetNote)
    FINANCE_TEXT(submit)
#undef FINANCE_TEXT
public:
    using QObject::QObject;
};
