#pragma once
#include <QString>

// The user texts of the product list's tile, its row menu and the plan usage bar.
struct ProductTileTexts {
    static QString offer() { return QStringLiteral("پیشنهاد فروش"); }
    static QString digital() { return QStringLiteral("دیجیتال"); }
    static QString skuPrefix() { return QStringLiteral("کد "); }
    static QString variantsSuffix() { return QStringLiteral(" تنوع"); }
    // Between the lowest and the highest variant price.
    static QString priceRangeJoin() { return QStringLiteral(" تا "); }
    static QString outOfStock() { return QStringLiteral("ناموجود"); }
    static QString stockPrefix() { return QStringLiteral("موجودی "); }
    static QString rejectionPrefix() { return QStringLiteral("دلیل رد: "); }
    static QString more() { return QStringLiteral("بیشتر"); }

    // The row menu.
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString editOffer() { return QStringLiteral("ویرایش پیشنهاد"); }
    static QString duplicate() { return QStringLiteral("کپی"); }
    static QString quickPrice() { return QStringLiteral("تغییر سریع قیمت"); }
    static QString quickStock() { return QStringLiteral("تغییر سریع موجودی"); }
    static QString viewOnSite() { return QStringLiteral("مشاهده در سایت"); }
    static QString remove() { return QStringLiteral("حذف"); }

    // The plan usage bar; the numbers come already written in Persian digits.
    static QString planReached(const QString &used, const QString &limit)
    {
        return QStringLiteral("سقف پلن پر شده است (") + used + QStringLiteral(" از ") + limit + QLatin1Char(')');
    }
    static QString upgrade() { return QStringLiteral("ارتقا"); }
};
