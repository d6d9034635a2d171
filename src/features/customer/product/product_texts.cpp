/*
 * Builds the product page texts that carry a value, joining fixed Persian words with a number,
 * name or address from the caller. Numbers go through the Persian helpers, so their style is
 * decided in one place. The methods keep no state. The caller picks the fitting text, except in
 * readyToShip, alertTo and ratingLabel, which choose their wording from the arguments.
 */
#include "features/customer/product/product_texts.h"

#include "core/utils/persian.h"

#include <cmath>

QString ProductTexts::compareFull(int max)
{
    return QStringLiteral("حداکثر ") + Persian::formatNumber(max) + QStringLiteral(" کالا قابل مقایسه است.");
}

QString ProductTexts::sold(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" فروش");
}

QString ProductTexts::galleryCounter(int position, int count)
{
    return Persian::formatNumber(position) + QStringLiteral(" / ") + Persian::formatNumber(count);
}

// Does not check the range itself: ProductView::buyBox calls it only for 1 to 5 pieces.
QString ProductTexts::fewLeft(qint64 available)
{
    return QStringLiteral("فقط ") + Persian::formatNumber(available) + QStringLiteral(" عدد در انبار باقی مانده");
}

QString ProductTexts::readyToShip(int days)
{
    // Zero and negative days both drop the number, so the buyer is never told to wait 0 working
    // days.
    if (days <= 0)
        return QStringLiteral("آمادهٔ ارسال");
    return QStringLiteral("آمادهٔ ارسال ") + Persian::formatNumber(days) + QStringLiteral(" روز کاری پس از سفارش");
}

QString ProductTexts::otherSellers(int count)
{
    return Persian::formatNumber(count) + QStringLiteral(" فروشندهٔ دیگر");
}

QString ProductTexts::preparation(int days)
{
    return QStringLiteral("آماده‌سازی ") + Persian::formatNumber(days) + QStringLiteral(" روز");
}

QString ProductTexts::alertTo(const QString &mobile, const QString &email)
{
    // The mobile wins when both are given. Only the number and the e-mail, which read left to
    // right, go through ltr; the fallback is Persian and stays as it is.
    const QString target = !mobile.isEmpty() ? Persian::ltr(Persian::formatMobile(mobile))
                           : !email.isEmpty() ? Persian::ltr(email)
                                              : QStringLiteral("حساب شما");
    return QStringLiteral("اعلان به ") + target + QStringLiteral(" ارسال می‌شود.");
}

QString ProductTexts::grams(qint64 weight)
{
    return Persian::formatNumber(weight) + QStringLiteral(" گرم");
}

QString ProductTexts::reviewCount(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" نظر");
}

QString ProductTexts::oneDecimal(double value)
{
    return Persian::formatDecimal(value, 1);
}

QString ProductTexts::byline(const QString &name, const QString &when)
{
    return name + QStringLiteral(" · ") + when;
}

QString ProductTexts::ratingLabel(int rating)
{
    // Whole stars only; an average such as 4.3 is shown through oneDecimal instead.
    switch (rating) {
    case 1: return QStringLiteral("خیلی بد");
    case 2: return QStringLiteral("بد");
    case 3: return QStringLiteral("معمولی");
    case 4: return QStringLiteral("خوب");
    case 5: return QStringLiteral("عالی");
    default: return QStringLiteral("امتیاز خود را انتخاب کنید");
    }
}
