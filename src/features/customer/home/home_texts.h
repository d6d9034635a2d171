/*
 * Holds the fixed Persian strings of the interface and offers them to C++ and to QML from one
 * place. The strings come from static functions, so C++ code calls them without an object. QML
 * reads a part of them as constant properties of a singleton and the texts of the categories tab
 * through small invokable wrappers. The section titles have neither, so only C++ can reach them.
 * Nothing here holds state, and no call depends on another.
 */
#pragma once
// The Persian texts of the home page and the customer shell.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The properties are CONSTANT and have no notify signal, so a QML binding does not update if a
// text changes while running. A new text needs a Q_PROPERTY or an invokable wrapper before QML can
// see it; the static function alone is not enough.
class HomeTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder CONSTANT)
    Q_PROPERTY(QString notifications READ notifications CONSTANT)
    Q_PROPERTY(QString sponsoredSubtitle READ sponsoredSubtitle CONSTANT)
    Q_PROPERTY(QString sponsoredBadge READ sponsoredBadge CONSTANT)
    Q_PROPERTY(QString outOfStock READ outOfStock CONSTANT)
    Q_PROPERTY(QString sold READ sold CONSTANT)
    Q_PROPERTY(QString items READ items CONSTANT)
    Q_PROPERTY(QString categoriesTitle READ categoriesTitle CONSTANT)
    Q_PROPERTY(QString seeAll READ seeAll CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle CONSTANT)
    Q_PROPERTY(QString startShopping READ startShopping CONSTANT)
    Q_PROPERTY(QString statProducts READ statProducts CONSTANT)
    Q_PROPERTY(QString statCategories READ statCategories CONSTANT)
    Q_PROPERTY(QString statSellers READ statSellers CONSTANT)
    Q_PROPERTY(QStringList trustTitles READ trustTitles CONSTANT)
    Q_PROPERTY(QStringList trustLines READ trustLines CONSTANT)
    Q_PROPERTY(QStringList tabLabels READ tabLabels CONSTANT)
    Q_PROPERTY(QString buy READ buy CONSTANT)
    Q_PROPERTY(QString remove READ remove CONSTANT)
public:
    using QObject::QObject;
    static QString searchPlaceholder() { return QStringLiteral("جستجو در کلوارو…"); }
    // The plural ending follows a zero-width non-joiner, not a space. Retyping the word without it
    // joins the letters and changes how it is drawn.
    static QString notifications() { return QStringLiteral("اعلان‌ها"); }
    static QString sponsoredSubtitle() { return QStringLiteral("محتوای تبلیغاتی"); }
    static QString sponsoredBadge() { return QStringLiteral("تبلیغ"); }
    static QString outOfStock() { return QStringLiteral("ناموجود"); }
    // The leading space is part of the text, so that it can follow a number directly: "12" and
    // this give "12 فروش". items() is built the same way.
    static QString sold() { return QStringLiteral(" فروش"); }
    static QString items() { return QStringLiteral(" کالا"); }
    static QString categoriesTitle() { return QStringLiteral("دسته‌بندی‌ها"); }
    static QString seeAll() { return QStringLiteral("مشاهده همه"); }
    static QString heroTitle() { return QStringLiteral("خرید آنلاین، آسان و مطمئن"); }
    static QString startShopping() { return QStringLiteral("شروع خرید"); }
    // The three stat labels have no leading space, unlike items(), so they stand alone.
    static QString statProducts() { return QStringLiteral("کالا"); }
    static QString statCategories() { return QStringLiteral("دسته"); }
    static QString statSellers() { return QStringLiteral("فروشنده"); }
    // Entries pair by position with trustLines(): index 0 here, fast delivery, belongs to index 0
    // there, all over Iran. Adding or moving an entry in one list means doing the same in the
    // other.
    static QStringList trustTitles()
    {
        return {QStringLiteral("ارسال سریع"), QStringLiteral("ضمانت اصالت"), QStringLiteral("پرداخت امن"),
                QStringLiteral("پشتیبانی")};
    }
    static QStringList trustLines()
    {
        return {QStringLiteral("به سراسر ایران"), QStringLiteral("کالای اصل"), QStringLiteral("درگاه معتبر"),
                QStringLiteral("پاسخگویی سریع")};
    }
    // The labels carry no keys, so position alone ties them to a tab: 0 is home, 2 the basket, 4
    // the account.
    static QStringList tabLabels()
    {
        return {QStringLiteral("خانه"), QStringLiteral("دسته‌بندی"), QStringLiteral("سبد خرید"),
                QStringLiteral("علاقه‌مندی‌ها"), QStringLiteral("حساب من")};
    }
    static QString buy() { return QStringLiteral("خرید"); }
    static QString remove() { return QStringLiteral("حذف"); }

    // Section titles.
    static QString titleProducts() { return QStringLiteral("محصولات"); }
    static QString titleFlashSale() { return QStringLiteral("فروش ویژه"); }
    static QString titleBrands() { return QStringLiteral("برندهای محبوب"); }
    static QString titleSellers() { return QStringLiteral("فروشندگان برتر"); }
    static QString titlePosts() { return QStringLiteral("مجله کلوارو"); }
    static QString titleSponsored() { return QStringLiteral("پیشنهادهای ویژه"); }
    static QString titleDiscounted() { return QStringLiteral("تخفیف‌های داغ"); }
    static QString titleNewest() { return QStringLiteral("جدیدترین‌ها"); }
    static QString titleBestSelling() { return QStringLiteral("پرفروش‌ترین‌ها"); }
    static QString titleFeatured() { return QStringLiteral("پیشنهاد کلوارو"); }

    // Categories tab.
    static QString categoriesEmpty() { return QStringLiteral("دسته‌بندی‌ای ثبت نشده است"); }
    static QString noSubcategories() { return QStringLiteral("زیردسته‌ای وجود ندارد"); }
    static QString all() { return QStringLiteral("همه"); }
    static QString search() { return QStringLiteral("جستجو"); }
    // The static functions are not known to the meta-object system, so these wrappers make them
    // callable from QML, under names ending in Text.
    Q_INVOKABLE QString categoriesEmptyText() const { return categoriesEmpty(); }
    Q_INVOKABLE QString noSubcategoriesText() const { return noSubcategories(); }
    Q_INVOKABLE QString allText() const { return all(); }
    Q_INVOKABLE QString searchText() const { return search(); }
};
