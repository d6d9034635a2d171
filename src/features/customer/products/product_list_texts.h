/*
 * Supplies the Persian wording of the product list, once for C++ as static functions and once for
 * QML as the singleton ListTexts. KELVARO_TEXT writes, for each name, a constant property and a
 * getter that calls the static function of the same name, so the wording itself stands in one
 * place. The macro calls that function without arguments, so titleSearch, shopProducts and
 * filterButtonCount have no property. A new plain text needs both a function and a KELVARO_TEXT
 * line to be visible in QML, and renaming a function means renaming its line too.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Persian texts of the product list screen, its toolbar, chips and filter sheet.
struct ProductListTexts {
    // Titles by scope.
    static QString titleProducts() { return QStringLiteral("محصولات"); }
    // Holds a zero-width non-joiner between its two parts; without it the letters on either side
    // would join.
    static QString titleCategory() { return QStringLiteral("دسته‌بندی"); }
    static QString titleBrand() { return QStringLiteral("برند"); }
    static QString titleSeller() { return QStringLiteral("محصولات فروشنده"); }
    static QString titlePromotion() { return QStringLiteral("پیشنهاد ویژه"); }
    // The query is inserted as it is given; an empty one leaves the quotation marks with nothing
    // inside.
    static QString titleSearch(const QString &q) { return QStringLiteral("نتایج «") + q + QStringLiteral("»"); }
    // The space at the end of the literal separates the shop's name, which is appended directly.
    static QString shopProducts(const QString &shop) { return QStringLiteral("محصولات ") + shop; }

    // Page frame.
    static QString searchTooltip() { return QStringLiteral("جستجو"); }
    static QString cartTooltip() { return QStringLiteral("سبد خرید"); }

    // Toolbar.
    static QString filterButton() { return QStringLiteral("فیلتر"); }
    // Takes the count as finished text, so the caller chooses the digits; filterButtonLabel passes
    // Persian ones and uses the plain label for zero.
    static QString filterButtonCount(const QString &count) { return QStringLiteral("فیلتر (") + count + QStringLiteral(")"); }
    static QString itemsNoun() { return QStringLiteral("کالا"); }
    static QString showAsList() { return QStringLiteral("نمایش فهرستی"); }
    static QString showAsGrid() { return QStringLiteral("نمایش شبکه‌ای"); }

    // Applied chips.
    static QString brandChip() { return QStringLiteral("برند"); }
    // Stands in for an attribute value's own name when appliedChips cannot find it in the facets.
    static QString valueChip() { return QStringLiteral("ویژگی"); }
    static QString inStockChip() { return QStringLiteral("فقط موجود"); }
    static QString discountedChip() { return QStringLiteral("تخفیف‌دار"); }
    static QString removeAll() { return QStringLiteral("حذف همه"); }
    // The trailing space is part of the text, because appliedChips appends the amount straight
    // after it.
    static QString from() { return QStringLiteral("از "); }
    // Also ends in a space. When both bounds are set, appliedChips puts another space before this
    // word, to part it from the first amount.
    static QString to() { return QStringLiteral("تا "); }
    // Begins with a space, since it follows the last amount directly; it is added once, even for a
    // range with two amounts.
    static QString tomanSuffix() { return QStringLiteral(" تومان"); }

    // Results.
    static QString emptyTitle() { return QStringLiteral("کالایی پیدا نشد"); }
    // Chosen by emptyMessage when no refinement is active, so the user is not told to change
    // filters that are not there.
    static QString emptyNothingYet() { return QStringLiteral("هنوز کالایی در این بخش ثبت نشده است."); }
    // Chosen by emptyMessage as soon as one refinement is active.
    static QString emptyChangeFilters() { return QStringLiteral("فیلترها را تغییر دهید یا پاک کنید."); }
    static QString clearFilters() { return QStringLiteral("حذف فیلترها"); }
    static QString moreFailed() { return QStringLiteral("بارگذاری ادامه فهرست ناموفق بود."); }
    static QString sponsoredTitle() { return QStringLiteral("پیشنهادهای ویژه"); }
    static QString sponsoredSubtitle() { return QStringLiteral("محتوای تبلیغاتی"); }
    static QString home() { return QStringLiteral("خانه"); }

    // Filter sheet.
    static QString sheetTitle() { return QStringLiteral("فیلترها"); }
    // Belongs to the action that FilterDraft::canClear enables.
    static QString sheetClear() { return QStringLiteral("پاک کردن"); }
    static QString sheetApply() { return QStringLiteral("اعمال فیلتر"); }
    static QString onlyInStock() { return QStringLiteral("فقط کالاهای موجود"); }
    static QString onlyDiscounted() { return QStringLiteral("فقط کالاهای تخفیف‌دار"); }
    // Names the unit, which must stay in step with priceBounds, where rial are turned into toman.
    static QString priceTitle() { return QStringLiteral("محدوده قیمت (تومان)"); }
    static QString brandTitle() { return QStringLiteral("برند"); }
    static QString brandSearchHint() { return QStringLiteral("جستجوی برند…"); }
    // Only the wording; FilterDraft::moreBrandsHint decides whether there are brands beyond those
    // listed.
    static QString moreBrandsHint() { return QStringLiteral("برای دیدن برندهای بیشتر جستجو کنید."); }
    static QString sellerTitle() { return QStringLiteral("فروشنده"); }
};

// The same texts for QML.
class ProductListTextsForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ListTexts)
    QML_SINGLETON
#define KELVARO_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ProductListTexts::name(); } \
private:
    KELVARO_TEXT(titleProducts)
    KELVARO_TEXT(titleCategory)
    KELVARO_TEXT(titleBrand)
    KELVARO_TEXT(titleSeller)
    KELVARO_TEXT(titlePromotion)
    KELVARO_TEXT(searchTooltip)
    KELVARO_TEXT(cartTooltip)
    KELVARO_TEXT(filterButton)
    KELVARO_TEXT(itemsNoun)
    KELVARO_TEXT(showAsList)
    KELVARO_TEXT(showAsGrid)
    KELVARO_TEXT(brandChip)
    KELVARO_TEXT(valueChip)
    KELVARO_TEXT(inStockChip)
    KELVARO_TEXT(discountedChip)
    KELVARO_TEXT(removeAll)
    KELVARO_TEXT(from)
    KELVARO_TEXT(to)
    KELVARO_TEXT(tomanSuffix)
    KELVARO_TEXT(emptyTitle)
    KELVARO_TEXT(emptyNothingYet)
    KELVARO_TEXT(emptyChangeFilters)
    KELVARO_TEXT(clearFilters)
    KELVARO_TEXT(moreFailed)
    KELVARO_TEXT(sponsoredTitle)
    KELVARO_TEXT(sponsoredSubtitle)
    KELVARO_TEXT(home)
    KELVARO_TEXT(sheetTitle)
    KELVARO_TEXT(sheetClear)
    KELVARO_TEXT(sheetApply)
    KELVARO_TEXT(onlyInStock)
    KELVARO_TEXT(onlyDiscounted)
    KELVARO_TEXT(priceTitle)
    KELVARO_TEXT(brandTitle)
    KELVARO_TEXT(brandSearchHint)
    KELVARO_TEXT(moreBrandsHint)
    KELVARO_TEXT(sellerTitle)
#undef KELVARO_TEXT
public:
    using QObject::QObject;
};
