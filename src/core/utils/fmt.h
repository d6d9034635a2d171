#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

// Every number, amount and date a screen shows, formatted for QML; no QML file
// formats one itself. Stateless: the engine makes one per QML engine.
//
//   Text { text: Fmt.toman(product.price) }          // "۱۲٬۵۰۰ تومان"
//   Text { text: Fmt.relative(review.createdAt) }    // "۳ ساعت پیش"
class Fmt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Any value's text with its digits as shown (Persian::shownDigits): Persian digits
    // and "٫" in Persian text and numbers ("12.5" -> "۱۲٫۵"), ASCII digits in a Latin
    // run ("Z981 Pro", "TK-3101"); nothing for an absent value.
    Q_INVOKABLE QString digits(const QVariant &value) const;
    // Persian and Arabic-Indic digits to ASCII (for values sent on).
    Q_INVOKABLE QString latinDigits(const QString &text) const;
    // Grouped with Persian separators; reals to one decimal; nothing for an absent value.
    Q_INVOKABLE QString number(const QVariant &value) const;
    // "۳ کالا"
    Q_INVOKABLE QString count(const QVariant &value, const QString &noun) const;
    // A fixed number of decimals in Persian digits with the decimal sign U+066B ("۴٫۵").
    Q_INVOKABLE QString decimal(double value, int decimals = 1) const;
    // "٪۱۳"
    Q_INVOKABLE QString percent(double value) const;
    // The count on a badge: Persian digits up to 99, then "۹۹+".
    Q_INVOKABLE QString badgeCount(int value) const;

    // Amounts are a Rial or a number of rials.
    Q_INVOKABLE QString toman(const QVariant &amount, bool withUnit = true) const;
    Q_INVOKABLE QString tomanCompact(const QVariant &amount, bool withUnit = true) const;

    Q_INVOKABLE QString mobile(const QString &text) const;
    Q_INVOKABLE QString phone(const QString &text) const;
    Q_INVOKABLE QString maskMobile(const QString &text) const;
    Q_INVOKABLE QString maskEmail(const QString &text) const;
    // A left-to-right run inside Persian text (codes, SKUs).
    Q_INVOKABLE QString ltr(const QString &text) const;
    // A right-to-left paragraph whatever letter it starts with: a Latin run inside
    // keeps its place, and an elided line ends with its ellipsis on the left.
    Q_INVOKABLE QString rtl(const QString &text) const;
    // A line of Persian text right to left even when it begins with a code, a Latin
    // name or a number; a text without Persian letters is left as it is.
    Q_INVOKABLE QString paragraph(const QString &text) const;

    // Jalali dates at Tehran time.
    Q_INVOKABLE QString date(const QDateTime &instant) const;
    Q_INVOKABLE QString time(const QDateTime &instant) const;
    Q_INVOKABLE QString dateTime(const QDateTime &instant) const;
    Q_INVOKABLE QString dateLong(const QDateTime &instant, bool weekday = false) const;
    Q_INVOKABLE QString dateTimeLong(const QDateTime &instant) const;
    Q_INVOKABLE QString relative(const QDateTime &instant) const;
    Q_INVOKABLE QString monthName(int month) const;
    Q_INVOKABLE QString weekdayName(const QDateTime &instant) const;

    // A remaining time in milliseconds as "۰۱:۰۵" or "۰۰:۰۱:۰۵".
    Q_INVOKABLE QString countdown(double milliseconds, bool alwaysHours = false) const;
};
