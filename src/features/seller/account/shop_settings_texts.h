/*
 * Supplies the fixed Persian texts of the shop settings and change request screens to both C++ and
 * QML. The static functions of ShopSettingsTexts hold the wording, and a QML singleton of the same
 * name forwards to them, so each sentence is written once. Texts without arguments become constant
 * properties there; those that take an argument are reachable from C++ only. The strings are plain
 * literals rather than tr() calls, so they do not follow the application's language. Several are
 * fragments with a leading or trailing space, meant to be joined to another text.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the shop settings page and the change requests, for the screens
// and the tests.
struct ShopSettingsTexts {
    // saveShopSettings() falls back to this when its caller passes an empty success text.
    static QString saved() { return QStringLiteral("ذخیره شد."); }
    // Shown by saveShopSettings() in place of the server's message when a validation failure
    // carries field messages.
    static QString checkForm() { return QStringLiteral("لطفاً خطاهای فرم را بررسی کنید."); }
    static QString title() { return QStringLiteral("تنظیمات فروشگاه"); }
    static QString openPanel() { return QStringLiteral("باز کردن در پنل وب"); }
    static QString saveSection() { return QStringLiteral("ذخیرهٔ این بخش"); }
    // Names the locked data in the sentence itself: type, national code, IBAN and account holder.
    // It is not built from lockedFields, so a change in what gets locked needs a change here too.
    static QString lockedNote()
    {
        return QStringLiteral("تغییر اطلاعات قفل‌شده (نوع، کد ملی، شبا، صاحب حساب) پس از تأیید فروشگاه فقط با «درخواست تغییر اطلاعات» ممکن است.");
    }
    // Tells the user that the value is registered and locked, and quotes the title from
    // requestsTitle(); keep the two wordings the same.
    static QString fieldLocked()
    {
        return QStringLiteral("ثبت‌شده و قفل — برای تغییر «درخواست تغییر اطلاعات» ثبت کنید.");
    }

    // Identity.
    static QString identityTitle() { return QStringLiteral("هویت فروشگاه"); }
    static QString logo() { return QStringLiteral("لوگو"); }
    static QString banner() { return QStringLiteral("بنر"); }
    // The leading space lets it follow a label directly: logo() + change() reads "لوگو (تغییر)".
    static QString change() { return QStringLiteral(" (تغییر)"); }
    static QString shopName() { return QStringLiteral("نام فروشگاه"); }
    static QString slug() { return QStringLiteral("نامک (آدرس صفحه)"); }
    static QString about() { return QStringLiteral("دربارهٔ فروشگاه"); }
    static QString logoUpdated() { return QStringLiteral("لوگو به‌روز شد."); }
    static QString bannerUpdated() { return QStringLiteral("بنر به‌روز شد."); }

    // Contact.
    static QString contactTitle() { return QStringLiteral("تماس و آدرس"); }
    static QString phone() { return QStringLiteral("تلفن فروشگاه"); }
    static QString province() { return QStringLiteral("استان"); }
    static QString city() { return QStringLiteral("شهر"); }
    // Joined with + instead of arg(), so a percent sign in a name is never taken for a
    // placeholder. Both names go in as given; an empty one leaves its label with nothing after it.
    static QString savedPlace(const QString &province, const QString &city)
    {
        return QStringLiteral("استان: ") + province + QStringLiteral(" • شهر: ") + city;
    }
    static QString address() { return QStringLiteral("آدرس"); }
    static QString postalCode() { return QStringLiteral("کد پستی"); }

    // Legal and display.
    static QString legalTitle() { return QStringLiteral("اطلاعات حقوقی و نمایش عمومی"); }
    static QString verified() { return QStringLiteral("احراز شده"); }
    // The full stop after typeLabel belongs to this text, so the label should come without one.
    // The rest says that only the shop's owner can edit legal and bank data.
    static QString legalOwnerOnly(const QString &typeLabel)
    {
        return QStringLiteral("نوع: ") + typeLabel + QStringLiteral(". ویرایش اطلاعات حقوقی و بانکی فقط برای مالک فروشگاه فعال است.");
    }
    // The wording for a natural person, matching the "individual" that
    // ShopSettingsFull::legalType() returns when the server sends no type.
    static QString individual() { return QStringLiteral("حقیقی"); }
    static QString company() { return QStringLiteral("حقوقی"); }
    static QString nationalCode() { return QStringLiteral("کد ملی"); }
    static QString companyNationalId() { return QStringLiteral("شناسهٔ ملی شرکت"); }
    static QString companyName() { return QStringLiteral("نام شرکت"); }
    static QString economicCode() { return QStringLiteral("کد اقتصادی"); }
    static QString registrationNumber() { return QStringLiteral("شماره ثبت"); }
    static QString publicDisplay() { return QStringLiteral("نمایش عمومی در صفحهٔ فروشگاه"); }

    // Bank.
    static QString bankTitle() { return QStringLiteral("حساب بانکی"); }
    // Says that bank data can be seen as well as edited by the owner only, which is stricter than
    // legalOwnerOnly(), where just editing is limited.
    static QString bankOwnerOnly() { return QStringLiteral("اطلاعات بانکی فقط برای مالک فروشگاه قابل مشاهده و ویرایش است."); }
    static QString ibanVerified() { return QStringLiteral("شبا تأییدشده"); }
    static QString awaitingReview() { return QStringLiteral("در انتظار تأیید"); }
    static QString iban() { return QStringLiteral("شماره شبا"); }
    static QString card() { return QStringLiteral("شماره کارت"); }
    static QString holder() { return QStringLiteral("صاحب حساب"); }
    static QString verifiedAt() { return QStringLiteral("تاریخ تأیید"); }
    // The summary follows the colon directly. FinChangeRequest::summary is optional, so a caller
    // has to settle on a text for none before calling.
    static QString pendingRequest(const QString &summary)
    {
        return QStringLiteral("درخواست تغییر در انتظار بررسی: ") + summary;
    }
    // Explains that bank data locks once the shop is approved and then changes only through a
    // request that an expert accepts. It quotes requestsTitle(), like the other lock notes.
    static QString bankLocked()
    {
        return QStringLiteral("اطلاعات بانکی پس از تأیید فروشگاه قفل می‌شود و فقط با «درخواست تغییر اطلاعات» و تأیید کارشناس تغییر می‌کند.");
    }
    static QString requestChange() { return QStringLiteral("درخواست تغییر"); }
    static QString newIban() { return QStringLiteral("شماره شبای جدید"); }
    static QString newCard() { return QStringLiteral("شماره کارت جدید"); }
    static QString holderName() { return QStringLiteral("نام صاحب حساب"); }
    static QString lockedField() { return QStringLiteral("فیلد قفل‌شده؟ درخواست تغییر اطلاعات"); }
    // Promises a later check as well as the save, so it suits bank data and not the other
    // sections, for which saved() makes no such promise.
    static QString bankSaved() { return QStringLiteral("اطلاعات بانکی ذخیره شد و پس از بررسی تأیید می‌شود."); }

    // Notifications.
    static QString notificationsTitle() { return QStringLiteral("اعلان‌ها"); }
    // Puts the switch's label in guillemets before the verb, so a label works whatever its
    // wording: "پیامک" gives "«پیامک» فعال شد.".
    static QString switchedOn(const QString &label) { return QStringLiteral("«") + label + QStringLiteral("» فعال شد."); }
    // Counterpart of switchedOn() with the same quoting; change the sentence shape in both.
    static QString switchedOff(const QString &label) { return QStringLiteral("«") + label + QStringLiteral("» غیرفعال شد."); }

    // Vacation.
    static QString vacationTitle() { return QStringLiteral("مرخصی"); }
    static QString onVacation() { return QStringLiteral("فروشگاه در مرخصی است"); }
    // Takes the number as ready text, so the caller chooses the digits: "۱۸۰" gives "حداکثر ۱۸۰
    // روز؛" and then the note that products cannot be bought meanwhile. The limit itself comes
    // from FinVacation::maxDays, not from here.
    static QString vacationLimit(const QString &days)
    {
        return QStringLiteral("حداکثر ") + days + QStringLiteral(" روز؛ در این مدت محصولات قابل خرید نیستند.");
    }
    // This placeholder and the next ask for a date and an hour together, the parts that a
    // ShopMoment holds.
    static QString fromPlaceholder() { return QStringLiteral("از (تاریخ و ساعت)"); }
    static QString untilPlaceholder() { return QStringLiteral("تا (تاریخ و ساعت)"); }
    static QString vacationMessage() { return QStringLiteral("پیام به مشتریان (اختیاری)"); }
    static QString vacationStart() { return QStringLiteral("شروع مرخصی"); }
    static QString vacationEnd() { return QStringLiteral("پایان مرخصی"); }
    static QString hour() { return QStringLiteral("ساعت"); }
    // Says that the vacation mode was saved, not that the shop is on vacation now; a vacation can
    // be enabled without being active yet, and onVacation() is the text for that state.
    static QString vacationOn() { return QStringLiteral("حالت مرخصی ذخیره شد."); }
    static QString vacationOff() { return QStringLiteral("حالت مرخصی خاموش شد."); }

    // Preparation.
    static QString preparationTitle() { return QStringLiteral("زمان آماده‌سازی سفارش"); }
    static QString workingDays() { return QStringLiteral("تعداد روز کاری"); }
    // Tells the user that an empty field means the site's default, and closes the bracket after
    // the days. As in vacationLimit(), the number arrives already formatted.
    static QString siteDefault(const QString &days)
    {
        return QStringLiteral("خالی = پیش‌فرض سایت (") + days + QStringLiteral(" روز)");
    }

    // Change requests.
    static QString requestsTitle() { return QStringLiteral("درخواست تغییر اطلاعات"); }
    // Adds to the lock notes that a new IBAN or account holder is checked again even after the
    // request has been approved.
    static QString requestsNote()
    {
        return QStringLiteral("اطلاعات هویتی و بانکی پس از تأیید فروشگاه قفل می‌شوند. تغییر آن‌ها با ثبت درخواست و بررسی کارشناس انجام می‌شود؛ شبا یا صاحب حساب جدید پس از تأیید دوباره بررسی می‌شود.");
    }
    static QString openRequest() { return QStringLiteral("یک درخواست باز در حال بررسی است"); }
    static QString newRequest() { return QStringLiteral("درخواست جدید"); }
    static QString noRequests() { return QStringLiteral("درخواستی ثبت نشده"); }
    static QString requestSent() { return QStringLiteral("درخواست ثبت شد و پس از بررسی کارشناس اعمال می‌شود."); }
    // Ends in "#" with no space, so the request's number can follow at once.
    static QString requestNumber() { return QStringLiteral("درخواست #"); }
    // Like rejectedPrefix() and reviewedPrefix(), ends in a space so that the value can be
    // appended as it is.
    static QString notePrefix() { return QStringLiteral("توضیح: "); }
    static QString rejectedPrefix() { return QStringLiteral("دلیل رد: "); }
    // Starts with a space because the count goes in front: "۲" + attachments() reads "۲ مدرک
    // پیوست".
    static QString attachments() { return QStringLiteral(" مدرک پیوست"); }
    static QString reviewedPrefix() { return QStringLiteral("بررسی: "); }
    static QString cancelRequest() { return QStringLiteral("لغو درخواست"); }
    static QString cancelQuestion() { return QStringLiteral("این درخواست تغییر اطلاعات لغو شود؟"); }
    static QString requestCancelled() { return QStringLiteral("درخواست لغو شد."); }
    // Asks for changed fields only; nothingChanged() is the matching message for a form where all
    // of them were left empty.
    static QString fillChanged() { return QStringLiteral("فقط فیلدهایی را که تغییر می‌کنند پر کنید."); }
    static QString reason() { return QStringLiteral("دلیل تغییر"); }
    static QString attach() { return QStringLiteral("پیوست مدرک (اختیاری)"); }
    static QString changeDocument() { return QStringLiteral("تغییر مدرک"); }
    static QString send() { return QStringLiteral("ثبت درخواست"); }
    static QString nothingChanged() { return QStringLiteral("حداقل یک فیلد را برای تغییر وارد کنید."); }
    // The minimum of five letters is written into the sentence, so a form that enforces another
    // length needs this text changed with it.
    static QString shortReason() { return QStringLiteral("دلیل تغییر را (حداقل ۵ حرف) بنویسید."); }
};

// Exposes the argument-free texts to QML as properties, one macro line per text. The macro
// declares a CONSTANT property, so bindings need no change signal, and an accessor whose qualified
// call reaches the static function instead of itself. Each expansion ends in private:, which is
// why public: is restated before the inherited constructors. A new text without arguments needs
// its own macro line here to be visible in QML; one with arguments does not fit the macro, since a
// property cannot take any.
class ShopSettingsTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopSettingsTexts)
    QML_SINGLETON
#define SHOP_SETTINGS_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ShopSettingsTexts::name(); } \
private:
    SHOP_SETTINGS_TEXT(saved)
    SHOP_SETTINGS_TEXT(checkForm)
    SHOP_SETTINGS_TEXT(title)
    SHOP_SETTINGS_TEXT(openPanel)
    SHOP_SETTINGS_TEXT(saveSection)
    SHOP_SETTINGS_TEXT(lockedNote)
    SHOP_SETTINGS_TEXT(fieldLocked)
    SHOP_SETTINGS_TEXT(identityTitle)
    SHOP_SETTINGS_TEXT(logo)
    SHOP_SETTINGS_TEXT(banner)
    SHOP_SETTINGS_TEXT(change)
    SHOP_SETTINGS_TEXT(shopName)
    SHOP_SETTINGS_TEXT(slug)
    SHOP_SETTINGS_TEXT(about)
    SHOP_SETTINGS_TEXT(logoUpdated)
    SHOP_SETTINGS_TEXT(bannerUpdated)
    SHOP_SETTINGS_TEXT(contactTitle)
    SHOP_SETTINGS_TEXT(phone)
    SHOP_SETTINGS_TEXT(province)
    SHOP_SETTINGS_TEXT(city)
    SHOP_SETTINGS_TEXT(address)
    SHOP_SETTINGS_TEXT(postalCode)
    SHOP_SETTINGS_TEXT(legalTitle)
    SHOP_SETTINGS_TEXT(verified)
    SHOP_SETTINGS_TEXT(individual)
    SHOP_SETTINGS_TEXT(company)
    SHOP_SETTINGS_TEXT(nationalCode)
    SHOP_SETTINGS_TEXT(companyNationalId)
    SHOP_SETTINGS_TEXT(companyName)
    SHOP_SETTINGS_TEXT(economicCode)
    SHOP_SETTINGS_TEXT(registrationNumber)
    SHOP_SETTINGS_TEXT(publicDisplay)
    SHOP_SETTINGS_TEXT(bankTitle)
    SHOP_SETTINGS_TEXT(bankOwnerOnly)
    SHOP_SETTINGS_TEXT(ibanVerified)
    SHOP_SETTINGS_TEXT(awaitingReview)
    SHOP_SETTINGS_TEXT(iban)
    SHOP_SETTINGS_TEXT(card)
    SHOP_SETTINGS_TEXT(holder)
    SHOP_SETTINGS_TEXT(verifiedAt)
    SHOP_SETTINGS_TEXT(bankLocked)
    SHOP_SETTINGS_TEXT(requestChange)
    SHOP_SETTINGS_TEXT(newIban)
    SHOP_SETTINGS_TEXT(newCard)
    SHOP_SETTINGS_TEXT(holderName)
    SHOP_SETTINGS_TEXT(lockedField)
    SHOP_SETTINGS_TEXT(bankSaved)
    SHOP_SETTINGS_TEXT(notificationsTitle)
    SHOP_SETTINGS_TEXT(vacationTitle)
    SHOP_SETTINGS_TEXT(onVacation)
    SHOP_SETTINGS_TEXT(fromPlaceholder)
    SHOP_SETTINGS_TEXT(untilPlaceholder)
    SHOP_SETTINGS_TEXT(vacationMessage)
    SHOP_SETTINGS_TEXT(vacationStart)
    SHOP_SETTINGS_TEXT(vacationEnd)
    SHOP_SETTINGS_TEXT(hour)
    SHOP_SETTINGS_TEXT(vacationOn)
    SHOP_SETTINGS_TEXT(vacationOff)
    SHOP_SETTINGS_TEXT(preparationTitle)
    SHOP_SETTINGS_TEXT(workingDays)
    SHOP_SETTINGS_TEXT(requestsTitle)
    SHOP_SETTINGS_TEXT(requestsNote)
    SHOP_SETTINGS_TEXT(openRequest)
    SHOP_SETTINGS_TEXT(newRequest)
    SHOP_SETTINGS_TEXT(noRequests)
    SHOP_SETTINGS_TEXT(requestSent)
    SHOP_SETTINGS_TEXT(requestNumber)
    SHOP_SETTINGS_TEXT(notePrefix)
    SHOP_SETTINGS_TEXT(rejectedPrefix)
    SHOP_SETTINGS_TEXT(attachments)
    SHOP_SETTINGS_TEXT(reviewedPrefix)
    SHOP_SETTINGS_TEXT(cancelRequest)
    SHOP_SETTINGS_TEXT(cancelQuestion)
    SHOP_SETTINGS_TEXT(requestCancelled)
    SHOP_SETTINGS_TEXT(fillChanged)
    SHOP_SETTINGS_TEXT(reason)
    SHOP_SETTINGS_TEXT(attach)
    SHOP_SETTINGS_TEXT(changeDocument)
    SHOP_SETTINGS_TEXT(send)
    SHOP_SETTINGS_TEXT(nothingChanged)
    SHOP_SETTINGS_TEXT(shortReason)
#undef SHOP_SETTINGS_TEXT
public:
    using QObject::QObject;
};
