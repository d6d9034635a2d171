/*
 * Builds the attachment-limit sentence, converting the number to Persian digits before joining the
 * parts.
 */
#include "features/customer/account/models/account_texts.h"

#include "core/utils/persian.h"

QString AccountTexts::attachLimit(int max)
{
    return QStringLiteral("حداکثر ") + Persian::toPersianDigits(QString::number(max))
        + QStringLiteral(" تصویر می‌توانید پیوست کنید.");
}
