/*
 * Supplies Persian interface texts through two layers. The struct holds the words as static
 * functions, so C++ screens and tests can call them without an object; the class below it forwards
 * to them as a QML singleton and has no wording of its own. Texts without arguments become
 * constant QML properties, and those with arguments become invokable methods. There is no state
 * and no order of calls, so rewording a text in the struct changes it for both sides.
 */
#pragma once
// Every user text of the account hub and the customer's own settings pages (profile,
// password and contact changes, notifications and their settings, alerts, devices,
// reviews and account deletion), in one place for the screens and the tests.
#include "core/utils/rial.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A new text without arguments needs two edits: a function here and an ACCOUNT_SCREEN_TEXT line of
// the same name in the QML class, or QML cannot see it. The macro expects a QString result and no
// parameters; anything else needs a forwarder written by hand. Since the properties are constant,
// such a text must not change while the program runs.
struct AccountScreenTexts {
    // --- the hub ---
    static QString hubTitle() { return QStringLiteral("حساب من"); }
    // The three guest texts form one prompt: "sign in to your account", the reason for it, and the
    // button.
    static QString guestTitle() { return QStringLiteral("وارد حساب خود شوید"); }
    // Names orders, favourites and the wallet as what needs an account; keep it in step with what
    // guests can really open.
    static QString guestMessage() { return QStringLiteral("برای پیگیری سفارش‌ها، علاقه‌مندی‌ها و کیف پول به حساب کاربری نیاز دارید."); }
    // One button covers both signing in and registering.
    static QString guestAction() { return QStringLiteral("ورود یا ثبت‌نام"); }
    // "کیف پول: ۱٫۲ میلیون تومان".
    static QString walletChip(Rial balance);
    // "۲۴۰ امتیاز".
    static QString points(qint64 points);
    // The label for switching to the seller side; sellerShop gives the line with the shop's name
    // and status.
    static QString sellerMode() { return QStringLiteral("حالت فروشنده"); }
    // "فروشگاه نمونه · فعال".
    static QString sellerShop(const QString &shop, const QString &status);
    // Worded for both cases, entering the seller panel or registering a shop, so it fits before it
    // is known which applies.
    static QString sellerEnterOrRegister() { return QStringLiteral("ورود به پنل فروشنده یا ثبت فروشگاه"); }
    // Spells out the store's name, as about() and storeReply() do; a new name has to be changed in
    // all three.
    static QString sellerApply() { return QStringLiteral("ثبت درخواست فروشندگی در کلوارو"); }
    // Says that the account data did not arrive and asks the user to check the connection and
    // retry. It is a loading failure, not a statement that the user has no shop.
    static QString sellerProfileMissing() { return QStringLiteral("اطلاعات حساب از سرور دریافت نشد. اتصال را بررسی کنید و دوباره تلاش کنید."); }
    // The short "orders", where the menu entry myOrders() says "my orders".
    static QString quickOrders() { return QStringLiteral("سفارش‌ها"); }
    // Same words as wallet(), and walletChip repeats them before the amount; the texts are
    // separate, so rewording one leaves the others as they are.
    static QString quickWallet() { return QStringLiteral("کیف پول"); }
    // Same word as notifications(), kept apart so that the shortcut and the menu entry can differ.
    static QString quickNotifications() { return QStringLiteral("اعلان‌ها"); }
    // The four group texts are headings for shopping, money, support and the account itself.
    static QString groupShopping() { return QStringLiteral("خرید"); }
    static QString groupMoney() { return QStringLiteral("کیف پول و امتیاز"); }
    static QString groupSupport() { return QStringLiteral("پشتیبانی"); }
    static QString groupAccount() { return QStringLiteral("حساب کاربری"); }
    static QString myOrders() { return QStringLiteral("سفارش‌های من"); }
    static QString addresses() { return QStringLiteral("آدرس‌ها"); }
    static QString wishlist() { return QStringLiteral("علاقه‌مندی‌ها"); }
    static QString returns() { return QStringLiteral("مرجوعی‌ها"); }
    static QString myReviews() { return QStringLiteral("نظرات من"); }
    // Covers both kinds of alert, price and stock; the page itself is headed by the shorter
    // alertsTitle().
    static QString alertsTile() { return QStringLiteral("هشدارهای قیمت و موجودی"); }
    static QString wallet() { return QStringLiteral("کیف پول"); }
    // Cannot be called points, because that name belongs to the function that formats a count,
    // here and in QML.
    static QString pointsTile() { return QStringLiteral("امتیازها"); }
    static QString referral() { return QStringLiteral("دعوت از دوستان"); }
    static QString tickets() { return QStringLiteral("تیکت‌های پشتیبانی"); }
    static QString disputes() { return QStringLiteral("داوری‌ها"); }
    static QString help() { return QStringLiteral("راهنما"); }
    static QString faq() { return QStringLiteral("سؤالات متداول"); }
    static QString contact() { return QStringLiteral("تماس با ما"); }
    // A guest's way to an order placed without an account.
    static QString trackOrder() { return QStringLiteral("پیگیری سفارش"); }
    // Tells a guest which two things to have ready: the order number and the mobile number.
    static QString trackOrderSubtitle() { return QStringLiteral("با شماره سفارش و موبایل"); }
    // Same words as profileTitle(), so that the menu entry matches the heading of the page; change
    // both together.
    static QString accountInfo() { return QStringLiteral("اطلاعات حساب"); }
    // Lists name, birth date, mobile and password as the contents of the profile page, so it must
    // follow that page when fields move.
    static QString accountInfoSubtitle() { return QStringLiteral("نام، تاریخ تولد، موبایل و رمز"); }
    static QString devices() { return QStringLiteral("دستگاه‌های متصل"); }
    static QString notifications() { return QStringLiteral("اعلان‌ها"); }
    // "۳ اعلان خوانده‌نشده".
    static QString unreadCount(qint64 count);
    // Heads the settings for topics, while notifications() names the list of messages.
    static QString notificationSettings() { return QStringLiteral("تنظیمات اعلان‌ها"); }
    // Names the same four topics as the switches in NotificationPrefs: orders, promotions, stock
    // alerts and support. A fifth switch would need a mention here.
    static QString notificationSettingsSubtitle() { return QStringLiteral("سفارش‌ها، تخفیف‌ها، موجودی و پشتیبانی"); }
    // The heading for the three choices that follow: as the system, light and dark.
    static QString displayMode() { return QStringLiteral("حالت نمایش"); }
    static QString displaySystem() { return QStringLiteral("مطابق سیستم"); }
    static QString displayLight() { return QStringLiteral("روشن"); }
    static QString displayDark() { return QStringLiteral("تاریک"); }
    static QString about() { return QStringLiteral("درباره کلوارو"); }
    static QString aboutSubtitle() { return QStringLiteral("نسخه، توسعه‌دهنده و قوانین"); }
    // The full menu wording; the dialog's button uses the shorter logoutConfirm().
    static QString logout() { return QStringLiteral("خروج از حساب"); }
    static QString deleteAccount() { return QStringLiteral("حذف حساب کاربری"); }
    // Question, message and button of one dialog; the message says that buying again requires
    // signing in.
    static QString logoutQuestion() { return QStringLiteral("از حساب خود خارج می‌شوید؟"); }
    static QString logoutMessage() { return QStringLiteral("برای خرید دوباره باید وارد شوید."); }
    static QString logoutConfirm() { return QStringLiteral("خروج"); }

    // --- the profile ---
    static QString profileTitle() { return QStringLiteral("اطلاعات حساب"); }
    static QString nameLabel() { return QStringLiteral("نام و نام خانوادگی"); }
    // The label of the national identity code; it says nothing about length or format.
    static QString nationalCodeLabel() { return QStringLiteral("کد ملی"); }
    // Labels the whole date, while day, month and year below label its three parts.
    static QString birthDate() { return QStringLiteral("تاریخ تولد"); }
    static QString day() { return QStringLiteral("روز"); }
    static QString month() { return QStringLiteral("ماه"); }
    static QString year() { return QStringLiteral("سال"); }
    static QString gender() { return QStringLiteral("جنسیت"); }
    static QString male() { return QStringLiteral("مرد"); }
    static QString female() { return QStringLiteral("زن"); }
    static QString newsletter() { return QStringLiteral("دریافت خبرنامه"); }
    // Promises news of discounts and special offers only; the switches for notifications have
    // texts of their own.
    static QString newsletterSubtitle() { return QStringLiteral("اطلاع از تخفیف‌ها و پیشنهادهای ویژه"); }
    // The profile page's longer wording; the password section has its own save().
    static QString saveChanges() { return QStringLiteral("ذخیره تغییرات"); }
    static QString security() { return QStringLiteral("امنیت و ورود"); }
    static QString mobile() { return QStringLiteral("شماره موبایل"); }
    static QString email() { return QStringLiteral("ایمیل"); }
    // Stands in for a contact that has no value yet, so it should not be treated as a real mobile
    // number or email.
    static QString notSet() { return QStringLiteral("ثبت نشده"); }
    // For an account without a password; changePassword() is the counterpart for one that has it.
    static QString setPassword() { return QStringLiteral("تعیین رمز عبور"); }
    static QString changePassword() { return QStringLiteral("تغییر رمز عبور"); }
    static QString twoStep() { return QStringLiteral("امنیت و ورود دومرحله‌ای"); }
    // A pair with disabled(), worded without a subject so that it fits beside any setting.
    static QString enabled() { return QStringLiteral("فعال"); }
    static QString disabled() { return QStringLiteral("غیرفعال"); }
    // Longer than notificationSettingsSubtitle(): it also mentions the state of notifications on
    // this device, not just the topics.
    static QString notificationSettingsHint() { return QStringLiteral("انتخاب موضوع اعلان‌ها و وضعیت اعلان روی این دستگاه"); }
    // One message for two failures, a date with a part missing and a date that does not exist.
    static QString birthDateIncomplete() { return QStringLiteral("تاریخ تولد را کامل و معتبر وارد کنید."); }
    static QString profileSaved() { return QStringLiteral("پروفایل ذخیره شد."); }
    // Heads the two picture actions, picking from the gallery and removing; each has its own
    // confirmation below.
    static QString pictureTitle() { return QStringLiteral("تصویر پروفایل"); }
    static QString pickPicture() { return QStringLiteral("انتخاب از گالری"); }
    static QString removePicture() { return QStringLiteral("حذف تصویر"); }
    static QString pictureUpdated() { return QStringLiteral("تصویر پروفایل به‌روز شد."); }
    static QString pictureRemoved() { return QStringLiteral("تصویر پروفایل حذف شد."); }

    // --- the password sheet ---
    static QString currentPassword() { return QStringLiteral("رمز عبور فعلی"); }
    static QString newPassword() { return QStringLiteral("رمز عبور جدید"); }
    // Labels the second entry of the new password, which is there to be compared with the first.
    static QString repeatPassword() { return QStringLiteral("تکرار رمز عبور جدید"); }
    // What the required-field message names: "رمز فعلی الزامی است.".
    static QString currentPasswordShort() { return QStringLiteral("رمز فعلی"); }
    // The short form, where saveChanges() says "save changes".
    static QString save() { return QStringLiteral("ذخیره"); }
    // Also tells the user that the other devices were signed out, so it may be shown only after a
    // change that really ends those sessions.
    static QString passwordChanged() { return QStringLiteral("رمز تغییر کرد و از سایر دستگاه‌ها خارج شدید."); }

    // --- the contact sheet ---
    static QString changeMobile() { return QStringLiteral("تغییر شماره موبایل"); }
    static QString changeEmail() { return QStringLiteral("تغییر ایمیل"); }
    // The password counterpart of reauthByCode; which of them fits depends on the ways that
    // ReauthStatus offers.
    static QString reauthByPassword() { return QStringLiteral("برای ادامه، رمز عبور خود را وارد کنید."); }
    static QString password() { return QStringLiteral("رمز عبور"); }
    // "برای ادامه، کد تأیید ارسال‌شده به شماره موبایل فعلی را وارد کنید.".
    static QString reauthByCode(bool toEmail);
    // First request for a code; resendCode() is the wording for later ones.
    static QString sendCode() { return QStringLiteral("ارسال کد تأیید"); }
    static QString resendCode() { return QStringLiteral("ارسال مجدد کد"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
    // Names no destination, unlike codeSentTo, which says whether the new email or the new number
    // received the code.
    static QString codeSent() { return QStringLiteral("کد تأیید ارسال شد."); }
    static QString enterPassword() { return QStringLiteral("رمز عبور را وارد کنید."); }
    // About a code that is too short, not one that the server rejected.
    static QString codeIncomplete() { return QStringLiteral("کد تأیید را کامل وارد کنید."); }
    static QString newMobile() { return QStringLiteral("شماره موبایل جدید"); }
    static QString newEmail() { return QStringLiteral("ایمیل جدید"); }
    // True selects the new email, false the new mobile number; contactChanged uses the flag the
    // same way.
    static QString codeSentTo(bool email);
    // Asks the user to confirm their identity first, for a contact change tried before
    // re-authentication.
    static QString reauthFirst() { return QStringLiteral("لطفاً ابتدا هویت خود را تأیید کنید."); }
    // "کد ارسال‌شده به ۰۹۱۲ ۳۴۵ ۶۷۸۹ را وارد کنید.".
    static QString enterCodeSentTo(const QString &shownValue);
    // Shorter than resendCode(), which also names the code.
    static QString resend() { return QStringLiteral("ارسال مجدد"); }
    // Offers a way back to correct the new address or number after a code has been sent to it.
    static QString editValue() { return QStringLiteral("ویرایش مقدار"); }
    // Covers both effects of the step, confirming the code and storing the new contact.
    static QString confirmAndSave() { return QStringLiteral("تأیید و ثبت"); }
    static QString contactChanged(bool email);
    // A test server's code, shown in development builds only.
    static QString testCode(const QString &code);

    // --- notifications ---
    static QString markAllRead() { return QStringLiteral("خواندن همه"); }
    // Heading of the empty list; the message below it says what will appear there.
    static QString noNotifications() { return QStringLiteral("اعلانی ندارید"); }
    static QString noNotificationsMessage() { return QStringLiteral("وضعیت سفارش‌ها و پاسخ‌های پشتیبانی اینجا نمایش داده می‌شود."); }
    // For a notification whose link could not be opened.
    static QString linkFailed() { return QStringLiteral("باز کردن لینک ممکن نشد."); }
    // Reads as the start of a sentence that the four topic titles below complete.
    static QString receiveAbout() { return QStringLiteral("دریافت اعلان درباره"); }
    // Explains why no switch covers security: sign-in and password notices are sent whatever the
    // user chooses, and NotificationPrefs has no field for them.
    static QString securityNote() { return QStringLiteral("اعلان‌های امنیتی (ورود، تغییر رمز و …) همیشه ارسال می‌شوند."); }
    // The four title and subtitle pairs correspond to the fields orders, promotions, stockAlerts
    // and support of NotificationPrefs.
    static QString prefOrders() { return QStringLiteral("سفارش‌ها"); }
    static QString prefOrdersSubtitle() { return QStringLiteral("ثبت، پرداخت، ارسال و تحویل سفارش"); }
    static QString prefPromotions() { return QStringLiteral("تخفیف‌ها و پیشنهادها"); }
    static QString prefPromotionsSubtitle() { return QStringLiteral("جشنواره‌ها، کدهای تخفیف و پیشنهادهای ویژه"); }
    // One switch for both stock and price alerts, so turning it off concerns the two kinds of
    // ProductAlert together.
    static QString prefStock() { return QStringLiteral("هشدار موجودی و قیمت"); }
    static QString prefStockSubtitle() { return QStringLiteral("موجود شدن یا کاهش قیمت کالاهای موردنظر"); }
    // Its subtitle extends support to tickets, returns and disputes.
    static QString prefSupport() { return QStringLiteral("پشتیبانی"); }
    static QString prefSupportSubtitle() { return QStringLiteral("پاسخ تیکت‌ها، مرجوعی‌ها و داوری‌ها"); }
    // A passing state without a hint; the three results below each come with one.
    static QString pushChecking() { return QStringLiteral("در حال بررسی…"); }
    // The service is not set up yet, which the user cannot change, so the hint points to the
    // notification list in the account.
    static QString pushNotSetUp() { return QStringLiteral("اعلان‌های فوری هنوز راه‌اندازی نشده است"); }
    static QString pushNotSetUpHint() { return QStringLiteral("فعلاً اعلان‌ها را در بخش «اعلان‌ها»ی حساب کاربری ببینید."); }
    // The device itself cannot receive push messages; unlike pushFailed(), trying again does not
    // help.
    static QString pushUnsupported() { return QStringLiteral("این دستگاه از اعلان‌های فوری پشتیبانی نمی‌کند"); }
    static QString pushUnsupportedHint() { return QStringLiteral("اعلان‌ها در بخش «اعلان‌ها»ی حساب کاربری نمایش داده می‌شوند."); }
    // The connection to the service failed, and the hint suggests checking the internet and coming
    // back later.
    static QString pushFailed() { return QStringLiteral("اتصال به سرویس اعلان برقرار نشد"); }
    static QString pushFailedHint() { return QStringLiteral("اتصال اینترنت را بررسی کنید و بعداً دوباره سر بزنید."); }

    // --- alerts ---
    static QString alertsTitle() { return QStringLiteral("هشدارهای من"); }
    static QString noAlerts() { return QStringLiteral("هشداری ثبت نکرده‌اید"); }
    // Tells the user that alerts are set on a product's page; browseProducts() is the matching way
    // there.
    static QString noAlertsMessage() { return QStringLiteral("در صفحه محصول، برای موجود شدن یا کاهش قیمت هشدار بگذارید."); }
    static QString browseProducts() { return QStringLiteral("مشاهده محصولات"); }
    // "قیمت هدف: ۱۲٬۰۰۰ تومان".
    static QString targetPrice(Rial price);
    static QString remove() { return QStringLiteral("حذف"); }
    // The question before removal; alertRemoved() belongs after it has succeeded.
    static QString removeAlertQuestion() { return QStringLiteral("هشدار حذف شود؟"); }
    static QString alertRemoved() { return QStringLiteral("هشدار حذف شد."); }

    // --- devices ---
    static QString noDevices() { return QStringLiteral("دستگاهی ثبت نشده"); }
    // "نسخه ۱٫۴٫۰ · آخرین استفاده ۲ روز پیش"; empty when neither is known.
    static QString deviceLine(const std::optional<QString> &version, const std::optional<QDateTime> &lastUsed);
    // Marks the device in use, whose sign-out has its own question and message because it ends the
    // current session.
    static QString thisDevice() { return QStringLiteral("این دستگاه"); }
    static QString signOutDevice() { return QStringLiteral("خروج از این دستگاه"); }
    static QString signOutThisQuestion() { return QStringLiteral("از این دستگاه خارج می‌شوید؟"); }
    // Warns that the current session closes; signOutOtherMessage() is for a device other than this
    // one.
    static QString signOutThisMessage() { return QStringLiteral("نشست فعلی شما بسته می‌شود."); }
    // "خروج از «آیفون مریم»؟".
    static QString signOutOtherQuestion(const QString &name);
    static QString signOutOtherMessage() { return QStringLiteral("این دستگاه از حساب شما خارج می‌شود."); }
    // Same word as logoutConfirm(), kept separate for the device dialogs.
    static QString signOut() { return QStringLiteral("خروج"); }
    static QString deviceSignedOut() { return QStringLiteral("دستگاه خارج شد."); }

    // --- reviews ---
    static QString noReviews() { return QStringLiteral("هنوز نظری ثبت نکرده‌اید"); }
    static QString noReviewsMessage() { return QStringLiteral("پس از خرید، تجربه خود را با دیگران به اشتراک بگذارید."); }
    // A generic word for the product, usable where no name is at hand.
    static QString product() { return QStringLiteral("محصول"); }
    // Tells a seller's answer apart from the store's own, which storeReply() labels.
    static QString sellerReply() { return QStringLiteral("پاسخ فروشنده"); }
    static QString storeReply() { return QStringLiteral("پاسخ کلوارو"); }

    // --- account deletion ---
    static QString readFirst() { return QStringLiteral("قبل از ادامه بخوانید"); }
    // One string with line breaks, so the view showing it must allow several lines.
    static QString deletionWarning();
    static QString deletionReason() { return QStringLiteral("دلیل حذف حساب"); }
    // The order is the order of display, with otherReason() last.
    static QStringList deletionReasons();
    // Used both as an entry of deletionReasons and as the value to compare a choice with;
    // explainReason() labels the free text that goes with it.
    static QString otherReason() { return QStringLiteral("سایر"); }
    static QString explainReason() { return QStringLiteral("توضیح دلیل"); }
    // Written in the first person as the user's own statement, so it suits a box to tick before
    // the request.
    static QString irreversible() { return QStringLiteral("می‌دانم که این عمل قابل بازگشت نیست."); }
    static QString requestDeletion() { return QStringLiteral("درخواست حذف حساب"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString deleteQuestion() { return QStringLiteral("حذف حساب کاربری؟"); }
    // Repeats the 30 days given in deletionWarning and in the fallback of deletionScheduled; keep
    // the three equal.
    static QString deleteMessage() { return QStringLiteral("حساب شما همین حالا غیرفعال و پس از ۳۰ روز به‌طور کامل حذف می‌شود. این عمل قابل بازگشت نیست."); }
    static QString deleteConfirm() { return QStringLiteral("حذف حساب"); }
    // "درخواست حذف ثبت شد. حساب شما در ۲۴ دی ۱۴۰۵ حذف می‌شود." (in "۳۰ روز آینده" without a date).
    static QString deletionScheduled(const std::optional<QDateTime> &when);
};

// The same texts for QML (AccountScreenTexts.hubTitle, AccountScreenTexts.points(12), ...).
class AccountScreenTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountScreenTexts)
    QML_SINGLETON
#define ACCOUNT_SCREEN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return AccountScreenTexts::name(); } \
private:
    ACCOUNT_SCREEN_TEXT(hubTitle)
    ACCOUNT_SCREEN_TEXT(guestTitle)
    ACCOUNT_SCREEN_TEXT(guestMessage)
    ACCOUNT_SCREEN_TEXT(guestAction)
    ACCOUNT_SCREEN_TEXT(sellerMode)
    ACCOUNT_SCREEN_TEXT(sellerEnterOrRegister)
    ACCOUNT_SCREEN_TEXT(sellerApply)
    ACCOUNT_SCREEN_TEXT(sellerProfileMissing)
    ACCOUNT_SCREEN_TEXT(quickOrders)
    ACCOUNT_SCREEN_TEXT(quickWallet)
    ACCOUNT_SCREEN_TEXT(quickNotifications)
    ACCOUNT_SCREEN_TEXT(groupShopping)
    ACCOUNT_SCREEN_TEXT(groupMoney)
    ACCOUNT_SCREEN_TEXT(groupSupport)
    ACCOUNT_SCREEN_TEXT(groupAccount)
    ACCOUNT_SCREEN_TEXT(myOrders)
    ACCOUNT_SCREEN_TEXT(addresses)
    ACCOUNT_SCREEN_TEXT(wishlist)
    ACCOUNT_SCREEN_TEXT(returns)
    ACCOUNT_SCREEN_TEXT(myReviews)
    ACCOUNT_SCREEN_TEXT(alertsTile)
    ACCOUNT_SCREEN_TEXT(wallet)
    ACCOUNT_SCREEN_TEXT(pointsTile)
    ACCOUNT_SCREEN_TEXT(referral)
    ACCOUNT_SCREEN_TEXT(tickets)
    ACCOUNT_SCREEN_TEXT(disputes)
    ACCOUNT_SCREEN_TEXT(help)
    ACCOUNT_SCREEN_TEXT(faq)
    ACCOUNT_SCREEN_TEXT(contact)
    ACCOUNT_SCREEN_TEXT(trackOrder)
    ACCOUNT_SCREEN_TEXT(trackOrderSubtitle)
    ACCOUNT_SCREEN_TEXT(accountInfo)
    ACCOUNT_SCREEN_TEXT(accountInfoSubtitle)
    ACCOUNT_SCREEN_TEXT(devices)
    ACCOUNT_SCREEN_TEXT(notifications)
    ACCOUNT_SCREEN_TEXT(notificationSettings)
    ACCOUNT_SCREEN_TEXT(notificationSettingsSubtitle)
    ACCOUNT_SCREEN_TEXT(displayMode)
    ACCOUNT_SCREEN_TEXT(displaySystem)
    ACCOUNT_SCREEN_TEXT(displayLight)
    ACCOUNT_SCREEN_TEXT(displayDark)
    ACCOUNT_SCREEN_TEXT(about)
    ACCOUNT_SCREEN_TEXT(aboutSubtitle)
    ACCOUNT_SCREEN_TEXT(logout)
    ACCOUNT_SCREEN_TEXT(deleteAccount)
    ACCOUNT_SCREEN_TEXT(logoutQuestion)
    ACCOUNT_SCREEN_TEXT(logoutMessage)
    ACCOUNT_SCREEN_TEXT(logoutConfirm)
    ACCOUNT_SCREEN_TEXT(profileTitle)
    ACCOUNT_SCREEN_TEXT(nameLabel)
    ACCOUNT_SCREEN_TEXT(nationalCodeLabel)
    ACCOUNT_SCREEN_TEXT(birthDate)
    ACCOUNT_SCREEN_TEXT(day)
    ACCOUNT_SCREEN_TEXT(month)
    ACCOUNT_SCREEN_TEXT(year)
    ACCOUNT_SCREEN_TEXT(gender)
    ACCOUNT_SCREEN_TEXT(male)
    ACCOUNT_SCREEN_TEXT(female)
    ACCOUNT_SCREEN_TEXT(newsletter)
    ACCOUNT_SCREEN_TEXT(newsletterSubtitle)
    ACCOUNT_SCREEN_TEXT(saveChanges)
    ACCOUNT_SCREEN_TEXT(security)
    ACCOUNT_SCREEN_TEXT(mobile)
    ACCOUNT_SCREEN_TEXT(email)
    ACCOUNT_SCREEN_TEXT(notSet)
    ACCOUNT_SCREEN_TEXT(setPassword)
    ACCOUNT_SCREEN_TEXT(changePassword)
    ACCOUNT_SCREEN_TEXT(twoStep)
    ACCOUNT_SCREEN_TEXT(enabled)
    ACCOUNT_SCREEN_TEXT(disabled)
    ACCOUNT_SCREEN_TEXT(notificationSettingsHint)
    ACCOUNT_SCREEN_TEXT(birthDateIncomplete)
    ACCOUNT_SCREEN_TEXT(profileSaved)
    ACCOUNT_SCREEN_TEXT(pictureTitle)
    ACCOUNT_SCREEN_TEXT(pickPicture)
    ACCOUNT_SCREEN_TEXT(removePicture)
    ACCOUNT_SCREEN_TEXT(pictureUpdated)
    ACCOUNT_SCREEN_TEXT(pictureRemoved)
    ACCOUNT_SCREEN_TEXT(currentPassword)
    ACCOUNT_SCREEN_TEXT(newPassword)
    ACCOUNT_SCREEN_TEXT(repeatPassword)
    ACCOUNT_SCREEN_TEXT(currentPasswordShort)
    ACCOUNT_SCREEN_TEXT(save)
    ACCOUNT_SCREEN_TEXT(passwordChanged)
    ACCOUNT_SCREEN_TEXT(changeMobile)
    ACCOUNT_SCREEN_TEXT(changeEmail)
    ACCOUNT_SCREEN_TEXT(reauthByPassword)
    ACCOUNT_SCREEN_TEXT(password)
    ACCOUNT_SCREEN_TEXT(sendCode)
    ACCOUNT_SCREEN_TEXT(resendCode)
    ACCOUNT_SCREEN_TEXT(confirm)
    ACCOUNT_SCREEN_TEXT(codeSent)
    ACCOUNT_SCREEN_TEXT(enterPassword)
    ACCOUNT_SCREEN_TEXT(codeIncomplete)
    ACCOUNT_SCREEN_TEXT(newMobile)
    ACCOUNT_SCREEN_TEXT(newEmail)
    ACCOUNT_SCREEN_TEXT(reauthFirst)
    ACCOUNT_SCREEN_TEXT(resend)
    ACCOUNT_SCREEN_TEXT(editValue)
    ACCOUNT_SCREEN_TEXT(confirmAndSave)
    ACCOUNT_SCREEN_TEXT(markAllRead)
    ACCOUNT_SCREEN_TEXT(noNotifications)
    ACCOUNT_SCREEN_TEXT(noNotificationsMessage)
    ACCOUNT_SCREEN_TEXT(linkFailed)
    ACCOUNT_SCREEN_TEXT(receiveAbout)
    ACCOUNT_SCREEN_TEXT(securityNote)
    ACCOUNT_SCREEN_TEXT(prefOrders)
    ACCOUNT_SCREEN_TEXT(prefOrdersSubtitle)
    ACCOUNT_SCREEN_TEXT(prefPromotions)
    ACCOUNT_SCREEN_TEXT(prefPromotionsSubtitle)
    ACCOUNT_SCREEN_TEXT(prefStock)
    ACCOUNT_SCREEN_TEXT(prefStockSubtitle)
    ACCOUNT_SCREEN_TEXT(prefSupport)
    ACCOUNT_SCREEN_TEXT(prefSupportSubtitle)
    ACCOUNT_SCREEN_TEXT(pushChecking)
    ACCOUNT_SCREEN_TEXT(pushNotSetUp)
    ACCOUNT_SCREEN_TEXT(pushNotSetUpHint)
    ACCOUNT_SCREEN_TEXT(pushUnsupported)
    ACCOUNT_SCREEN_TEXT(pushUnsupportedHint)
    ACCOUNT_SCREEN_TEXT(pushFailed)
    ACCOUNT_SCREEN_TEXT(pushFailedHint)
    ACCOUNT_SCREEN_TEXT(alertsTitle)
    ACCOUNT_SCREEN_TEXT(noAlerts)
    ACCOUNT_SCREEN_TEXT(noAlertsMessage)
    ACCOUNT_SCREEN_TEXT(browseProducts)
    ACCOUNT_SCREEN_TEXT(remove)
    ACCOUNT_SCREEN_TEXT(removeAlertQuestion)
    ACCOUNT_SCREEN_TEXT(alertRemoved)
    ACCOUNT_SCREEN_TEXT(noDevices)
    ACCOUNT_SCREEN_TEXT(thisDevice)
    ACCOUNT_SCREEN_TEXT(signOutDevice)
    ACCOUNT_SCREEN_TEXT(signOutThisQuestion)
    ACCOUNT_SCREEN_TEXT(signOutThisMessage)
    ACCOUNT_SCREEN_TEXT(signOutOtherMessage)
    ACCOUNT_SCREEN_TEXT(signOut)
    ACCOUNT_SCREEN_TEXT(deviceSignedOut)
    ACCOUNT_SCREEN_TEXT(noReviews)
    ACCOUNT_SCREEN_TEXT(noReviewsMessage)
    ACCOUNT_SCREEN_TEXT(product)
    ACCOUNT_SCREEN_TEXT(sellerReply)
    ACCOUNT_SCREEN_TEXT(storeReply)
    ACCOUNT_SCREEN_TEXT(readFirst)
    ACCOUNT_SCREEN_TEXT(deletionReason)
    ACCOUNT_SCREEN_TEXT(otherReason)
    ACCOUNT_SCREEN_TEXT(explainReason)
    ACCOUNT_SCREEN_TEXT(irreversible)
    ACCOUNT_SCREEN_TEXT(requestDeletion)
    ACCOUNT_SCREEN_TEXT(cancel)
    ACCOUNT_SCREEN_TEXT(deleteQuestion)
    ACCOUNT_SCREEN_TEXT(deleteMessage)
    ACCOUNT_SCREEN_TEXT(deleteConfirm)
    ACCOUNT_SCREEN_TEXT(deletionWarning)
#undef ACCOUNT_SCREEN_TEXT
    Q_PROPERTY(QStringList deletionReasons READ deletionReasons CONSTANT)
public:
    using QObject::QObject;
    // Written by hand because the macro above produces QString properties only. The Q_PROPERTY
    // reads through this function, so both must keep the same name and type.
    QStringList deletionReasons() const { return AccountScreenTexts::deletionReasons(); }
    // QML passes the amount as a plain number of rials, which is wrapped in a Rial here; passing
    // toman would show a wrong sum.
    Q_INVOKABLE QString walletChip(qint64 rials) const { return AccountScreenTexts::walletChip(Rial{rials}); }
    // A method, not a property, so QML has to call it with a count, as in points(12).
    Q_INVOKABLE QString points(qint64 points) const { return AccountScreenTexts::points(points); }
    Q_INVOKABLE QString sellerShop(const QString &shop, const QString &status) const
    {
        return AccountScreenTexts::sellerShop(shop, status);
    }
    // Takes the count from the caller on each call, so a QML binding updates when the count it
    // passes changes.
    Q_INVOKABLE QString unreadCount(qint64 count) const { return AccountScreenTexts::unreadCount(count); }
    // The flag means the current email, while in codeSentTo and contactChanged it means the new
    // one.
    Q_INVOKABLE QString reauthByCode(bool toEmail) const { return AccountScreenTexts::reauthByCode(toEmail); }
    Q_INVOKABLE QString codeSentTo(bool email) const { return AccountScreenTexts::codeSentTo(email); }
    // Expects a value already formatted for display, because it is put into the sentence
    // unchanged.
    Q_INVOKABLE QString enterCodeSentTo(const QString &value) const { return AccountScreenTexts::enterCodeSentTo(value); }
    Q_INVOKABLE QString contactChanged(bool email) const { return AccountScreenTexts::contactChanged(email); }
    Q_INVOKABLE QString testCode(const QString &code) const { return AccountScreenTexts::testCode(code); }
    // Takes rials like walletChip, although the text shows toman.
    Q_INVOKABLE QString targetPrice(qint64 rials) const { return AccountScreenTexts::targetPrice(Rial{rials}); }
    // The name is placed between quotation marks as it stands, so an empty one would leave an
    // empty pair.
    Q_INVOKABLE QString signOutOtherQuestion(const QString &name) const
    {
        return AccountScreenTexts::signOutOtherQuestion(name);
    }
};
