/*
 * Holds the wording of the shared components once and offers it in two forms: static functions for
 * C++ and constant properties for QML. Each KELVARO_TEXT line builds a property and a getter that
 * forwards to the WidgetTexts function of the same name, so KELVARO_TEXT(retry) reads
 * WidgetTexts::retry(). A text added to the struct stays invisible to QML until it gets its own
 * macro line, and a macro line without a matching function does not compile. The properties are
 * CONSTANT, so bindings are not told of changes and a text must not vary while the program runs.
 * The macro ends in private, which is why the class reopens public before the constructors.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the shared components, in one place for screens and tests.
struct WidgetTexts {
    // Promises the user that stored data is being shown, so it fits only where there is some to
    // show.
    static QString offlineBanner() { return QStringLiteral("اتصال اینترنت برقرار نیست؛ اطلاعات ذخیره‌شده نمایش داده می‌شود."); }
    static QString networkErrorTitle() { return QStringLiteral("اتصال برقرار نشد"); }
    static QString errorTitle() { return QStringLiteral("خطا در دریافت اطلاعات"); }
    // Names no cause, so it suits a failure that brings no message of its own.
    static QString errorFallbackMessage() { return QStringLiteral("مشکلی پیش آمد. لطفاً دوباره تلاش کنید."); }
    static QString retry() { return QStringLiteral("تلاش مجدد"); }
    static QString backToHome() { return QStringLiteral("بازگشت به خانه"); }
    static QString seeAll() { return QStringLiteral("مشاهده همه"); }
    static QString productName() { return QStringLiteral("کلوارو"); }
    static QString unavailable() { return QStringLiteral("ناموجود"); }
    // The currency unit alone; the amount and the space between them are up to the caller.
    static QString toman() { return QStringLiteral("تومان"); }
    static QString digitalGoodsNotice()
    {
        // Tells the user to remove the goods from the cart, so it makes sense only next to one.
        return QStringLiteral("خرید کالای دیجیتال در این نسخه از اپلیکیشن ممکن نیست. لطفاً کالاهای دیجیتال را از سبد حذف کنید و آن‌ها را از وب‌سایت کلوارو بخرید.");
    }
    static QString productAddressMissing() { return QStringLiteral("نشانی صفحهٔ این کالا در دسترس نیست."); }
    static QString linkOpenFailed() { return QStringLiteral("باز کردن لینک ممکن نشد."); }
    static QString showPassword() { return QStringLiteral("نمایش رمز"); }
    static QString hidePassword() { return QStringLiteral("پنهان کردن رمز"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString themeSheetTitle() { return QStringLiteral("حالت نمایش"); }
    static QString themeSystem() { return QStringLiteral("مطابق سیستم"); }
    static QString themeLight() { return QStringLiteral("روشن"); }
    static QString themeDark() { return QStringLiteral("تاریک"); }
    static QString close() { return QStringLiteral("بستن"); }
    static QString back() { return QStringLiteral("بازگشت"); }
    static QString refreshing() { return QStringLiteral("در حال به‌روزرسانی"); }
    static QString shelfNext() { return QStringLiteral("بعدی"); }
    static QString shelfPrevious() { return QStringLiteral("قبلی"); }
};

// The same texts for QML.
class Texts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WidgetTexts)
    QML_SINGLETON
#define KELVARO_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return WidgetTexts::name(); } \
private:
    KELVARO_TEXT(offlineBanner)
    KELVARO_TEXT(networkErrorTitle)
    KELVARO_TEXT(errorTitle)
    KELVARO_TEXT(errorFallbackMessage)
    KELVARO_TEXT(retry)
    KELVARO_TEXT(backToHome)
    KELVARO_TEXT(seeAll)
    KELVARO_TEXT(productName)
    KELVARO_TEXT(unavailable)
    KELVARO_TEXT(toman)
    KELVARO_TEXT(digitalGoodsNotice)
    KELVARO_TEXT(productAddressMissing)
    KELVARO_TEXT(linkOpenFailed)
    KELVARO_TEXT(showPassword)
    KELVARO_TEXT(shelfNext)
    KELVARO_TEXT(shelfPrevious)
    KELVARO_TEXT(hidePassword)
    KELVARO_TEXT(confirm)
    KELVARO_TEXT(cancel)
    KELVARO_TEXT(themeSheetTitle)
    KELVARO_TEXT(themeSystem)
    KELVARO_TEXT(themeLight)
    KELVARO_TEXT(themeDark)
    KELVARO_TEXT(close)
    KELVARO_TEXT(back)
    KELVARO_TEXT(refreshing)
#undef KELVARO_TEXT
public:
    using QObject::QObject;
};
