/*
 * Puts the limit, written in Persian digits, between the sentence's two fixed halves.
 */
#include "shared/thread/thread_texts.h"

#include "core/utils/persian.h"

QString ThreadTexts::attachLimit(int max)
{
    return QStringLiteral("حداکثر ") + Persian::toPersianDigits(QString::number(max))
        + QStringLiteral(" تصویر می‌توانید پیوست کنید.");
}
