#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the details step: the table of detail groups, the
// attribute values customers filter by (with the category's required ones), and the
// box contents.
struct DetailsStepTexts {
    // The table of detail groups.
    static QString specsTitle() { return QStringLiteral("جدول مشخصات"); }
    static QString specsSubtitle() { return QStringLiteral("گروه‌هایی مثل «جنس» یا «ابعاد» با ردیف‌های عنوان / مقدار."); }
    static QString addGroup() { return QStringLiteral("گروه"); }
    static QString groupTitle() { return QStringLiteral("عنوان گروه"); }
    static QString removeGroup() { return QStringLiteral("حذف گروه"); }
    static QString lineLabel() { return QStringLiteral("عنوان"); }
    static QString lineValue() { return QStringLiteral("مقدار"); }
    static QString removeLine() { return QStringLiteral("حذف ردیف"); }
    static QString addLine() { return QStringLiteral("ردیف"); }
    // The attribute values.
    static QString filtersTitle() { return QStringLiteral("ویژگی‌های قابل فیلتر"); }
    static QString filtersSubtitle() { return QStringLiteral("مشتری‌ها با این مقدارها محصول را در فیلترها پیدا می‌کنند."); }
    static QString addFilter() { return QStringLiteral("ویژگی"); }
    static QString missingTitle() { return QStringLiteral("ویژگی‌های اجباری این دسته (برای انتشار لازم است):"); }
    static QString removeFilter() { return QStringLiteral("حذف"); }
    static QString filterPickerTitle() { return QStringLiteral("افزودن ویژگی"); }
    static QString required() { return QStringLiteral("اجباری"); }
    static QString filterable() { return QStringLiteral("قابل فیلتر"); }
    // The mark after the name of a required attribute.
    static QString requiredMark() { return QStringLiteral(" *"); }
    // Between the parts of a picker row's subtitle.
    static QString subtitleSeparator() { return QStringLiteral(" · "); }
    static QString unknownAttribute(qint64 id) { return QStringLiteral("ویژگی #") + QString::number(id); }
    // The free-text field of an attribute without values, with its unit when it has one.
    static QString valueText() { return QStringLiteral("مقدار"); }
    static QString valueTextWithUnit(const QString &unit) { return valueText() + QStringLiteral(" (") + unit + u')'; }
    // The box contents.
    static QString boxTitle() { return QStringLiteral("محتویات جعبه"); }
    static QString boxItem() { return QStringLiteral("قلم"); }
    static QString addBoxItem() { return QStringLiteral("افزودن قلم"); }
};

class DetailsStepTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DetailsStepTexts)
    QML_SINGLETON
#define SPECS_STEP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return DetailsStepTexts::name(); } \
private:
    SPECS_STEP_TEXT(specsTitle)
    SPECS_STEP_TEXT(specsSubtitle)
    SPECS_STEP_TEXT(addGroup)
    SPECS_STEP_TEXT(groupTitle)
    SPECS_STEP_TEXT(removeGroup)
    SPECS_STEP_TEXT(lineLabel)
    SPECS_STEP_TEXT(lineValue)
    SPECS_STEP_TEXT(removeLine)
    SPECS_STEP_TEXT(addLine)
    SPECS_STEP_TEXT(filtersTitle)
    SPECS_STEP_TEXT(filtersSubtitle)
    SPECS_STEP_TEXT(addFilter)
    SPECS_STEP_TEXT(missingTitle)
    SPECS_STEP_TEXT(removeFilter)
    SPECS_STEP_TEXT(filterPickerTitle)
    SPECS_STEP_TEXT(requiredMark)
    SPECS_STEP_TEXT(boxTitle)
    SPECS_STEP_TEXT(boxItem)
    SPECS_STEP_TEXT(addBoxItem)
#undef SPECS_STEP_TEXT
public:
    using QObject::QObject;
};
