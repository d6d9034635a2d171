/*
 * Supplies the Persian wording of a flash sale's items as static functions, and mirrors part of it
 * to QML. C++ code such as the items view calls the struct directly, while QML reads a singleton
 * whose macro turns a listed name into a constant property forwarding to the struct function of
 * the same name. Texts that take an argument, and plain ones such as the outcomes and sheet
 * titles, are not in that list, so a new text becomes visible to QML only after it is added there.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of a flash sale's items: the page, the item card, the values sheet
// and the outcomes, for the screens and the tests.
struct PromotionItemTexts {
    // The page.
    static QString title() { return QStringLiteral("اقلام فروش ویژه"); }
    static QString addItem() { return QStringLiteral("افزودن کالا"); }
    static QString emptyTitle() { return QStringLiteral("هنوز کالایی اضافه نکرده‌اید"); }
    static QString emptyMessage()
    {
        return QStringLiteral("تنوع‌هایی را که می‌خواهید در فروش ویژه باشند با قیمت و سهمیهٔ دلخواه اضافه کنید.");
    }

    // The card.
    static QString byFestival() { return QStringLiteral(" · تخفیف طبق جشنواره"); }
    // "۳ از ۱۰ فروخته شده"
    static QString soldOfQuota(const QString &sold, const QString &quota)
    {
        // Both numbers arrive as finished text, so their digits and grouping are the caller's
        // choice; "۳" and "۱۰" give "۳ از ۱۰ فروخته شده".
        return sold + QStringLiteral(" از ") + quota + QStringLiteral(" فروخته شده");
    }
    // "۳ فروخته شده · بدون سهمیه"
    static QString soldWithoutQuota(const QString &sold) { return sold + QStringLiteral(" فروخته شده · بدون سهمیه"); }
    static QString options() { return QStringLiteral("گزینه‌ها"); }
    static QString editValues() { return QStringLiteral("ویرایش قیمت و سهمیه"); }
    static QString remove() { return QStringLiteral("حذف"); }

    // The values sheet.
    static QString addSheetTitle() { return QStringLiteral("افزودن به فروش ویژه"); }
    static QString editSheetTitle() { return QStringLiteral("ویرایش قلم"); }
    // The trailing space belongs to the text, because a price is meant to follow it directly.
    static QString currentPrice() { return QStringLiteral("قیمت فعلی: "); }
    static QString specialPriceLabel() { return QStringLiteral("قیمت ویژه (تومان، اختیاری)"); }
    static QString specialPriceHelp() { return QStringLiteral("خالی = تخفیف درصدی/مبلغی خود جشنواره اعمال می‌شود."); }
    static QString quotaLabel() { return QStringLiteral("سهمیهٔ فروش (اختیاری)"); }
    static QString quotaHelp() { return QStringLiteral("خالی = نامحدود"); }
    static QString save() { return QStringLiteral("ذخیره"); }
    static QString specialNotBelow() { return QStringLiteral("قیمت ویژه باید کمتر از قیمت فعلی باشد."); }
    // "سهمیه نمی‌تواند کمتر از تعداد فروخته‌شده (۷) باشد."
    static QString quotaBelowSold(const QString &sold)
    {
        return QStringLiteral("سهمیه نمی‌تواند کمتر از تعداد فروخته‌شده (") + sold + QStringLiteral(") باشد.");
    }
    // The spaces around the dash are part of the separator, so the joined parts need none of their
    // own.
    static QString headingJoin() { return QStringLiteral(" — "); }

    // Outcomes.
    static QString added() { return QStringLiteral("به اقلام فروش ویژه اضافه شد."); }
    static QString saved() { return QStringLiteral("ذخیره شد."); }
    static QString deleteTitle() { return QStringLiteral("حذف از فروش ویژه"); }
    static QString deleteMessage(const QString &productName)
    {
        return QStringLiteral("«") + productName + QStringLiteral("» از اقلام این جشنواره حذف شود؟");
    }
    static QString deleted() { return QStringLiteral("حذف شد."); }
};

// QML knows this type as PromotionItemTexts, the struct's own name, so the C++ class carries a
// suffix. A name listed below must match a struct function without parameters, or the expansion
// does not compile.
class PromotionItemTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PromotionItemTexts)
    QML_SINGLETON
#define PROMOTION_ITEM_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PromotionItemTexts::name(); } \
private:
    PROMOTION_ITEM_TEXT(title)
    PROMOTION_ITEM_TEXT(addItem)
    PROMOTION_ITEM_TEXT(emptyTitle)
    PROMOTION_ITEM_TEXT(emptyMessage)
    PROMOTION_ITEM_TEXT(byFestival)
    PROMOTION_ITEM_TEXT(options)
    PROMOTION_ITEM_TEXT(currentPrice)
    PROMOTION_ITEM_TEXT(specialPriceLabel)
    PROMOTION_ITEM_TEXT(specialPriceHelp)
    PROMOTION_ITEM_TEXT(quotaLabel)
    PROMOTION_ITEM_TEXT(quotaHelp)
    PROMOTION_ITEM_TEXT(save)
#undef PROMOTION_ITEM_TEXT
public:
    using QObject::QObject;
};
