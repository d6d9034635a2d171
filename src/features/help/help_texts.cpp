/*
 * Builds the help texts that carry a value by joining it to a fixed Persian phrase. Numbers that
 * arrive as text pass through the Persian digit helpers, while dates and the seal's domain are
 * joined exactly as given, so a caller must pass those ready for display.
 */
#include "features/help/help_texts.h"

#include "core/utils/persian.h"

QString HelpTexts::orderTitle(const QString &number)
{
    return QStringLiteral("سفارش ") + Persian::shownDigits(number);
}

QString HelpTexts::parcelTitle(const QString &number)
{
    return QStringLiteral("مرسوله ") + Persian::shownDigits(number);
}

QString HelpTexts::itemsCount(int count)
{
    return Persian::formatNumber(count) + QStringLiteral(" قلم");
}

QString HelpTexts::pickupFrom(const QString &label)
{
    return QStringLiteral("تحویل حضوری از: ") + Persian::shownDigits(label);
}

QString HelpTexts::deliveredAt(const QString &when)
{
    return QStringLiteral("تحویل شده در ") + when;
}

QString HelpTexts::shippedAt(const QString &when)
{
    return QStringLiteral("ارسال شده در ") + when;
}

QString HelpTexts::versionPill(const QString &version, const QString &build)
{
    // The conversion runs over the joined text, so the digits of version and build change in one
    // pass.
    return Persian::toPersianDigits(QStringLiteral("نسخه ") + version + QStringLiteral(" (") + build + QLatin1Char(')'));
}

QString HelpTexts::updateReady(const QString &version)
{
    return QStringLiteral("نسخهٔ ") + Persian::toPersianDigits(version) + QStringLiteral(" آماده است");
}

QString HelpTexts::trustSealLine(const QString &domain)
{
    return QStringLiteral("مشاهدهٔ نماد در ") + domain;
}

QString HelpTexts::footer()
{
    // The number is a fixed literal, not read from the clock, so it changes only by an edit here.
    return QStringLiteral("ساخته‌شده با ♥ برای کلوارو · ") + Persian::toPersianDigits(QStringLiteral("1405"));
}
