#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the notification and vacation settings page, for the page and
// the tests.
struct SellerSettingsTexts {
    static QString title() { return QStringLiteral("تنظیمات اعلان و مرخصی"); }
    static QString vacation() { return QStringLiteral("حالت مرخصی"); }
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString notifications() { return QStringLiteral("اعلان‌ها"); }
    static QString alwaysOn()
    {
        return QStringLiteral("اعلان‌های سفارش جدید و مهلت‌های ارسال همیشه فعال هستند تا هیچ سفارشی را از دست ندهید.");
    }
    static QString untilFurtherNotice() { return QStringLiteral("تا اطلاع بعدی"); }
    static QString fromDay(const QString &date) { return QStringLiteral("از ") + date; }
    static QString untilDay(const QString &date) { return QStringLiteral("تا ") + date; }

    static QString editorTitle() { return QStringLiteral("تنظیم مرخصی"); }
    static QString editorNote()
    {
        return QStringLiteral("در مدت مرخصی، محصولات شما قابل خرید نیستند و مهلت‌های ارسال سفارش‌های قبلی همچنان پابرجاست.");
    }
    static QString fromButton() { return QStringLiteral("از تاریخ"); }
    static QString untilButton() { return QStringLiteral("تا تاریخ"); }
    static QString messageLabel() { return QStringLiteral("پیام به مشتریان (اختیاری)"); }
    static QString activate() { return QStringLiteral("فعال‌سازی مرخصی"); }
    static QString endBeforeStart() { return QStringLiteral("تاریخ پایان باید بعد از شروع باشد."); }
    static QString vacationOn() { return QStringLiteral("حالت مرخصی فعال شد."); }
    static QString vacationOff() { return QStringLiteral("حالت مرخصی غیرفعال شد."); }

    static QString pickDay() { return QStringLiteral("انتخاب روز"); }
};

class SellerSettingsTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerSettingsTexts)
    QML_SINGLETON
#define SETTINGS_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SellerSettingsTexts::name(); } \
private:
    SETTINGS_TEXT(title)
    SETTINGS_TEXT(vacation)
    SETTINGS_TEXT(edit)
    SETTINGS_TEXT(notifications)
    SETTINGS_TEXT(alwaysOn)
    SETTINGS_TEXT(editorTitle)
    SETTINGS_TEXT(editorNote)
    SETTINGS_TEXT(fromButton)
    SETTINGS_TEXT(untilButton)
    SETTINGS_TEXT(messageLabel)
    SETTINGS_TEXT(activate)
    SETTINGS_TEXT(endBeforeStart)
    SETTINGS_TEXT(vacationOn)
    SETTINGS_TEXT(vacationOff)
    SETTINGS_TEXT(pickDay)
#undef SETTINGS_TEXT
public:
    using QObject::QObject;
};
