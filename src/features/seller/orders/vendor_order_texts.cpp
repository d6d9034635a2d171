#include "features/seller/orders/vendor_order_texts.h"

#include <QVariantMap>

namespace {
QVariantList pairs(std::initializer_list<std::pair<const char *, QString>> list)
{
    QVariantList out;
    for (const auto &[key, label] : list)
        out << QVariantMap{{QStringLiteral("key"), QLatin1String(key)}, {QStringLiteral("label"), label}};
    return out;
}
} // namespace

QVariantList VendorOrderTexts::tabs()
{
    return pairs({{"new", QStringLiteral("جدید")},
                  {"processing", QStringLiteral("در حال پردازش")},
                  {"shipped", QStringLiteral("ارسال‌شده")},
                  {"delivered", QStringLiteral("تحویل‌شده")},
                  {"cancelled_returned", QStringLiteral("لغو و مرجوع")},
                  {"pending_payment", QStringLiteral("در انتظار پرداخت")},
                  {"archived", QStringLiteral("بایگانی")}});
}

QVariantList VendorOrderTexts::rejectReasons()
{
    return pairs({{"out_of_stock", QStringLiteral("کالا موجود نیست")},
                  {"damaged", QStringLiteral("کالا آسیب دیده است")},
                  {"price_error", QStringLiteral("اشتباه در قیمت یا مشخصات کالا")},
                  {"cannot_ship", QStringLiteral("امکان ارسال به این آدرس وجود ندارد")},
                  {"other", QStringLiteral("دلیل دیگر")}});
}
