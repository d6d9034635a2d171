/*
 * Holds the Persian texts of the marketing lists in one place and offers part of them to QML. C++
 * code calls the static functions directly; texts with a changing part take it as a ready-made
 * string and only put the words around it, so numbers are formatted by the caller. The QObject
 * singleton keeps no text of its own: its constant properties call the static functions, so both
 * sides read the same wording.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the marketing lists (coupons first), their cards and sheets, for
// the screens and the tests.
struct MarketingTexts {
    // Label of the unfiltered tab; marketingTabs() pairs it with the empty key and puts it first.
    static QString tabAll() { return QStringLiteral("همه"); }
    static QString featureDisabledTitle() { return QStringLiteral("این بخش غیرفعال است"); }
    static QString options() { return QStringLiteral("گزینه‌ها"); }

    // Coupons: the page.
    static QString couponsTitle() { return QStringLiteral("کدهای تخفیف"); }
    static QString couponsSubtitle() { return QStringLiteral("کوپن‌های اختصاصی غرفه (هزینه با فروشنده)"); }
    static QString newCoupon() { return QStringLiteral("کد جدید"); }
    static QString couponSearchHint() { return QStringLiteral("جستجوی کد یا عنوان"); }
    static QString tabActive() { return QStringLiteral("فعال"); }
    static QString tabScheduled() { return QStringLiteral("زمان‌بندی‌شده"); }
    static QString tabExpired() { return QStringLiteral("منقضی"); }
    static QString tabInactive() { return QStringLiteral("غیرفعال"); }
    static QString noResult() { return QStringLiteral("نتیجه‌ای پیدا نشد"); }
    static QString couponsEmptyTitle() { return QStringLiteral("کد تخفیفی در این بخش ندارید"); }
    static QString couponsEmptyMessage() { return QStringLiteral("با کد تخفیف اختصاصی، خریداران را به غرفهٔ خود دعوت کنید."); }

    // Coupons: the card.
    static QString typePercent() { return QStringLiteral("درصدی"); }
    static QString typeAmount() { return QStringLiteral("مبلغ ثابت"); }
    static QString typeFreeShipping() { return QStringLiteral("ارسال رایگان"); }
    static QString isPublic() { return QStringLiteral("نمایش عمومی"); }
    static QString firstOrderOnly() { return QStringLiteral("فقط خرید اول"); }
    // "۳ بار استفاده شده · بدون سقف"
    static QString usedWithoutLimit(const QString &used) { return used + QStringLiteral(" بار استفاده شده · بدون سقف"); }
    // "۳ از ۱۰ استفاده"
    static QString usedOfLimit(const QString &used, const QString &limit)
    {
        // Joined in reading order with the spaces inside the literals: "۳" and "۱۰" give "۳ از ۱۰
        // استفاده". Both arguments go in unchanged, so digits that should be Persian must already
        // be so.
        return used + QStringLiteral(" از ") + limit + QStringLiteral(" استفاده");
    }
    // The trailing space belongs to the text here and in until(), so a value can be appended
    // directly.
    static QString from() { return QStringLiteral("از "); }
    static QString until() { return QStringLiteral("تا "); }
    static QString codeCopied(const QString &code) { return QStringLiteral("کد ") + code + QStringLiteral(" کپی شد."); }
    static QString copyCode() { return QStringLiteral("کپی کد"); }

    // Coupons: the menu and its outcomes.
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString deactivate() { return QStringLiteral("غیرفعال کردن"); }
    static QString notDeletable() { return QStringLiteral("قابل حذف نیست (استفاده شده)"); }
    static QString deleteTitle() { return QStringLiteral("حذف کد تخفیف"); }
    // The code stands in the question itself, so the user sees which coupon would go for good.
    static QString deleteMessage(const QString &code) { return QStringLiteral("کد ") + code + QStringLiteral(" برای همیشه حذف شود؟"); }
    static QString deleted() { return QStringLiteral("کد تخفیف حذف شد."); }
    static QString activated() { return QStringLiteral("کد تخفیف فعال شد."); }
    static QString deactivated() { return QStringLiteral("کد تخفیف غیرفعال شد."); }
    static QString cannotDeleteTitle() { return QStringLiteral("امکان حذف وجود ندارد"); }
    static QString usedOnlyDeactivate() { return QStringLiteral("این کد تخفیف استفاده شده و فقط می‌توان آن را غیرفعال کرد."); }
    static QString activeSwitch() { return QStringLiteral("فعال بودن کد"); }
};

// QML sees this class under the name MarketingTexts. To expose another text, add a MARKETING_TEXT
// line with the name of a static function that takes no arguments; the macro calls it as name(),
// so texts with parameters cannot go through it. Each expansion ends in private:, which is why the
// constructor needs its own public: below.
class MarketingTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MarketingTexts)
    QML_SINGLETON
#define MARKETING_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return MarketingTexts::name(); } \
private:
    MARKETING_TEXT(featureDisabledTitle)
    MARKETING_TEXT(options)
    MARKETING_TEXT(couponsTitle)
    MARKETING_TEXT(couponsSubtitle)
    MARKETING_TEXT(newCoupon)
    MARKETING_TEXT(couponSearchHint)
    MARKETING_TEXT(noResult)
    MARKETING_TEXT(couponsEmptyTitle)
    MARKETING_TEXT(couponsEmptyMessage)
    MARKETING_TEXT(isPublic)
    MARKETING_TEXT(firstOrderOnly)
    MARKETING_TEXT(copyCode)
    MARKETING_TEXT(activeSwitch)
#undef MARKETING_TEXT
public:
    using QObject::QObject;
};
