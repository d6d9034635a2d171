/*
 * Keeps the fixed Persian wording of the pickers in one place for both C++ and QML. The plain
 * struct hands out each text as a QString, and a QML singleton of the same name forwards to it, so
 * both sides show the same words. The two texts with an inserted value are functions with an
 * argument, and the rest take none.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of the catalogue pickers and the alternative-text sheet.
struct SpPickerTexts {
    static QString searchHint() { return QStringLiteral("جستجو…"); }
    static QString nothingFound() { return QStringLiteral("موردی یافت نشد"); }
    static QString categoryTitle() { return QStringLiteral("انتخاب دسته‌بندی"); }
    static QString categoryHint() { return QStringLiteral("جستجوی دسته‌بندی…"); }
    static QString noCategoryFound() { return QStringLiteral("دسته‌ای یافت نشد"); }
    // The tooltip of the button that picks a category with children: "انتخاب «نام»".
    static QString pickCategory(const QString &name) { return QStringLiteral("انتخاب «") + name + QStringLiteral("»"); }
    static QString brandTitle() { return QStringLiteral("انتخاب برند"); }
    static QString noBrand() { return QStringLiteral("بدون برند"); }
    static QString tagsTitle() { return QStringLiteral("برچسب‌ها"); }
    static QString tagsHint() { return QStringLiteral("جستجوی برچسب…"); }
    // "تأیید (۳)": the count comes already written in Persian digits.
    static QString confirmCount(const QString &count) { return QStringLiteral("تأیید (") + count + QStringLiteral(")"); }
    static QString altTextTitle() { return QStringLiteral("متن جایگزین تصویر"); }
    static QString altTextLabel() { return QStringLiteral("توضیح کوتاه تصویر"); }
    static QString submit() { return QStringLiteral("ثبت"); }
};

// The macro turns one struct function into a CONSTANT property of the same name. A text reaches
// QML only if it is listed here, so a new one needs an entry in both types. The macro ends in a
// private section, which is why public is opened again after the list.
class SpPickerTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpPickerTexts)
    QML_SINGLETON
#define SP_PICKER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SpPickerTexts::name(); } \
private:
    SP_PICKER_TEXT(searchHint)
    SP_PICKER_TEXT(nothingFound)
    SP_PICKER_TEXT(categoryHint)
    SP_PICKER_TEXT(noCategoryFound)
    SP_PICKER_TEXT(tagsHint)
    SP_PICKER_TEXT(altTextLabel)
    SP_PICKER_TEXT(submit)
#undef SP_PICKER_TEXT
public:
    using QObject::QObject;
    Q_INVOKABLE QString pickCategory(const QString &name) const { return SpPickerTexts::pickCategory(name); }
    Q_INVOKABLE QString confirmCount(int count) const;
};
