/*
 * Holds the pickers' texts once, as static functions of a plain struct that C++ can call directly,
 * and hands the same texts to QML through a singleton registered under the struct's name.
 * PICKER_TEXT turns a fixed text into a constant property whose getter forwards to the struct; the
 * two texts that take a count are invokable methods instead. A new fixed text therefore needs both
 * a function in the struct and a PICKER_TEXT line before QML can read it.
 */
#pragma once
// The product pickers' Persian texts, word for word: the scope choice, the picker
// field and the search sheet in its two modes.
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ProductPickerTexts {
    static QString scopeAll() { return QStringLiteral("همهٔ کالاهای غرفه"); }
    static QString scopeProducts() { return QStringLiteral("کالاهای انتخابی"); }
    static QString included() { return QStringLiteral("کالاهای مشمول"); }
    static QString noneChosen() { return QStringLiteral("کالایی انتخاب نشده است."); }
    static QString noneExcluded() { return QStringLiteral("هیچ کالایی مستثنا نشده است."); }
    static QString choose() { return QStringLiteral("انتخاب کالا"); }
    // "ویرایش (۲)"
    static QString editCount(qint64 count) { return QStringLiteral("ویرایش (") + Persian::formatNumber(count) + u')'; }
    static QString variantTitle() { return QStringLiteral("انتخاب تنوع کالا"); }
    static QString searchHint() { return QStringLiteral("جستجوی نام یا کد کالا"); }
    static QString nothingFound() { return QStringLiteral("موردی پیدا نشد"); }
    static QString clear() { return QStringLiteral("پاک کردن"); }
    // "تأیید (۲)"
    static QString confirmCount(qint64 count) { return QStringLiteral("تأیید (") + Persian::formatNumber(count) + u')'; }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString add() { return QStringLiteral("افزودن"); }
};

// Each PICKER_TEXT expansion ends in "private:", so the "public:" after the #undef is what keeps
// the inherited constructors and the two count methods reachable.
class ProductPickerTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductPickerTexts)
    QML_SINGLETON
#define PICKER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ProductPickerTexts::name(); } \
private:
    PICKER_TEXT(scopeAll)
    PICKER_TEXT(scopeProducts)
    PICKER_TEXT(included)
    PICKER_TEXT(noneChosen)
    PICKER_TEXT(noneExcluded)
    PICKER_TEXT(choose)
    PICKER_TEXT(variantTitle)
    PICKER_TEXT(searchHint)
    PICKER_TEXT(nothingFound)
    PICKER_TEXT(clear)
    PICKER_TEXT(remove)
    PICKER_TEXT(add)
#undef PICKER_TEXT
public:
    using QObject::QObject;
    // A property getter takes no argument, so the texts with a count are called from QML as
    // methods.
    Q_INVOKABLE QString editCount(qint64 count) const { return ProductPickerTexts::editCount(count); }
    Q_INVOKABLE QString confirmCount(qint64 count) const { return ProductPickerTexts::confirmCount(count); }
};
