/*
 * Builds the texts that contain a number, each passing it through Persian::formatNumber before
 * joining it to its Persian wording.
 */
#include "features/customer/content/content_texts.h"

#include "core/utils/persian.h"

QString ContentTexts::readingTime(qint64 minutes)
{
    // Negative minutes give the empty text too.
    return minutes > 0 ? Persian::formatNumber(minutes) + QStringLiteral(" دقیقه مطالعه") : QString();
}

QString ContentTexts::commentsHeading(int count)
{
    static const QString title = QStringLiteral("دیدگاه‌ها");
    // The bracketed number appears only above 0, so an empty thread shows the bare title.
    return count > 0 ? title + QStringLiteral(" (") + Persian::formatNumber(count) + QStringLiteral(")") : title;
}

QString ContentTexts::followers(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" دنبال‌کننده");
}

QString ContentTexts::items(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" کالا");
}

QString ContentTexts::brandCount(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" برند");
}
