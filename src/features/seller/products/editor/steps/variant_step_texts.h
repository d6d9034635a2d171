/*
 * Builds the Persian wording of the variant editor from literals at each call and keeps no state.
 * Texts that carry a count or a limit pass the number through Persian::formatNumber and join it to
 * the words around it. C++ code such as variantLabelOf calls the struct directly, while a QML
 * singleton under the same name hands a selection of the argument-free texts to the views, so both
 * sides read one wording.
 */
#pragma once
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the variant body of the pricing step: the attributes and their
// generation, the one price for all, the variant cards, the toasts and the questions.
struct VariantStepTexts {
    // The attributes.
    static QString attributesTitle() { return QStringLiteral("ویژگی‌های تنوع"); }
    static QString attributesSubtitle() { return QStringLiteral("مثلاً رنگ و سایز؛ مقدارها را انتخاب کنید و ترکیب‌ها را بسازید."); }
    static QString addAttribute() { return QStringLiteral("ویژگی"); }
    static QString removeAttribute() { return QStringLiteral("حذف ویژگی"); }
    // Unlike the counts, the id is joined as plain QString::number digits: 7 ends the text as #7,
    // the same form variantLabelOf uses for a value it can't find.
    static QString unknownAttribute(qint64 id) { return QStringLiteral("ویژگی #") + QString::number(id); }
    static QString attributePickerTitle() { return QStringLiteral("ویژگی تنوع"); }
    // The literal begins with a space that parts it from the number; the other texts that start
    // with a count do the same.
    static QString valueCount(qint64 count) { return Persian::formatNumber(count) + QStringLiteral(" مقدار"); }
    static QString noMoreAttributes() { return QStringLiteral("ویژگی دیگری برای تنوع وجود ندارد."); }
    // Generation.
    static QString generate(qint64 count) { return QStringLiteral("ساخت ترکیب‌ها (") + Persian::formatNumber(count) + u')'; }
    static QString noValueChosen() { return QStringLiteral("برای هر ویژگی حداقل یک مقدار انتخاب کنید."); }
    // The limit comes from the caller, so the message follows whatever maximum is enforced there.
    static QString tooManyCombinations(qint64 max)
    {
        return QStringLiteral("حداکثر ") + Persian::formatNumber(max) + QStringLiteral(" ترکیب مجاز است.");
    }
    static QString droppedTitle() { return QStringLiteral("حذف تنوع‌های قبلی"); }
    // The wording speaks of saved variants that the new combinations lack, which is what
    // VariantMerge::droppedSaved counts. It also says that they go when the product is saved, not
    // at once.
    static QString droppedMessage(qint64 count)
    {
        return Persian::formatNumber(count)
            + QStringLiteral(" تنوع ذخیره‌شده در ترکیب‌های جدید نیست و با ذخیرهٔ محصول حذف می‌شود.");
    }
    static QString droppedConfirm() { return QStringLiteral("ادامه"); }
    static QString generated(qint64 count) { return Persian::formatNumber(count) + QStringLiteral(" تنوع آماده شد."); }
    // The rows.
    static QString rowsTitle(qint64 count) { return QStringLiteral("تنوع‌ها (") + Persian::formatNumber(count) + u')'; }
    static QString fillPrice() { return QStringLiteral("یک قیمت برای همه"); }
    static QString fillApply() { return QStringLiteral("اعمال"); }
    static QString removeTitle() { return QStringLiteral("حذف تنوع"); }
    static QString removeMessage() { return QStringLiteral("این تنوع با ذخیرهٔ محصول حذف می‌شود."); }
    static QString removeConfirm() { return QStringLiteral("حذف"); }
    // A variant card.
    static QString makeDefault() { return QStringLiteral("پیش‌فرض"); }
    static QString removeRow() { return QStringLiteral("حذف تنوع"); }
    static QString newRow() { return QStringLiteral("تنوع جدید"); }
    static QString sku() { return QStringLiteral("SKU"); }
    static QString barcode() { return QStringLiteral("بارکد"); }
    // The star is part of the label itself, so a view that adds its own mark would show two.
    static QString price() { return QStringLiteral("قیمت فروش *"); }
    static QString comparePrice() { return QStringLiteral("قیمت پیش از تخفیف"); }
    static QString cost() { return QStringLiteral("قیمت خرید"); }
    static QString stock() { return QStringLiteral("موجودی"); }
    static QString reserved(qint64 count) { return QStringLiteral("رزرو: ") + Persian::formatNumber(count); }
    static QString weight() { return QStringLiteral("وزن"); }
    static QString grams() { return QStringLiteral("گرم"); }
    static QString image() { return QStringLiteral("تصویر تنوع"); }
    // The label of a row without a label and without values.
    static QString unnamedRow() { return QStringLiteral("تنوع"); }
};

// Each VARIANT_STEP_TEXT line declares a constant property and a public getter that forwards to
// the struct's function of the same name, then returns to private access. A text added to the
// struct reaches QML only once it has a line here, and it must take no argument, since a property
// getter has none. CONSTANT means no change signal: a binding won't follow a text that changes at
// run time.
class VariantStepTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VariantStepTexts)
    QML_SINGLETON
#define VARIANT_STEP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return VariantStepTexts::name(); } \
private:
    VARIANT_STEP_TEXT(attributesTitle)
    VARIANT_STEP_TEXT(attributesSubtitle)
    VARIANT_STEP_TEXT(addAttribute)
    VARIANT_STEP_TEXT(removeAttribute)
    VARIANT_STEP_TEXT(fillPrice)
    VARIANT_STEP_TEXT(fillApply)
    VARIANT_STEP_TEXT(makeDefault)
    VARIANT_STEP_TEXT(removeRow)
    VARIANT_STEP_TEXT(newRow)
    VARIANT_STEP_TEXT(sku)
    VARIANT_STEP_TEXT(barcode)
    VARIANT_STEP_TEXT(price)
    VARIANT_STEP_TEXT(comparePrice)
    VARIANT_STEP_TEXT(cost)
    VARIANT_STEP_TEXT(stock)
    VARIANT_STEP_TEXT(weight)
    VARIANT_STEP_TEXT(grams)
    VARIANT_STEP_TEXT(image)
#undef VARIANT_STEP_TEXT
public:
    using QObject::QObject;
};
