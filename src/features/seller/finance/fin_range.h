#pragma once
// What the date-range bar reads of its range, for QML: ends are Jalali day keys
// ("1403-01-05"; empty for an open end), today is the scope's clock in Tehran.
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Scope;

class FinRange : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FinRange(Scope *scope, QObject *parent = nullptr);
    static FinRange *create(QQmlEngine *engine, QJSEngine *);

    // "۱۴۰۳/۰۱/۰۵" of a key; empty for an empty or unreadable one.
    Q_INVOKABLE QString label(const QString &key) const;
    // {from, to}: the n days that end today.
    Q_INVOKABLE QVariantMap lastDays(int n) const;
    // The preset chips: [{days, label, selected}], a chip selected when the range is
    // that preset's for today.
    Q_INVOKABLE QVariantList presets(const QVariantList &days, const QString &from, const QString &to) const;
    // Today's key.
    Q_INVOKABLE QString today() const;

private:
    Scope *m_scope;
};

// FinAmountText for QML.
class FinAmountFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // {text, tone}; `sign` "negative" or "positive" decides the sign, else the amount's own.
    Q_INVOKABLE QVariantMap of(double rials, const QString &sign = QString()) const;
};
