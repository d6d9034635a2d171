#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Every user text of the seller frame, the shell, the notifications page and the
// "more" hub, in one place for the screens and the tests.
struct SellerTexts {
    static QString modeChip() { return QStringLiteral("حالت فروشنده"); }
    static QString help() { return QStringLiteral("راهنمای پنل"); }
    static QString notifications() { return QStringLiteral("اعلان‌ها"); }
    static QString switchToBuyer() { return QStringLiteral("بازگشت به حالت خریدار"); }
    // The five tabs, in branch order.
    static QStringList tabLabels()
    {
        return {QStringLiteral("داشبورد"), QStringLiteral("سفارش‌ها"), QStringLiteral("محصولات"),
                QStringLiteral("مالی"), QStringLiteral("بیشتر")};
    }

    static QString notificationsTitle() { return QStringLiteral("اعلان‌های فروشگاه"); }
    static QString markAllRead() { return QStringLiteral("خواندن همه"); }
    static QString allMarkedRead() { return QStringLiteral("همه اعلان‌ها خوانده شد."); }
    static QString noNotifications() { return QStringLiteral("اعلانی ندارید"); }
    static QString unread() { return QStringLiteral("خوانده‌نشده"); }

    static QString backToCustomer() { return QStringLiteral("بازگشت به حالت مشتری"); }
    static QString backToCustomerHint() { return QStringLiteral("خرید از فروشگاه با همین حساب"); }
    static QString about() { return QStringLiteral("درباره کلوارو"); }
    static QString clearSearch() { return QStringLiteral("پاک کردن"); }
    static QString search() { return QStringLiteral("جستجو"); }
    // "مریم احمدی | مالک فروشگاه" (with the line separator).
    static QString memberLine(const QString &userName, const QString &roleLabel);
};

class SellerTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerTexts)
    QML_SINGLETON
#define SELLER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SellerTexts::name(); } \
private:
    SELLER_TEXT(modeChip)
    SELLER_TEXT(help)
    SELLER_TEXT(notifications)
    SELLER_TEXT(switchToBuyer)
    SELLER_TEXT(notificationsTitle)
    SELLER_TEXT(markAllRead)
    SELLER_TEXT(allMarkedRead)
    SELLER_TEXT(noNotifications)
    SELLER_TEXT(unread)
    SELLER_TEXT(backToCustomer)
    SELLER_TEXT(backToCustomerHint)
    SELLER_TEXT(about)
    SELLER_TEXT(clearSearch)
    SELLER_TEXT(search)
#undef SELLER_TEXT
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT)
public:
    using QObject::QObject;
    QStringList tabLabels() const { return SellerTexts::tabLabels(); }
};
