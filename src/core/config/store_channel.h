#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// The distribution channel, fixed when the program is built.
class StoreChannel {
public:
    enum Value { direct, bazaar, myket, play, appstore, web };

    constexpr StoreChannel(Value v = direct) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    static StoreChannel parse(const QString &text);
    // The channel named by the build setting; direct when the build names none.
    static StoreChannel current();

    // The value of the "X-App-Store" header.
    QString headerName() const;
    QString label() const;
    QStringList linkNames() const;

    QString resolveUpdateUrl(const QMap<QString, QString> &links) const;
    bool blocksDigitalPurchase(bool digitalInApp) const;

private:
    Value m_value;
};
