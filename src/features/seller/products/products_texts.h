#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the seller's products and offers (the save outcome, the plan
// limit), for the screens and the tests.
struct ProductsTexts {
    // The save outcome's headline when neither the server nor the caller gave one.
    static QString created() { return QStringLiteral("ثبت شد."); }
    static QString changesSaved() { return QStringLiteral("تغییرات ذخیره شد."); }
    static QString savedWithWarnings() { return QStringLiteral("ذخیره شد، با چند هشدار"); }
    static QString understood() { return QStringLiteral("متوجه شدم"); }

    static QString planLimitTitle() { return QStringLiteral("سقف پلن پر شده است"); }
    // "۴۸ از ۵۰ محصول و پیشنهاد": the numbers come already written in Persian digits.
    static QString planUsage(const QString &used, const QString &limit)
    {
        return used + QStringLiteral(" از ") + limit + QStringLiteral(" محصول و پیشنهاد");
    }
    static QString upgradePlan() { return QStringLiteral("ارتقای اشتراک"); }

    // The form fields: a list item's remove button and a picker's clear button.
    static QString remove() { return QStringLiteral("حذف"); }
    static QString clearChoice() { return QStringLiteral("پاک کردن"); }
};

class ProductsTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductsTexts)
    QML_SINGLETON
#define PRODUCTS_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ProductsTexts::name(); } \
private:
    PRODUCTS_TEXT(savedWithWarnings)
    PRODUCTS_TEXT(understood)
    PRODUCTS_TEXT(planLimitTitle)
    PRODUCTS_TEXT(upgradePlan)
    PRODUCTS_TEXT(remove)
    PRODUCTS_TEXT(clearChoice)
#undef PRODUCTS_TEXT
public:
    using QObject::QObject;
};
