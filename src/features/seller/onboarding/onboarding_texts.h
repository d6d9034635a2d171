/*
 * Keeps one table of name and text pairs and expands it twice: into static functions for C++ and
 * into constant properties of a singleton for QML. The QML side reads its values through the C++
 * side, so both give the same words. A new text needs only a new X row, and each row except the
 * last must end with a backslash or the table stops there. Rows whose text ends or begins with a
 * space, such as termsVersion or termsAfter, are pieces to be joined with other text, so that
 * space must stay.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every fixed user text of the shop's onboarding (registration, status and terms,
// identity documents and bank account, the locked seller area), in one place for the
// screens and the tests.
#define KELVARO_ONBOARDING_TEXTS(X) \
    X(statusTitle, "وضعیت فروشگاه و قرارداد") \
    X(yourShop, "فروشگاه شما") \
    X(rejectionPrefix, "دلیل رد: ") \
    X(approvedOn, "تأیید شده در ") \
    X(flagKycVerified, "هویت تأیید شده") \
    X(flagTermsRequired, "پذیرش قرارداد لازم است") \
    X(flagInDebt, "بدهکار") \
    X(flagOnVacation, "در مرخصی") \
    X(checklistHeading, "مراحل راه‌اندازی") \
    X(kycRowTitle, "مدارک احراز هویت") \
    X(kycRowVerified, "تأیید شده") \
    X(kycRowPending, "در انتظار تکمیل / بررسی") \
    X(termsNeedAcceptance, "نیاز به پذیرش") \
    X(termsAccepted, "پذیرفته شده") \
    X(termsVersion, "نسخه ") \
    X(termsAcceptedOn, "پذیرش در ") \
    X(termsMissingHtml, "<p>متن قرارداد در دسترس نیست.</p>") \
    X(showTermsText, "مشاهده متن قرارداد") \
    X(acceptTerms, "قرارداد را می‌پذیرم") \
    X(termsAcceptedToast, "قرارداد پذیرفته شد.") \
    X(kycTitle, "مدارک احراز هویت") \
    X(kycNote, "تصویر واضح مدارک را ارسال کنید. مدارک پس از بررسی تیم کلوارو تأیید می‌شوند و مدارک تأییدشده قابل حذف نیستند.") \
    X(noDocuments, "هنوز مدرکی ارسال نکرده‌اید.") \
    X(missingPrefix, "مدارک ارسال‌نشده: ") \
    X(sendDocument, "ارسال مدرک جدید") \
    X(documentType, "نوع مدرک") \
    X(noteTitle, "توضیح (اختیاری)") \
    X(noteHint, "مثلاً: پشت کارت ملی") \
    X(sendDocumentButton, "ارسال مدرک") \
    X(documentSent, "مدرک ارسال شد و پس از بررسی تأیید می‌شود.") \
    X(deleteDocumentTitle, "حذف مدرک؟") \
    X(deleteLabel, "حذف") \
    X(documentDeleted, "مدرک حذف شد.") \
    X(bankTitle, "اطلاعات حساب بانکی") \
    X(bankText, "شبا به نام صاحب غرفه برای تأیید فروشگاه لازم است. پس از تأیید، تغییر آن فقط با «درخواست تغییر اطلاعات» ممکن است.") \
    X(ibanLabel, "شماره شبا") \
    X(ibanHint, "۲۴ رقم بعد از IR") \
    X(cardLabel, "شماره کارت (اختیاری)") \
    X(holderLabel, "نام صاحب حساب") \
    X(saveBank, "ذخیرهٔ اطلاعات بانکی") \
    X(bankSaved, "اطلاعات حساب بانکی ذخیره شد.") \
    X(registerTitle, "ثبت درخواست فروشندگی") \
    X(registerNote, "اطلاعات فروشگاه خود را وارد کنید. پس از ثبت، مدارک احراز هویت را ارسال می‌کنید و تیم کلوارو درخواست را بررسی می‌کند.") \
    X(shopInfo, "اطلاعات فروشگاه") \
    X(shopName, "نام فروشگاه") \
    X(individual, "حقیقی") \
    X(company, "حقوقی") \
    X(province, "استان") \
    X(city, "شهر") \
    X(phone, "تلفن ثابت (اختیاری)") \
    X(nationalCode, "کد ملی") \
    X(companyId, "شناسه ملی شرکت") \
    X(address, "آدرس") \
    X(description, "معرفی فروشگاه") \
    X(termsBefore, "قوانین و ") \
    X(termsLink, "قرارداد همکاری فروشندگان") \
    X(termsAfter, " را می‌پذیرم.") \
    X(submit, "ثبت درخواست") \
    X(chooseProvinceFirst, "ابتدا استان را انتخاب کنید.") \
    X(chooseProvinceCity, "استان و شهر فروشگاه را انتخاب کنید.") \
    X(mustAcceptTerms, "برای ثبت درخواست باید قرارداد را بپذیرید.") \
    X(registered, "درخواست شما ثبت شد و پس از بررسی اطلاع داده می‌شود.") \
    X(termsSheetTitle, "قرارداد همکاری فروشندگان") \
    X(termsUnavailable, "متن قرارداد از اینجا در دسترس نیست؛ می‌توانید آن را در صفحه قوانین فروشندگان مطالعه کنید.") \
    X(termsPage, "صفحه قوانین فروشندگان") \
    X(lockedTitle, "حالت فروشنده") \
    X(switchToBuyer, "بازگشت به حالت خریدار") \
    X(backToShop, "بازگشت به فروشگاه") \
    X(noShopTitle, "هنوز فروشگاهی ندارید") \
    X(noShopText, "برای فروش در کلوارو درخواست ایجاد فروشگاه بدهید. پس از تأیید مدارک، حالت فروشنده برای شما فعال می‌شود.") \
    X(requestShop, "ثبت درخواست فروشندگی") \
    X(mfaTitle, "تأیید دو مرحله‌ای لازم است") \
    X(mfaText, "برای ورود به حالت فروشنده باید در این دستگاه تأیید دو مرحله‌ای را انجام دهید. یک بار از حساب خارج شوید و با کد تأیید دوباره وارد شوید.") \
    X(relogin, "خروج و ورود مجدد") \
    X(newTermsTitle, "پذیرش قرارداد جدید") \
    X(newTermsText, "نسخه جدید قرارداد همکاری فروشندگان منتشر شده است. برای ادامه فعالیت لازم است آن را مطالعه و بپذیرید.") \
    X(suspendedTitle, "فروشگاه تعلیق شده است") \
    X(contactSupport, "تماس با پشتیبانی") \
    X(unknownTitle, "دسترسی به حالت فروشنده ممکن نیست") \
    X(unknownText, "وضعیت فروشگاه مشخص نیست. لطفاً اتصال خود را بررسی و دوباره تلاش کنید.") \
    X(retry, "تلاش مجدد") \
    X(pendingTitle, "فروشگاه در انتظار تأیید است") \
    X(pendingText, "درخواست شما در حال بررسی توسط تیم کلوارو است. مدارک خواسته‌شده را ارسال کنید تا بررسی سریع‌تر انجام شود. نتیجه با پیامک و اعلان اطلاع داده می‌شود.") \
    X(sellerHelp, "راهنمای پنل فروشندگان") \
    X(refreshStatus, "به‌روزرسانی وضعیت") \
    X(refreshStatusHint, "وضعیت با کلید F5 یا کشیدن صفحه به پایین هم به‌روز می‌شود.") \
    X(stillPending, "درخواست شما هنوز در حال بررسی است.") \
    X(rejectedTitle, "درخواست فروشندگی رد شده است") \
    X(rejectedText, "متأسفانه درخواست شما تأیید نشد. در صورت نیاز می‌توانید با پشتیبانی در تماس باشید.")

// Holds no state. The row X(retry, ...) becomes the function OnboardingTexts::retry(), so a row's
// name must be a valid identifier and can appear only once in the table; a second row with the
// same name would not compile.
struct OnboardingTexts {
// QStringLiteral builds the string data at compile time, which is why a row's text must be a
// string literal and not an expression or a variable.
#define KELVARO_ONBOARDING_STATIC(name, text) \
    static QString name() { return QStringLiteral(text); }
    // The helper macro exists just for this expansion and is undefined right after it, so it does
    // not reach the files that include this header.
    KELVARO_ONBOARDING_TEXTS(KELVARO_ONBOARDING_STATIC)
#undef KELVARO_ONBOARDING_STATIC
    // "«نام» حذف می‌شود و در صورت نیاز باید دوباره ارسال کنید."
    static QString deleteDocumentMessage(const QString &label)
    {
        // The label is inserted as it stands; an empty one leaves « and » with nothing between
        // them.
        return QStringLiteral("«") + label + QStringLiteral("» حذف می‌شود و در صورت نیاز باید دوباره ارسال کنید.");
    }
    // The suspended shop's message, naming the shop between « and ».
    static QString suspendedText(const QString &shopName)
    {
        // No fallback name is put in here: a caller without a shop name has to supply one itself,
        // or the marks stay empty.
        return QStringLiteral("دسترسی فروشندگی «") + shopName
            + QStringLiteral("» موقتاً غیرفعال است. برای پیگیری با پشتیبانی تماس بگیرید.");
    }
};

// QML knows this class as OnboardingTexts, a name the struct above already takes in C++. Each row
// expands to a property with its getter and then switches back to private, so members written
// after the table need their own public section. The properties are CONSTANT: a text cannot change
// at run time and has no change signal. A row's name must also not collide with a QObject member
// such as parent or objectName.
class OnboardingTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingTexts)
    QML_SINGLETON
#define KELVARO_ONBOARDING_PROPERTY(name, text) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return OnboardingTexts::name(); } \
private:
    KELVARO_ONBOARDING_TEXTS(KELVARO_ONBOARDING_PROPERTY)
#undef KELVARO_ONBOARDING_PROPERTY
public:
    using QObject::QObject;
    // Messages that take an argument cannot be table rows, since a property has no parameters;
    // they are written by hand in both types. A QML binding that calls one is evaluated again when
    // a property passed as its argument changes.
    Q_INVOKABLE QString deleteDocumentMessage(const QString &label) const
    {
        // Forwards to the struct so that the wording stays in one place.
        return OnboardingTexts::deleteDocumentMessage(label);
    }
    // A new message with an argument needs the same pair: a static function above and an invokable
    // here.
    Q_INVOKABLE QString suspendedText(const QString &shopName) const { return OnboardingTexts::suspendedText(shopName); }
};
