#pragma once
// The Jalali day dialog's choices: a year, a month and a day, each applied at once.
// The years run from next year down to `yearsBack` years before this one (this year by
// the scope's clock, read afresh each time the list is asked for); a chosen year
// outside them is offered at the end. The days run to the length of the chosen month
// in the chosen year (Esfand has 30 days in a leap year, else 29); a day beyond it
// after a change of year or month becomes the month's last day, unless `keepsDay` is
// set: then the chosen day stays as chosen and only the day shown (and the key) is
// the month's last.
//
// Two more settings bound the days: `earliest` and `latest` (keys, empty for none). A
// day outside them is refused: `refusal` says why and `acceptable` is false. With
// `yearRule` WindowYears the years run upwards instead, from the earliest day's year
// (last year when none) to the latest day's year (three years ahead when none),
// widened to hold the chosen year.
#include "core/scope/scope_element.h"
#include "core/utils/jalali_format.h"

#include <QDateTime>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class JalaliDayPicker : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY changed)
    Q_PROPERTY(int month READ month WRITE setMonth NOTIFY changed)
    Q_PROPERTY(int day READ day WRITE setDay NOTIFY changed)
    // How many years before this one are offered (5 unless set).
    Q_PROPERTY(int yearsBack READ yearsBack WRITE setYearsBack NOTIFY changed)
    Q_PROPERTY(YearRule yearRule READ yearRule WRITE setYearRule NOTIFY changed)
    Q_PROPERTY(bool keepsDay READ keepsDay WRITE setKeepsDay NOTIFY changed)
    // The first and last day that may be chosen, as "1403-01-05"; empty for none.
    Q_PROPERTY(QString earliest READ earliest WRITE setEarliest NOTIFY changed)
    Q_PROPERTY(QString latest READ latest WRITE setLatest NOTIFY changed)
    // The line that refuses the chosen day ("تاریخ نمی‌تواند پیش از ۱۴۰۳/۵/۱۰ باشد."),
    // empty when it may be taken.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
    Q_PROPERTY(bool acceptable READ acceptable NOTIFY changed)
    // The day the picker starts on, as "1403-01-05" (ASCII digits); today when empty.
    Q_PROPERTY(QString initial READ initial WRITE setInitial NOTIFY changed)
    // [{value, text}] each: years in Persian digits without grouping, months by name,
    // days in Persian digits.
    Q_PROPERTY(QVariantList years READ years NOTIFY changed)
    Q_PROPERTY(QVariantList months READ months CONSTANT)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    // The chosen day as "1403-01-05".
    Q_PROPERTY(QString key READ key NOTIFY changed)
public:
    // RecentYears: next year down to `yearsBack` years ago. WindowYears: upwards over
    // the window of `earliest` and `latest`.
    enum YearRule { RecentYears, WindowYears };
    Q_ENUM(YearRule)

    explicit JalaliDayPicker(QObject *parent = nullptr);

    int year() const { return m_date.year; }
    int month() const { return m_date.month; }
    int day() const { return m_date.day; }
    int yearsBack() const { return m_yearsBack; }
    QString initial() const { return m_initial; }
    YearRule yearRule() const { return m_yearRule; }
    bool keepsDay() const { return m_keepsDay; }
    QString earliest() const { return m_earliestKey; }
    QString latest() const { return m_latestKey; }
    void setYearRule(YearRule rule);
    void setKeepsDay(bool keeps);
    void setEarliest(const QString &key);
    void setLatest(const QString &key);
    QString refusal() const;
    bool acceptable() const { return refusal().isEmpty(); }
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setYearsBack(int years);
    void setInitial(const QString &key);
    QVariantList years() const;
    QVariantList months() const;
    QVariantList days() const;
    QString key() const;
    JalaliDate date() const { return m_date; }

    // The moment "today" is read from, when not the scope's clock (tests).
    void setNow(const QDateTime &utc);
    static int daysIn(int year, int month) { return JalaliFormat::jalaliMonthLength(year, month); }
    // "1403-01-05" read back; none for anything else.
    static std::optional<JalaliDate> parseKey(const QString &key);
    // "1403-01-05" of a day.
    static QString keyOf(const JalaliDate &date);

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    JalaliDate today() const;
    void clampDay();
    void startOn(const JalaliDate &date);

    JalaliDate m_date{1403, 1, 1};
    // The day as chosen, before it is fitted to the month (with `keepsDay`).
    int m_chosenDay = 1;
    int m_yearsBack = 5;
    YearRule m_yearRule = RecentYears;
    bool m_keepsDay = false;
    QString m_initial;
    QString m_earliestKey;
    QString m_latestKey;
    std::optional<JalaliDate> m_earliest;
    std::optional<JalaliDate> m_latest;
    QDateTime m_now;
};
