#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of the Jalali day dialog, for the dialog and the tests.
struct JalaliDayTexts {
    static QString day() { return QStringLiteral("روز"); }
    static QString month() { return QStringLiteral("ماه"); }
    static QString year() { return QStringLiteral("سال"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
    // The line under the drop-downs for a day outside the days allowed; the day is
    // written as "۱۴۰۳/۵/۱۰".
    static QString tooEarly(const QString &day) { return QStringLiteral("تاریخ نمی‌تواند پیش از ") + day + QStringLiteral(" باشد."); }
    static QString tooLate(const QString &day) { return QStringLiteral("تاریخ نمی‌تواند پس از ") + day + QStringLiteral(" باشد."); }
};

class JalaliDayTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(JalaliDayTexts)
    QML_SINGLETON
    Q_PROPERTY(QString day READ day CONSTANT)
    Q_PROPERTY(QString month READ month CONSTANT)
    Q_PROPERTY(QString year READ year CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString confirm READ confirm CONSTANT)
public:
    using QObject::QObject;
    QString day() const { return JalaliDayTexts::day(); }
    QString month() const { return JalaliDayTexts::month(); }
    QString year() const { return JalaliDayTexts::year(); }
    QString cancel() const { return JalaliDayTexts::cancel(); }
    QString confirm() const { return JalaliDayTexts::confirm(); }
};
