/*
 * Builds the cart texts that carry a number, an amount or a code by joining fixed Persian words
 * around the formatted value. Counts go through Persian::formatNumber and money through
 * Rial::formatToman; no count gets a special form, so zero is worded like the rest.
 */
#include "features/customer/cart/cart_texts.h"

#include "core/utils/persian.h"

QString CartTexts::itemCount(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" کالا");
}

QString CartTexts::lineCount(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" قلم");
}

QString CartTexts::savedHeading(qint64 count)
{
    return QStringLiteral("ذخیره‌شده برای بعد (") + Persian::formatNumber(count) + QStringLiteral(")");
}

QString CartTexts::freeShippingRemaining(Rial remaining)
{
    return remaining.formatToman() + QStringLiteral(" دیگر تا ارسال رایگان");
}

QString CartTexts::lowStock(qint64 available)
{
    return QStringLiteral("فقط ") + Persian::formatNumber(available) + QStringLiteral(" عدد");
}

// The code goes through Persian::ltr because a Latin code such as SALE10 stands inside a
// right-to-left sentence.
QString CartTexts::couponApplied(const QString &code)
{
    return QStringLiteral("کد «") + Persian::ltr(code) + QStringLiteral("» اعمال شد");
}

QString CartTexts::couponDiscount(Rial discount)
{
    return discount.formatToman() + QStringLiteral(" تخفیف");
}

QString CartTexts::goodsRow(qint64 count)
{
    return QStringLiteral("قیمت کالاها (") + Persian::formatNumber(count) + QStringLiteral(")");
}

QString CartTexts::savings(Rial amount)
{
    return QStringLiteral("شما ") + amount.formatToman() + QStringLiteral(" در این خرید سود می‌کنید.");
}
