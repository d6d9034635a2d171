#pragma once
// The 24-hour time sheet ("انتخاب ساعت"): an hour from 00 to 23 and a minute from 00 to
// 59, whatever the system's clock format.
//
//   TimeOfDay.pick(page, 8, 15).then(t => { if (t) use(t.hour, t.minute) })
//
// The promise gives {hour, minute}, or undefined when the sheet is cancelled or closed
// by Esc or a click outside.
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

// The texts of the time sheet, for the sheet and the tests.
struct TimeOfDayTexts {
    static QString title() { return QStringLiteral("انتخاب ساعت"); }
    static QString hour() { return QStringLiteral("ساعت"); }
    static QString minute() { return QStringLiteral("دقیقه"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
};

class TimeOfDay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hourLabel READ hourLabel CONSTANT)
    Q_PROPERTY(QString minuteLabel READ minuteLabel CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString confirm READ confirm CONSTANT)
    // "۰۰" to "۲۳" and "۰۰" to "۵۹": the wheels' faces.
    Q_PROPERTY(QVariantList hours READ hours CONSTANT)
    Q_PROPERTY(QVariantList minutes READ minutes CONSTANT)
public:
    using QObject::QObject;

    QString title() const { return TimeOfDayTexts::title(); }
    QString hourLabel() const { return TimeOfDayTexts::hour(); }
    QString minuteLabel() const { return TimeOfDayTexts::minute(); }
    QString cancel() const { return TimeOfDayTexts::cancel(); }
    QString confirm() const { return TimeOfDayTexts::confirm(); }
    QVariantList hours() const;
    QVariantList minutes() const;

    // Opens the sheet over the window of `context` on `hour`:`minute` (each brought into
    // its range). The promise gives {hour, minute} or undefined.
    Q_INVOKABLE QJSValue pick(QQuickItem *context, int hour, int minute);
    // "08:15" in Persian digits, two digits each, whatever the direction around it.
    Q_INVOKABLE static QString format(int hour, int minute);

private:
    QPointer<QQmlComponent> m_content;
};
