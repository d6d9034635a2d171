/*
 * Holds the Persian wording of the ads pages as static functions and passes part of it on to QML
 * as constant singleton properties. Functions with a parameter put it into the sentence unchanged,
 * so callers hand over amounts, dates and numbers that are already formatted. The QML side carries
 * only texts without parameters; the composed ones reach the page through the C++ rules and views.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the product ads: the list page, the ad card, the purchase page,
// its quote card and sheets.
struct AdTexts {
    // The list page.
    static QString title() { return QStringLiteral("تبلیغات کالا"); }
    static QString tagline() { return QStringLiteral("نمایش ویژهٔ کالا در دسته، جستجو و صفحهٔ اصلی"); }
    static QString walletSubtitle(const QString &toman) { return QStringLiteral("موجودی کیف پول: ") + toman; }
    static QString buy() { return QStringLiteral("خرید تبلیغ"); }
    // Tells the seller that only new purchases are off: the history and the cancelling of days not
    // yet started stay available.
    static QString buyingOff()
    {
        return QStringLiteral("خرید تبلیغ جدید در حال حاضر فعال نیست؛ سابقهٔ تبلیغات و لغو روزهای شروع‌نشده همچنان در دسترس است.");
    }
    // AdRules::builtInTabs() pairs these six labels with their status keys.
    static QString tabPending() { return QStringLiteral("در انتظار تأیید"); }
    static QString tabScheduled() { return QStringLiteral("زمان‌بندی شده"); }
    static QString tabActive() { return QStringLiteral("فعال"); }
    static QString tabEnded() { return QStringLiteral("پایان یافته"); }
    static QString tabRejected() { return QStringLiteral("رد شده"); }
    static QString tabCancelled() { return QStringLiteral("لغو شده"); }
    static QString emptyTitle() { return QStringLiteral("تبلیغی در این بخش ندارید"); }
    static QString emptyMessage()
    {
        return QStringLiteral("کالای خود را برای چند روز بالای فهرست دسته، نتایج جستجو یا صفحهٔ اصلی نمایش دهید.");
    }

    // Cancelling.
    static QString cancelTitle() { return QStringLiteral("لغو تبلیغ"); }
    static QString cancelBack() { return QStringLiteral("بازگشت"); }
    // Asked before cancelling, with the refund the ad offers; the wording counts the current day
    // as used.
    static QString cancelRefund(const QString &toman)
    {
        return QStringLiteral("با لغو، ") + toman
               + QStringLiteral(" بابت روزهای شروع‌نشده به کیف پول غرفه برمی‌گردد (روز جاری مصرف‌شده حساب می‌شود).");
    }
    // The question for a refund of zero, so that no amount is promised.
    static QString cancelNoRefund() { return QStringLiteral("با لغو این تبلیغ مبلغی به کیف پول بازنمی‌گردد. ادامه می‌دهید؟"); }
    // Told after cancelling, with the refund the server reports and not the one offered before.
    static QString cancelledRefund(const QString &toman)
    {
        return QStringLiteral("تبلیغ لغو شد و ") + toman + QStringLiteral(" به کیف پول برگشت.");
    }
    static QString cancelled() { return QStringLiteral("تبلیغ لغو شد."); }

    // The card.
    static QString product() { return QStringLiteral("کالا"); }
    static QString offer() { return QStringLiteral("پیشنهاد"); }
    // The number comes in as text with its digits already localised: "۵" gives "۵ روز".
    static QString days(const QString &n) { return n + QStringLiteral(" روز"); }
    // Both ends are written as given, so a caller that lacks one passes a placeholder;
    // AdRules::dates() uses a dash.
    static QString dateRange(const QString &from, const QString &to) { return from + QStringLiteral(" تا ") + to; }
    static QString refunded(const QString &toman) { return QStringLiteral("بازگشت داده شده: ") + toman; }
    static QString reason(const QString &text) { return QStringLiteral("علت: ") + text; }
    static QString impressions() { return QStringLiteral("نمایش"); }
    static QString clicks() { return QStringLiteral("کلیک"); }
    static QString ctr() { return QStringLiteral("نرخ کلیک"); }
    static QString cancelWithRefund(const QString &toman) { return QStringLiteral("لغو و بازگشت ") + toman; }
    static QString cancelAd() { return QStringLiteral("لغو تبلیغ"); }
};

// Each AD_TEXT line makes a property and its getter, which calls the AdTexts function of the same
// name. It therefore works only for functions without parameters, and CONSTANT fits because the
// texts do not change while the program runs. The macro ends in a private section, so members
// after the list need their own access label.
class AdTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AdTexts)
    QML_SINGLETON
#define AD_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return AdTexts::name(); } \
private:
    AD_TEXT(title)
    AD_TEXT(tagline)
    AD_TEXT(buy)
    AD_TEXT(buyingOff)
    AD_TEXT(emptyTitle)
    AD_TEXT(emptyMessage)
    AD_TEXT(impressions)
    AD_TEXT(clicks)
    AD_TEXT(ctr)
#undef AD_TEXT
public:
    using QObject::QObject;
};
