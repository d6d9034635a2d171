/*
 * Serves QML with day keys for the date-range bar and with formatted amounts. Days come from
 * finToday through the scope at every call and nothing is cached, so the answers move on when the
 * day changes. presets builds on lastDays, and both speak in the same text keys that label reads
 * back.
 */
#include "features/seller/finance/fin_range.h"

#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/finance_texts.h"
#include "features/seller/widgets/jalali_day_picker.h"

#include <QQmlEngine>

FinRange::FinRange(Scope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

FinRange *FinRange::create(QQmlEngine *engine, QJSEngine *)
{
    // Made without a parent: the QML engine takes ownership of what a singleton's create returns.
    return new FinRange(Scope::of(engine));
}

QString FinRange::label(const QString &key) const
{
    const std::optional<JalaliDate> d = JalaliDayPicker::parseKey(key);
    return d ? finJalaliLabel(*d) : QString();
}

QString FinRange::today() const
{
    return finJalaliKey(finToday(m_scope));
}

QVariantMap FinRange::lastDays(int n) const
{
    const FinDateRange r = FinDateRange::lastDays(n, finToday(m_scope));
    // An end without a key becomes empty text, the form an open end has in QML.
    return {{QStringLiteral("from"), r.fromKey().value_or(QString())}, {QStringLiteral("to"), r.toKey().value_or(QString())}};
}

QVariantList FinRange::presets(const QVariantList &days, const QString &from, const QString &to) const
{
    QVariantList out;
    for (const QVariant &v : days) {
        const int n = v.toInt();
        const QVariantMap preset = lastDays(n);
        // Selection compares both ends as text. With 7 days, a week that ended yesterday is not
        // selected, since the preset's own range ends today.
        out.append(QVariantMap{{QStringLiteral("days"), n},
                               {QStringLiteral("label"), Persian::toPersianDigits(QString::number(n)) + FinanceTexts::days()},
                               {QStringLiteral("selected"), preset.value(QStringLiteral("from")).toString() == from
                                                                && preset.value(QStringLiteral("to")).toString() == to}});
    }
    return out;
}

QVariantMap FinAmountFormat::of(double rials, const QString &sign) const
{
    // Three states: none leaves the sign to the amount itself, and so does any word other than the
    // two below.
    std::optional<bool> negative;
    if (sign == u"negative")
        negative = true;
    else if (sign == u"positive")
        negative = false;
    // QML numbers are doubles; the cast drops a fraction, so 1500.9 becomes 1500.
    const FinAmountText a = FinAmountText::of(Rial(qint64(rials)), negative);
    return {{QStringLiteral("text"), a.text}, {QStringLiteral("tone"), a.tone}};
}
