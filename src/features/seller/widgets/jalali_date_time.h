#pragma once
// The arithmetic behind the Jalali date-time field. Instants travel between the field
// and its owner as UTC texts ("2024-03-20T04:45:00Z", empty for none); days as the day
// dialog's keys ("1403-01-01"). Iran keeps one offset all year (+03:30), so a wall time
// there is the UTC time of the same fields less three and a half hours.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct JalaliDateTimeTexts {
    static QString notChosen() { return QStringLiteral("انتخاب نشده"); }
    static QString clear() { return QStringLiteral("پاک کردن"); }
};

class JalaliDateTime : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString notChosen READ notChosen CONSTANT)
    Q_PROPERTY(QString clear READ clear CONSTANT)
public:
    using QObject::QObject;
    QString notChosen() const { return JalaliDateTimeTexts::notChosen(); }
    QString clear() const { return JalaliDateTimeTexts::clear(); }

    // The day key of an instant's Tehran wall date; empty for none or an unreadable text.
    Q_INVOKABLE static QString dayKeyOf(const QString &instant);
    // The instant of a Jalali day at a Tehran wall time; empty for an unreadable key.
    Q_INVOKABLE static QString instantOf(const QString &dayKey, int hour = 0, int minute = 0);
    // The Tehran wall hour and minute of an instant (the given fallback for none).
    Q_INVOKABLE static int hourOf(const QString &instant, int fallback);
    Q_INVOKABLE static int minuteOf(const QString &instant, int fallback);
    // The field's text: the weekday and the day in words for a date-only field, else
    // "۱۴۰۳/۰۱/۰۱ - ۰۸:۱۵"; empty for none.
    Q_INVOKABLE static QString display(const QString &instant, bool dateOnly);

    // The C++ side of the texts.
    static std::optional<QDateTime> read(const QString &instant);
    static QString write(const std::optional<QDateTime> &instant);
};
