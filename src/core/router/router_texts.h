#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The user texts of the router's own pages.
class RouterTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString notFoundTitle() { return QStringLiteral("صفحه پیدا نشد"); }
    Q_INVOKABLE static QString notFoundMessage() { return QStringLiteral("آدرس مورد نظر در اپلیکیشن وجود ندارد."); }
    // A page this version does not have yet.
    Q_INVOKABLE static QString notAvailableTitle() { return QStringLiteral("در دسترس نیست"); }
    Q_INVOKABLE static QString notAvailableHeading() { return QStringLiteral("این بخش هنوز در دسترس نیست"); }
    Q_INVOKABLE static QString notAvailableMessage()
    {
        return QStringLiteral("این صفحه در این نسخهٔ کلوارو هنوز آماده نشده است.");
    }
    Q_INVOKABLE static QString movementsTitle() { return QStringLiteral("گردش موجودی"); }
    Q_INVOKABLE static QString invalidStockRow() { return QStringLiteral("ردیف موجودی نامعتبر است."); }
    Q_INVOKABLE static QString scannerTitle() { return QStringLiteral("اسکن بارکد"); }
    // The way out of a page that has nothing to show.
    Q_INVOKABLE static QString backHome() { return QStringLiteral("بازگشت به خانه"); }
    // The question before a page with unsaved input is left.
    Q_INVOKABLE static QString leaveTitle() { return QStringLiteral("صفحه را ترک می‌کنید؟"); }
    Q_INVOKABLE static QString leaveMessage() { return QStringLiteral("تغییراتی که ذخیره نکرده‌اید از بین می‌رود."); }
    Q_INVOKABLE static QString leave() { return QStringLiteral("ترک صفحه"); }
    Q_INVOKABLE static QString stay() { return QStringLiteral("ماندن"); }
};
