/*
 * Builds the support texts that depend on numbers or a key, and the two chooser lists. Counts and
 * days go through Persian::formatNumber.
 */
#include "features/customer/account/support/support_texts.h"

#include "core/utils/persian.h"
#include "core/utils/rial.h"

#include <QVariantMap>

namespace {
QVariantMap option(const char *value, const QString &label)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)}, {QStringLiteral("label"), label}};
}
} // namespace

QString SupportTexts::nothingReturnableMessage(qint64 days)
{
    return QStringLiteral("مهلت مرجوعی این سفارش (") + Persian::formatNumber(days) +
           QStringLiteral(" روز) به پایان رسیده یا اقلام آن مرجوع شده‌اند.");
}

// The price comes in rials and is shown in tomans, ten rials each: 1200000 becomes 120000. The
// integer division drops a remainder below ten rials.
QString SupportTexts::returnableLine(qint64 remaining, qint64 unitPriceRials)
{
    return Persian::formatNumber(remaining) + QStringLiteral(" عدد قابل مرجوع · ") + Persian::formatNumber(unitPriceRials / 10) +
           QStringLiteral(" تومان");
}

// The destination is set into the middle of a sentence, so it must be a phrase that reads on,
// without a full stop.
QString SupportTexts::refundInfo(qint64 maxRefundRials, const QString &destination, qint64 days)
{
    return QStringLiteral("حداکثر مبلغ بازگشتی برای این درخواست ") + Rial(maxRefundRials).formatToman() +
           QStringLiteral(" است. مبلغ پس از تأیید فروشنده و دریافت کالا ") + destination +
           QStringLiteral(" بازمی‌گردد. مهلت مرجوعی ") + Persian::formatNumber(days) + QStringLiteral(" روز پس از تحویل است.");
}

// "high" and "urgent" share one name; an empty or unknown key reads as the normal priority.
QString SupportTexts::priorityName(const QString &key)
{
    if (key == u"high" || key == u"urgent")
        return QStringLiteral("فوری");
    if (key == u"low")
        return QStringLiteral("کم");
    return QStringLiteral("عادی");
}

QVariantList SupportTexts::departments()
{
    return {option("general", QStringLiteral("عمومی")), option("orders", QStringLiteral("سفارش‌ها و ارسال")),
            option("technical", QStringLiteral("فنی")), option("finance", QStringLiteral("مالی و بازگشت وجه"))};
}

// "urgent" is not offered here, though priorityName still names it.
QVariantList SupportTexts::priorities()
{
    return {option("low", QStringLiteral("کم")), option("normal", QStringLiteral("عادی")), option("high", QStringLiteral("فوری"))};
}
