#pragma once
// The product status labels of the seller's product list.
#include <QString>

struct SellerProductTexts {
    static QString all() { return QStringLiteral("همه"); }
    static QString published() { return QStringLiteral("منتشر شده"); }
    static QString pending() { return QStringLiteral("در انتظار بررسی"); }
    static QString draft() { return QStringLiteral("پیش‌نویس"); }
    static QString rejected() { return QStringLiteral("رد شده"); }
    static QString archived() { return QStringLiteral("بایگانی"); }
};
