/*
 * Builds the Persian shipping texts on demand in static functions and offers a chosen part of them
 * to QML. C++ code calls ShippingTexts directly, while QML reads a singleton registered under the
 * same name, whose members forward to those functions. Texts without arguments become constant
 * properties through a macro, and three that take a unit or a number are invokable methods. Counts
 * are formatted here through Persian::formatNumber, so callers pass plain integers. A new text
 * reaches QML only after it also gets an entry in the singleton.
 */
#pragma once
// Every user text of the shop's shipping: the methods list and its cards, the method
// form with its tiers and provinces, and the shipping settings; for the screens and
// the tests.
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A holder of static functions with no data, so no object is needed. Several texts are fragments
// whose leading or trailing spaces are part of them; trimming one would run words and numbers
// together.
struct ShippingTexts {
    // Tier units.
    static QString unitGram() { return QStringLiteral("گرم"); }
    // The bare unit, fit for the brackets of tierUpTo(). toman() is the variant with a leading
    // space, to be put right after an amount.
    static QString unitToman() { return QStringLiteral("تومان"); }

    // The methods list.
    static QString methodsTitle() { return QStringLiteral("روش‌های ارسال"); }
    // The same words as settingsTitle(), kept apart so the button and the page title can be
    // changed separately.
    static QString settingsAction() { return QStringLiteral("تنظیمات ارسال"); }
    static QString newMethod() { return QStringLiteral("روش جدید"); }
    // Has no entry in the QML singleton, so only C++ code can read it.
    static QString noActiveNote()
    {
        return QStringLiteral("روش ارسال فعالی ندارید؛ هزینهٔ ارسال سفارش‌های شما با نرخ‌های فروشگاه محاسبه می‌شود.");
    }
    static QString emptyTitle() { return QStringLiteral("روش ارسالی تعریف نکرده‌اید"); }
    static QString emptyMessage() { return QStringLiteral("پیک، پست، تیپاکس یا تحویل حضوری را با هزینهٔ دلخواه تعریف کنید."); }
    static QString emptyAction() { return QStringLiteral("افزودن روش ارسال"); }
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString options() { return QStringLiteral("گزینه‌ها"); }
    static QString activeSwitch() { return QStringLiteral("فعال بودن روش ارسال"); }
    static QString allProvinces() { return QStringLiteral("همهٔ استان‌ها"); }
    // Ends in a space because an amount follows, and toman() can close the phrase after that.
    static QString freeFrom() { return QStringLiteral("رایگان از "); }
    static QString cod() { return QStringLiteral("پرداخت در محل"); }
    static QString inactive() { return QStringLiteral("غیرفعال"); }
    static QString labelJoin() { return QStringLiteral(" · "); }
    // The cost lines.
    static QString costFree() { return QStringLiteral("رایگان"); }
    static QString costPickup() { return QStringLiteral("بدون هزینه (تحویل حضوری)"); }
    // Sits between a base cost and a cost per kilo, with costPerKgSuffix() after the second. With
    // 30000 and 5000 the pieces read as 30000 + 5000 for each kilo.
    static QString costPerKgJoin() { return QStringLiteral(" + "); }
    static QString costPerKgSuffix() { return QStringLiteral(" به ازای هر کیلو"); }
    // Begins with a space so that a tier count can stand before it, and ends in one for the cost
    // after it, as in 3 tiers, from 40000.
    static QString tiersFrom() { return QStringLiteral(" پله · از "); }
    static QString toman() { return QStringLiteral(" تومان"); }
    // Toasts and sheets of the list.
    static QString activated() { return QStringLiteral("روش ارسال فعال شد."); }
    static QString deactivated() { return QStringLiteral("روش ارسال غیرفعال شد."); }
    static QString deleted() { return QStringLiteral("روش ارسال حذف شد."); }
    // The name is inserted unchanged between the quotation marks. Unlike the warehouse title, no
    // noun says what kind of thing is deleted.
    static QString deleteTitle(const QString &name) { return QStringLiteral("حذف «") + name + QStringLiteral("»؟"); }
    static QString notDeletable() { return QStringLiteral("این روش ارسال قابل حذف نیست."); }
    static QString cannotDeleteTitle() { return QStringLiteral("حذف ممکن نیست"); }
    // Says only "it", so it needs a sentence before it that makes clear which method is meant.
    static QString deactivateQuestion() { return QStringLiteral("می‌خواهید آن را غیرفعال کنید؟"); }
    static QString deactivate() { return QStringLiteral("غیرفعال کردن"); }
    static QString understood() { return QStringLiteral("متوجه شدم"); }

    // The method form.
    static QString formNewTitle() { return QStringLiteral("روش ارسال جدید"); }
    static QString formEditTitle() { return QStringLiteral("ویرایش روش ارسال"); }
    static QString save() { return QStringLiteral("ذخیره"); }
    static QString nameLabel() { return QStringLiteral("نام روش (مثلاً پیک تهران)"); }
    static QString nameRequired() { return QStringLiteral("نام روش را وارد کنید."); }
    static QString serviceLabel() { return QStringLiteral("سرویس ارسال"); }
    // Close in meaning to chooseService(), which belongs to the refusals of a save. The two are
    // worded differently and have to be edited separately.
    static QString serviceRequired() { return QStringLiteral("سرویس ارسال را انتخاب کنید."); }
    static QString descriptionLabel() { return QStringLiteral("توضیح برای مشتری (اختیاری)"); }
    static QString costSection() { return QStringLiteral("نحوهٔ محاسبهٔ هزینه"); }
    // Differs from freeNote(): here nothing is sent because the customer collects the order, while
    // there the parcel is sent at no charge.
    static QString pickupNote() { return QStringLiteral("مشتری سفارش را حضوری تحویل می‌گیرد؛ هزینهٔ ارسالی دریافت نمی‌شود."); }
    static QString freeNote() { return QStringLiteral("ارسال با این روش برای مشتری رایگان است."); }
    // This and the next three labels name toman as the unit, so the number typed under them must
    // be handled in toman.
    static QString baseCostLabel() { return QStringLiteral("هزینهٔ پایه (تومان)"); }
    static QString defaultCostLabel() { return QStringLiteral("هزینهٔ پیش‌فرض (تومان)"); }
    static QString shippingCostLabel() { return QStringLiteral("هزینهٔ ارسال (تومان)"); }
    static QString perKgLabel() { return QStringLiteral("هزینه به ازای هر کیلوگرم (تومان)"); }
    // Words a rounding rule for the user: a parcel of 1200 grams counts as 2 kilos, so 5000 per
    // kilo comes to 10000. A change of the calculation has to change this text too.
    static QString perKgHelp() { return QStringLiteral("وزن به بالا گرد می‌شود."); }
    static QString rangeSection() { return QStringLiteral("محدوده و شرایط"); }
    static QString provincesLabel() { return QStringLiteral("استان‌های تحت پوشش"); }
    static QString freeOverLabel() { return QStringLiteral("ارسال رایگان از مبلغ (تومان)"); }
    // Not interchangeable with emptyUnlimited(). An empty free-shipping amount means there is no
    // free shipping, while an empty maximum means there is no limit.
    static QString emptyDisables() { return QStringLiteral("خالی = غیرفعال"); }
    static QString maxTotalLabel() { return QStringLiteral("حداکثر مبلغ سفارش (تومان)"); }
    static QString emptyUnlimited() { return QStringLiteral("خالی = بدون محدودیت"); }
    // Counts in grams, although the cost above is per kilogram: a limit of 5 kilos is typed as
    // 5000.
    static QString maxWeightLabel() { return QStringLiteral("حداکثر وزن مرسوله (گرم)"); }
    static QString daysSection() { return QStringLiteral("زمان تحویل (روز کاری)"); }
    // A bare word, like maxDays(). It makes sense only under daysSection(), which says that
    // working days are meant.
    static QString minDays() { return QStringLiteral("حداقل"); }
    static QString maxDays() { return QStringLiteral("حداکثر"); }
    static QString otherSection() { return QStringLiteral("سایر"); }
    static QString codSubtitle() { return QStringLiteral("مشتری هنگام تحویل پرداخت کند."); }
    static QString activeLabel() { return QStringLiteral("فعال"); }
    static QString sortLabel() { return QStringLiteral("ترتیب نمایش"); }
    // The lower number comes first, so a method with 1 stands above one with 2.
    static QString sortHelp() { return QStringLiteral("عدد کمتر = بالاتر در فهرست"); }
    // Local refusals of a save.
    static QString chooseService() { return QStringLiteral("نوع سرویس ارسال را انتخاب کنید."); }
    static QString chooseCalcType() { return QStringLiteral("نحوهٔ محاسبهٔ هزینه را انتخاب کنید."); }
    // Names two ways out, because a row left blank is treated as incomplete and not quietly
    // dropped.
    static QString completeTiers() { return QStringLiteral("همهٔ پله‌ها را کامل کنید یا ردیف خالی را حذف کنید."); }
    // For a tier list with no rows at all, where completeTiers() would have no row to point to.
    static QString needTier() { return QStringLiteral("حداقل یک پله لازم است."); }
    // Equal values are allowed by this wording: 2 to 2 days is fine, while a minimum of 3 with a
    // maximum of 2 is not.
    static QString daysOrder() { return QStringLiteral("حداکثر روز ارسال نباید از حداقل کمتر باشد."); }
    static QString saved() { return QStringLiteral("روش ارسال ذخیره شد."); }

    // The tiers editor.
    static QString tiersHelpGram()
    {
        // Explains how the tiers are read. With 30000 up to 1000 grams and 50000 up to 3000 grams,
        // a parcel of 2000 grams costs 50000, and so does one of 4000, since the last tier has no
        // upper end.
        return QStringLiteral("برای هر پله، وزن مرسوله تا چند گرم و هزینهٔ آن را وارد کنید. بالاتر از آخرین پله، هزینهٔ آخرین پله اعمال می‌شود.");
    }
    static QString tiersHelpToman()
    {
        // The same rule with the order amount as the limit. Here both numbers of a tier are in
        // toman, so the text has to tell the amount from the cost.
        return QStringLiteral("برای هر پله، مبلغ سفارش تا چند تومان و هزینهٔ ارسال آن را وارد کنید. بالاتر از آخرین پله، هزینهٔ آخرین پله اعمال می‌شود.");
    }
    // With unitGram() this gives "تا (گرم)". The brackets are stored in reading order, and
    // right-to-left display mirrors them, so they must not be swapped by hand.
    static QString tierUpTo(const QString &unitLabel) { return QStringLiteral("تا (") + unitLabel + QLatin1Char(')'); }
    static QString tierCost() { return QStringLiteral("هزینه (تومان)"); }
    static QString removeTier() { return QStringLiteral("حذف پله"); }
    static QString addTier() { return QStringLiteral("افزودن پله"); }

    // The provinces sheet.
    static QString confirmAll() { return QStringLiteral("تأیید (همهٔ استان‌ها)"); }
    // A count of 3 gives "تأیید ۳ استان". Persian keeps the noun singular after a number, so no
    // plural form is needed. Zero gets no special wording here; confirmAll() is the separate text
    // for all provinces.
    static QString confirmCount(qint64 count)
    {
        return QStringLiteral("تأیید ") + Persian::formatNumber(count) + QStringLiteral(" استان");
    }
    static QString provincesCount(qint64 count) { return Persian::formatNumber(count) + QStringLiteral(" استان"); }
    // The Persian comma with a space after it, not the Latin one.
    static QString namesJoin() { return QStringLiteral("، "); }
    // Takes the number of names left out, not the total. It starts with a space because it follows
    // the last name: two names out of five need andOthers(3).
    static QString andOthers(qint64 count)
    {
        return QStringLiteral(" و ") + Persian::formatNumber(count) + QStringLiteral(" استان دیگر");
    }

    // The settings.
    static QString settingsTitle() { return QStringLiteral("تنظیمات ارسال"); }
    static QString freeSection() { return QStringLiteral("ارسال رایگان"); }
    static QString freeShippingLabel() { return QStringLiteral("ارسال رایگان برای سفارش‌های بالای (تومان)"); }
    // This amount covers all of the shop's methods, whereas freeOverLabel() belongs to the form of
    // a single method.
    static QString freeShippingHelp() { return QStringLiteral("برای همهٔ روش‌های ارسال شما؛ خالی = غیرفعال"); }
    static QString preparationSection() { return QStringLiteral("زمان آماده‌سازی"); }
    static QString customDays() { return QStringLiteral("زمان آماده‌سازی اختصاصی"); }
    // Fridays are left out of the count, so with 2 days an order paid on Wednesday is due by
    // Saturday: Thursday is the first day and Saturday the second.
    static QString customDaysOn() { return QStringLiteral("مهلت ارسال پس از پرداخت (جمعه‌ها حساب نمی‌شوند)."); }
    static QString customDaysOff(qint64 days)
    {
        return QStringLiteral("پیش‌فرض سایت: ") + Persian::formatNumber(days) + QStringLiteral(" روز کاری");
    }
    static QString workingDays() { return QStringLiteral("روز کاری"); }
    // The plain day, without the "working" of workingDays(), so the two are not interchangeable.
    static QString dayUnit() { return QStringLiteral("روز"); }
    static QString returnSection() { return QStringLiteral("مرجوعی"); }
    static QString returnAddress() { return QStringLiteral("آدرس بازگشت کالا"); }
    // Here empty means a fallback to the shop's address, not a feature turned off as in
    // emptyDisables().
    static QString returnAddressHelp() { return QStringLiteral("خالی = آدرس فروشگاه"); }
    static QString returnInstructions() { return QStringLiteral("راهنمای ارسال مرجوعی"); }
    static QString returnInstructionsHint() { return QStringLiteral("مثلاً: با پست سفارشی بفرستید"); }
    static QString settingsSaved() { return QStringLiteral("تنظیمات ارسال ذخیره شد."); }
};

// Each SHIPPING_TEXT entry declares a constant property and a getter of the same name. The getter
// must call ShippingTexts::name() in full, because the bare name would find the getter itself and
// recurse without end. The macro closes with private, so the section after it has to open public
// again for the constructor and the invokable methods. The entry must match a static function
// without arguments, otherwise the getter does not compile.
class ShippingTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShippingTexts)
    QML_SINGLETON
#define SHIPPING_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ShippingTexts::name(); } \
private:
    SHIPPING_TEXT(methodsTitle)
    SHIPPING_TEXT(settingsAction)
    SHIPPING_TEXT(newMethod)
    SHIPPING_TEXT(emptyTitle)
    SHIPPING_TEXT(emptyMessage)
    SHIPPING_TEXT(emptyAction)
    SHIPPING_TEXT(edit)
    SHIPPING_TEXT(remove)
    SHIPPING_TEXT(options)
    SHIPPING_TEXT(activeSwitch)
    SHIPPING_TEXT(allProvinces)
    SHIPPING_TEXT(cod)
    SHIPPING_TEXT(inactive)
    SHIPPING_TEXT(formNewTitle)
    SHIPPING_TEXT(formEditTitle)
    SHIPPING_TEXT(save)
    SHIPPING_TEXT(nameLabel)
    SHIPPING_TEXT(nameRequired)
    SHIPPING_TEXT(serviceLabel)
    SHIPPING_TEXT(serviceRequired)
    SHIPPING_TEXT(descriptionLabel)
    SHIPPING_TEXT(costSection)
    SHIPPING_TEXT(pickupNote)
    SHIPPING_TEXT(freeNote)
    SHIPPING_TEXT(baseCostLabel)
    SHIPPING_TEXT(defaultCostLabel)
    SHIPPING_TEXT(shippingCostLabel)
    SHIPPING_TEXT(perKgLabel)
    SHIPPING_TEXT(perKgHelp)
    SHIPPING_TEXT(rangeSection)
    SHIPPING_TEXT(provincesLabel)
    SHIPPING_TEXT(freeOverLabel)
    SHIPPING_TEXT(emptyDisables)
    SHIPPING_TEXT(maxTotalLabel)
    SHIPPING_TEXT(emptyUnlimited)
    SHIPPING_TEXT(maxWeightLabel)
    SHIPPING_TEXT(daysSection)
    SHIPPING_TEXT(minDays)
    SHIPPING_TEXT(maxDays)
    SHIPPING_TEXT(otherSection)
    SHIPPING_TEXT(codSubtitle)
    SHIPPING_TEXT(activeLabel)
    SHIPPING_TEXT(sortLabel)
    SHIPPING_TEXT(sortHelp)
    SHIPPING_TEXT(tiersHelpGram)
    SHIPPING_TEXT(tiersHelpToman)
    SHIPPING_TEXT(tierCost)
    SHIPPING_TEXT(removeTier)
    SHIPPING_TEXT(addTier)
    SHIPPING_TEXT(confirmAll)
    SHIPPING_TEXT(settingsTitle)
    SHIPPING_TEXT(freeSection)
    SHIPPING_TEXT(freeShippingLabel)
    SHIPPING_TEXT(freeShippingHelp)
    SHIPPING_TEXT(preparationSection)
    SHIPPING_TEXT(customDays)
    SHIPPING_TEXT(customDaysOn)
    SHIPPING_TEXT(workingDays)
    SHIPPING_TEXT(dayUnit)
    SHIPPING_TEXT(returnSection)
    SHIPPING_TEXT(returnAddress)
    SHIPPING_TEXT(returnAddressHelp)
    SHIPPING_TEXT(returnInstructions)
    SHIPPING_TEXT(returnInstructionsHint)
    SHIPPING_TEXT(saved)
    SHIPPING_TEXT(settingsSaved)
    SHIPPING_TEXT(chooseService)
#undef SHIPPING_TEXT
public:
    using QObject::QObject;
    // A property cannot take an argument, so this and the next two are methods. QML calls them
    // with brackets, while the entries above are read without.
    Q_INVOKABLE QString tierUpTo(const QString &unit) const { return ShippingTexts::tierUpTo(unit); }
    // The count arrives as a plain number and is formatted in ShippingTexts, so QML must not
    // convert the digits beforehand.
    Q_INVOKABLE QString confirmCount(qint64 count) const { return ShippingTexts::confirmCount(count); }
    Q_INVOKABLE QString customDaysOff(qint64 days) const { return ShippingTexts::customDaysOff(days); }
};
