#pragma once
#include <QString>

// The Persian texts of the catalogue's data, shared by the models and the screens.
struct CatalogTexts {
    // The name shown for a reviewer, asker or commenter the server does not name.
    static QString anonymousUser() { return QStringLiteral("کاربر"); }
    // The title of an FAQ group the server sends without one.
    static QString faqGroup() { return QStringLiteral("سوالات متداول"); }
    // The labels of the product list's sort orders.
    static QString sortNewest() { return QStringLiteral("جدیدترین"); }
    static QString sortBestSelling() { return QStringLiteral("پرفروش‌ترین"); }
    static QString sortCheapest() { return QStringLiteral("ارزان‌ترین"); }
    static QString sortExpensive() { return QStringLiteral("گران‌ترین"); }
    static QString sortMostViewed() { return QStringLiteral("پربازدیدترین"); }
    static QString sortTopRated() { return QStringLiteral("محبوب‌ترین"); }
};
