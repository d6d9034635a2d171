/*
 * Keeps the Persian wording of these screens in one place for C++ and QML alike. HelpTexts holds
 * it as static functions: the fixed phrases are returned right here, while the footer and the
 * texts that take a value are built in the source file. HelpTextsQml offers argument-free texts to
 * QML as constant properties whose getters call the HelpTexts function of the same name, so a
 * wording is changed once and both sides follow. Nothing here has state, and no order of calls is
 * needed.
 */
#pragma once
// Every user text of the help centre, the FAQ, static pages, the About page, the
// contact form and guest order tracking.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Holds no data, so its functions are called without an instance. Several phrases contain a
// zero-width non-joiner, which many editors do not show; if an edit drops it, the letters on
// either side join and the word reads wrongly.
struct HelpTexts {
    // Help centre
    static QString helpTitle() { return QStringLiteral("راهنما"); }
    static QString sellerHelpTitle() { return QStringLiteral("راهنمای پنل فروشندگان"); }
    static QString helpSearchHint() { return QStringLiteral("جستجو در راهنما…"); }
    static QString clear() { return QStringLiteral("پاک کردن"); }
    // For a help centre with nothing published yet; a search that finds nothing has its own text,
    // noResults, which suggests a shorter word.
    static QString noSections() { return QStringLiteral("هنوز مطلبی در راهنما منتشر نشده است"); }
    static QString noResults() { return QStringLiteral("مطلبی پیدا نشد؛ کلمهٔ کوتاه‌تری را امتحان کنید."); }
    static QString article() { return QStringLiteral("مطلب"); }
    static QString share() { return QStringLiteral("اشتراک‌گذاری"); }
    static QString previousArticle() { return QStringLiteral("مطلب قبلی"); }
    static QString nextArticle() { return QStringLiteral("مطلب بعدی"); }
    // Ends in a colon and a space, so the date can be appended directly.
    static QString updatedPrefix() { return QStringLiteral("آخرین به‌روزرسانی: "); }

    // FAQ
    static QString faqTitle() { return QStringLiteral("سوالات متداول"); }
    static QString faqSearchHint() { return QStringLiteral("جستجو در سوالات…"); }
    // Says that no question was found, as after a search, whereas faqEmpty says that none has been
    // entered at all.
    static QString faqNoMatch() { return QStringLiteral("سوالی پیدا نشد"); }
    static QString faqEmpty() { return QStringLiteral("سوالی ثبت نشده است"); }
    static QString faqNotFoundMessage() { return QStringLiteral("پاسخ خود را نیافتید؟ با ما در تماس باشید."); }
    // The same sentence as faqNotFoundMessage but without the closing full stop; a change of
    // wording has to be made in both.
    static QString faqContactLink() { return QStringLiteral("پاسخ خود را نیافتید؟ با ما در تماس باشید"); }
    static QString contactUs() { return QStringLiteral("تماس با ما"); }

    // Static pages
    static QString pageTitle() { return QStringLiteral("صفحه"); }

    // Contact form
    static QString contactChannels() { return QStringLiteral("راه‌های ارتباطی"); }
    static QString sendMessage() { return QStringLiteral("ارسال پیام"); }
    static QString nameLabel() { return QStringLiteral("نام و نام خانوادگی"); }
    // Names a mobile number or an email, so the one field has to accept either; mobileLabel below
    // asks for a mobile number only.
    static QString contactLabel() { return QStringLiteral("شماره موبایل یا ایمیل"); }
    static QString subjectLabel() { return QStringLiteral("موضوع"); }
    static QString messageLabel() { return QStringLiteral("متن پیام"); }
    static QString seeFaq() { return QStringLiteral("سوالات متداول را ببینید"); }
    static QString sentTitle() { return QStringLiteral("پیام شما دریافت شد"); }
    // The body that goes with sentTitle: it promises an answer at the first opportunity and names
    // no time.
    static QString sentMessage() { return QStringLiteral("همکاران ما در اولین فرصت پاسخ می‌دهند."); }
    static QString backHome() { return QStringLiteral("بازگشت به خانه"); }
    // One of three texts for a link that does not open: this one speaks of "this link",
    // trackingLinkFailed of the tracking link, and openFailed is worded as a failed attempt.
    static QString linkFailed() { return QStringLiteral("امکان باز کردن این پیوند نیست."); }

    // Guest order tracking
    static QString trackTitle() { return QStringLiteral("پیگیری سفارش"); }
    // Names the two values the form needs, the order number and the mobile number recorded in the
    // order. It must stay in step with orderNumberLabel and mobileLabel.
    static QString trackIntro() { return QStringLiteral("شماره سفارش و شماره موبایل ثبت‌شده در سفارش را وارد کنید."); }
    static QString orderNumberLabel() { return QStringLiteral("شماره سفارش"); }
    static QString mobileLabel() { return QStringLiteral("شماره موبایل"); }
    static QString track() { return QStringLiteral("پیگیری"); }
    // Speaks of "these details" together, so it does not tell which of the two values failed to
    // match.
    static QString orderNotFound() { return QStringLiteral("سفارشی با این مشخصات پیدا نشد."); }
    static QString parcels() { return QStringLiteral("مرسوله‌ها"); }
    static QString progress() { return QStringLiteral("روند سفارش"); }
    static QString noHistory() { return QStringLiteral("هنوز رویدادی برای این سفارش ثبت نشده است."); }
    static QString copyTrackingCode() { return QStringLiteral("کپی کد رهگیری"); }
    static QString trackingCodeCopied() { return QStringLiteral("کد رهگیری کپی شد."); }
    static QString trackParcel() { return QStringLiteral("رهگیری مرسوله"); }
    static QString trackingLinkFailed() { return QStringLiteral("امکان باز کردن پیوند رهگیری نیست."); }
    // "سفارش ۱۴۰۳"
    static QString orderTitle(const QString &number);
    // "مرسوله ۲"
    static QString parcelTitle(const QString &number);
    // "۳ قلم"
    static QString itemsCount(int count);
    // The label's digits are shown through Persian::shownDigits, so an address or branch name may
    // come with Latin digits.
    static QString pickupFrom(const QString &label);
    // Takes a finished date text: nothing in `when` is converted, neither its calendar nor its
    // digits. The same holds for shippedAt.
    static QString deliveredAt(const QString &when);
    static QString shippedAt(const QString &when);

    // About
    static QString aboutTitle() { return QStringLiteral("درباره اپلیکیشن"); }
    static QString developer() { return QStringLiteral("توسعه‌دهنده"); }
    static QString supportEmail() { return QStringLiteral("ایمیل پشتیبانی فنی"); }
    static QString website() { return QStringLiteral("وب‌سایت فروشگاه"); }
    // Reads "version installed from", an open phrase that the value shown beside it completes.
    static QString installedFrom() { return QStringLiteral("نسخهٔ نصب‌شده از"); }
    static QString checkUpdate() { return QStringLiteral("بررسی نسخهٔ جدید"); }
    static QString supportPhone() { return QStringLiteral("تلفن پشتیبانی"); }
    static QString displayMode() { return QStringLiteral("حالت نمایش"); }
    static QString terms() { return QStringLiteral("قوانین و مقررات"); }
    static QString privacy() { return QStringLiteral("حریم خصوصی"); }
    static QString sellerTerms() { return QStringLiteral("قرارداد فروشندگان"); }
    static QString trustSeal() { return QStringLiteral("نماد اعتماد الکترونیکی (اینماد)"); }
    static QString deleteAccount() { return QStringLiteral("حذف حساب کاربری"); }
    static QString emailCopied() { return QStringLiteral("ایمیل کپی شد."); }
    static QString openFailed() { return QStringLiteral("باز کردن لینک ممکن نشد."); }
    static QString updateCheckFailed() { return QStringLiteral("بررسی نسخهٔ جدید ممکن نشد؛ اتصال را بررسی کنید."); }
    // "نسخه ۲.۳.۰ (۴۱)"
    static QString versionPill(const QString &version, const QString &build);
    // "نسخهٔ ۲.۴.۰ آماده است"
    static QString updateReady(const QString &version);
    // "مشاهدهٔ نماد در enamad.ir"
    static QString trustSealLine(const QString &domain);
    // "ساخته‌شده با ♥ برای کلوارو · ۱۴۰۵"
    static QString footer();
};

// The QML face of HelpTexts, registered under that same name as a singleton. Each HELP_TEXT line
// declares a property and its public getter, then switches back to private, which is why the
// constructor needs its own public section after the list. The properties are CONSTANT, so they
// have no change signal and bindings do not refresh. A new text must be added both to HelpTexts
// and to this list before QML can read it; texts with arguments cannot be properties and stay in
// C++, as do article and updatedPrefix.
class HelpTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HelpTexts)
    QML_SINGLETON
#define HELP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return HelpTexts::name(); } \
private:
    HELP_TEXT(helpTitle)
    HELP_TEXT(sellerHelpTitle)
    HELP_TEXT(helpSearchHint)
    HELP_TEXT(clear)
    HELP_TEXT(noSections)
    HELP_TEXT(noResults)
    HELP_TEXT(share)
    HELP_TEXT(previousArticle)
    HELP_TEXT(nextArticle)
    HELP_TEXT(faqTitle)
    HELP_TEXT(faqSearchHint)
    HELP_TEXT(faqNoMatch)
    HELP_TEXT(faqEmpty)
    HELP_TEXT(faqNotFoundMessage)
    HELP_TEXT(faqContactLink)
    HELP_TEXT(contactUs)
    HELP_TEXT(pageTitle)
    HELP_TEXT(contactChannels)
    HELP_TEXT(sendMessage)
    HELP_TEXT(nameLabel)
    HELP_TEXT(contactLabel)
    HELP_TEXT(subjectLabel)
    HELP_TEXT(messageLabel)
    HELP_TEXT(seeFaq)
    HELP_TEXT(sentTitle)
    HELP_TEXT(sentMessage)
    HELP_TEXT(backHome)
    HELP_TEXT(trackTitle)
    HELP_TEXT(trackIntro)
    HELP_TEXT(orderNumberLabel)
    HELP_TEXT(mobileLabel)
    HELP_TEXT(track)
    HELP_TEXT(parcels)
    HELP_TEXT(progress)
    HELP_TEXT(noHistory)
    HELP_TEXT(copyTrackingCode)
    HELP_TEXT(trackParcel)
    HELP_TEXT(aboutTitle)
    HELP_TEXT(developer)
    HELP_TEXT(supportEmail)
    HELP_TEXT(website)
    HELP_TEXT(installedFrom)
    HELP_TEXT(checkUpdate)
    HELP_TEXT(supportPhone)
    HELP_TEXT(displayMode)
    HELP_TEXT(terms)
    HELP_TEXT(privacy)
    HELP_TEXT(sellerTerms)
    HELP_TEXT(trustSeal)
    HELP_TEXT(deleteAccount)
    HELP_TEXT(footer)
    HELP_TEXT(emailCopied)
    HELP_TEXT(linkFailed)
    HELP_TEXT(openFailed)
    HELP_TEXT(orderNotFound)
    HELP_TEXT(trackingCodeCopied)
    HELP_TEXT(trackingLinkFailed)
    HELP_TEXT(updateCheckFailed)
#undef HELP_TEXT
public:
    using QObject::QObject;
};
