/*
 * Builds a coordinate label from two numbers, rounding 35.123456 to 35.12346 before converting
 * digits.
 */
#include "shared/map/map_texts.h"

#include "core/utils/persian.h"

QString MapTexts::coordinates(double lat, double lng)
{
    const QString latin = QString::number(lat, 'f', 5) + QStringLiteral(", ") + QString::number(lng, 'f', 5);
    return Persian::ltr(Persian::toPersianDigits(latin));
}
