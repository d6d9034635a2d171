/*
 * Supplies the Persian wording of the promotions list, card and form, and mirrors part of it to
 * QML. The struct holds the texts as static functions; the singleton below repeats chosen names as
 * constant properties that call the struct, so each text is written in one place. Functions with
 * an argument cannot become such properties and are reached from C++ only. The same holds for the
 * tab labels, the delete dialog and many validation and outcome messages, which are left out of
 * the property list.
 */
#pragma once
// The promotions' Persian texts, word for word: the list, the card and the form.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct PromotionTexts {
    // The list and the card.
    static QString title() { return QStringLiteral("جشنواره و فروش ویژه"); }
    static QString subtitle() { return QStringLiteral("تخفیف خودکار روی کالاهای غرفه"); }
    static QString flashOnly() { return QStringLiteral("فقط فروش ویژه"); }
    static QString showAll() { return QStringLiteral("نمایش همه"); }
    // Reads the same as newTitle(), but the list and the form each have their own function, so one
    // can be reworded without the other.
    static QString newPromotion() { return QStringLiteral("جشنوارهٔ جدید"); }
    static QString searchHint() { return QStringLiteral("جستجوی نام جشنواره"); }
    static QString emptyTitle() { return QStringLiteral("جشنواره‌ای در این بخش نیست"); }
    static QString emptyMessage() { return QStringLiteral("با جشنواره یا فروش ویژهٔ زمان‌دار، فروش غرفه را بیشتر کنید."); }
    // The four tab labels have no property in the QML singleton, so C++ code has to hand them to
    // the screen.
    static QString tabLive() { return QStringLiteral("در حال اجرا"); }
    static QString tabScheduled() { return QStringLiteral("زمان‌بندی‌شده"); }
    static QString tabEnded() { return QStringLiteral("پایان یافته"); }
    static QString tabInactive() { return QStringLiteral("غیرفعال"); }
    // Ends with a space because the remaining time is meant to follow it directly.
    static QString endsIn() { return QStringLiteral("پایان تا "); }
    // The number comes as finished text, so localized digits are up to the caller: "۵" gives
    // "اولویت ۵".
    static QString priority(const QString &n) { return QStringLiteral("اولویت ") + n; }
    static QString noCoupons() { return QStringLiteral("بدون کد تخفیف"); }
    static QString items(const QString &n) { return QStringLiteral("اقلام: ") + n; }
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString itemsEntry() { return QStringLiteral("اقلام فروش ویژه"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString deleteTitle() { return QStringLiteral("حذف جشنواره"); }
    // The name is set between guillemets, which keeps it apart from the sentence even when it has
    // several words. The question also says that the promotion's items go with it.
    static QString deleteMessage(const QString &name) { return QStringLiteral("«") + name + QStringLiteral("» و همهٔ اقلام آن حذف شود؟"); }
    static QString deleted() { return QStringLiteral("جشنواره حذف شد."); }
    static QString activeSwitch() { return QStringLiteral("فعال بودن جشنواره"); }
    static QString flashSale() { return QStringLiteral("فروش ویژه"); }

    // The form.
    static QString newTitle() { return QStringLiteral("جشنوارهٔ جدید"); }
    static QString editTitle() { return QStringLiteral("ویرایش جشنواره"); }
    static QString create() { return QStringLiteral("ساخت جشنواره"); }
    static QString saveChanges() { return QStringLiteral("ذخیرهٔ تغییرات"); }
    static QString detailsSection() { return QStringLiteral("مشخصات"); }
    static QString name() { return QStringLiteral("نام جشنواره"); }
    // A validation message without a QML property; code that checks the form must deliver it.
    static QString nameMissing() { return QStringLiteral("نام جشنواره را وارد کنید."); }
    static QString badge() { return QStringLiteral("متن برچسب روی کارت کالا (اختیاری)"); }
    static QString badgeColor() { return QStringLiteral("رنگ برچسب"); }
    static QString preview() { return QStringLiteral("پیش‌نمایش: "); }
    static QString description() { return QStringLiteral("توضیحات (اختیاری)"); }
    static QString priorityLabel() { return QStringLiteral("اولویت"); }
    // States the rule for overlapping promotions: the larger number wins, so priority 10 is
    // applied over 5. The limits are those of an unsigned 16-bit number.
    static QString priorityHelp() { return QStringLiteral("در تداخل جشنواره‌ها، عدد بزرگ‌تر اعمال می‌شود (۰ تا ۶۵۵۳۵)."); }
    // Repeats the range of priorityHelp() in its own digits. If the limits change, both texts and
    // the check behind them must change together.
    static QString priorityInvalid() { return QStringLiteral("اولویت باید بین ۰ تا ۶۵۵۳۵ باشد."); }
    static QString discountSection() { return QStringLiteral("تخفیف"); }
    static QString typePercent() { return QStringLiteral("درصدی"); }
    static QString typeAmount() { return QStringLiteral("مبلغ ثابت"); }
    static QString typeFreeShipping() { return QStringLiteral("ارسال رایگان"); }
    // Tells the seller that editing keeps the type of a free-shipping promotion, so a form showing
    // this must not offer a switch to percent or amount.
    static QString freeShippingKept() { return QStringLiteral("نوع این جشنواره ارسال رایگان است و با ویرایش تغییر نمی‌کند."); }
    static QString percentLabel() { return QStringLiteral("درصد تخفیف"); }
    static QString amountLabel() { return QStringLiteral("مبلغ تخفیف"); }
    // This is the Arabic percent sign, not the ASCII one, so comparing or stripping "%" will not
    // match it.
    static QString percentSuffix() { return QStringLiteral("٪"); }
    static QString toman() { return QStringLiteral("تومان"); }
    // Both ends count as valid in this wording: 1 and 100 pass, 0 and 101 do not.
    static QString percentInvalid() { return QStringLiteral("درصد باید بین ۱ تا ۱۰۰ باشد."); }
    static QString amountInvalid() { return QStringLiteral("مبلغ تخفیف را وارد کنید."); }
    static QString maxDiscount() { return QStringLiteral("سقف تخفیف هر قلم (اختیاری)"); }
    // Meant for input that is no number at all, as opposed to the range messages, which concern a
    // readable number outside its limits.
    static QString numberUnreadable() { return QStringLiteral("عدد واردشده معتبر نیست."); }
    static QString productsSection() { return QStringLiteral("کالاهای مشمول"); }
    // Quotes the word "اقلام" as the seller sees it on the items entry, so renaming that entry
    // means changing this note as well.
    static QString flashProductsNote() { return QStringLiteral("در فروش ویژه فقط تنوع‌هایی که به «اقلام» اضافه کنید تخفیف می‌گیرند."); }
    static QString scheduleSection() { return QStringLiteral("زمان‌بندی"); }
    // Promises two things the form's code has to keep: times are read in Tehran time whatever the
    // device's zone, and an empty field means no limit on that side.
    static QString scheduleHelp() { return QStringLiteral("به وقت تهران؛ خالی = بدون محدودیت."); }
    static QString startsAt() { return QStringLiteral("شروع"); }
    static QString endsAt() { return QStringLiteral("پایان"); }
    // The wording asks for an end strictly after the start, so equal times are covered by this
    // message too.
    static QString endBeforeStart() { return QStringLiteral("زمان پایان باید بعد از زمان شروع باشد."); }
    static QString settingsSection() { return QStringLiteral("تنظیمات"); }
    static QString flashSwitch() { return QStringLiteral("فروش ویژه (فلش‌سیل)"); }
    static QString flashSwitchHelp() { return QStringLiteral("شمارش معکوس در فروشگاه و سهمیهٔ هر قلم."); }
    static QString stackable() { return QStringLiteral("قابل جمع با کد تخفیف"); }
    static QString active() { return QStringLiteral("فعال"); }
    static QString note() { return QStringLiteral("هزینهٔ تخفیف جشنواره با غرفهٔ شماست و فقط روی کالاهای همین غرفه اعمال می‌شود."); }
    // Has no QML property, like the other messages shown after a check or a save from here to the
    // end of the struct.
    static QString chooseProduct() { return QStringLiteral("حداقل یک کالا انتخاب کنید."); }
    static QString created() { return QStringLiteral("جشنواره ساخته شد."); }
    static QString changesSaved() { return QStringLiteral("تغییرات ذخیره شد."); }
    static QString checkForm() { return QStringLiteral("لطفاً خطاهای فرم را بررسی کنید."); }
};

// Registered in QML under the struct's name, hence the different C++ name. The macro opens a
// public section for the getter and returns to private, so the constructor line after the list
// needs its own public label. Properties are constant and have no change signal: QML bindings are
// not told if a text were to change at run time. The macro is undefined after use, so it does not
// reach files that include this header.
class PromotionTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionTexts)
    QML_SINGLETON
#define PROMOTION_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PromotionTexts::name(); } \
private:
    PROMOTION_TEXT(title)
    PROMOTION_TEXT(subtitle)
    PROMOTION_TEXT(flashOnly)
    PROMOTION_TEXT(showAll)
    PROMOTION_TEXT(newPromotion)
    PROMOTION_TEXT(searchHint)
    PROMOTION_TEXT(emptyTitle)
    PROMOTION_TEXT(emptyMessage)
    PROMOTION_TEXT(endsIn)
    PROMOTION_TEXT(noCoupons)
    PROMOTION_TEXT(activeSwitch)
    PROMOTION_TEXT(flashSale)
    PROMOTION_TEXT(newTitle)
    PROMOTION_TEXT(editTitle)
    PROMOTION_TEXT(create)
    PROMOTION_TEXT(saveChanges)
    PROMOTION_TEXT(detailsSection)
    PROMOTION_TEXT(name)
    PROMOTION_TEXT(badge)
    PROMOTION_TEXT(badgeColor)
    PROMOTION_TEXT(preview)
    PROMOTION_TEXT(description)
    PROMOTION_TEXT(priorityLabel)
    PROMOTION_TEXT(priorityHelp)
    PROMOTION_TEXT(discountSection)
    PROMOTION_TEXT(typePercent)
    PROMOTION_TEXT(typeAmount)
    PROMOTION_TEXT(typeFreeShipping)
    PROMOTION_TEXT(freeShippingKept)
    PROMOTION_TEXT(percentLabel)
    PROMOTION_TEXT(amountLabel)
    PROMOTION_TEXT(percentSuffix)
    PROMOTION_TEXT(toman)
    PROMOTION_TEXT(maxDiscount)
    PROMOTION_TEXT(productsSection)
    PROMOTION_TEXT(flashProductsNote)
    PROMOTION_TEXT(scheduleSection)
    PROMOTION_TEXT(scheduleHelp)
    PROMOTION_TEXT(startsAt)
    PROMOTION_TEXT(endsAt)
    PROMOTION_TEXT(endBeforeStart)
    PROMOTION_TEXT(settingsSection)
    PROMOTION_TEXT(flashSwitch)
    PROMOTION_TEXT(flashSwitchHelp)
    PROMOTION_TEXT(stackable)
    PROMOTION_TEXT(active)
    PROMOTION_TEXT(note)
#undef PROMOTION_TEXT
public:
    using QObject::QObject;
};
