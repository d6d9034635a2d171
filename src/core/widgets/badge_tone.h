#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The seven chip colours. QML: BadgeTone.Sale, BadgeTone.fromName("green").
class BadgeTone : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Value { Brand, Accent, Sale, Success, Warning, Info, Neutral };
    Q_ENUM(Value)
    using QObject::QObject;

    // Exact words (case matters) sent by the server with statuses; anything else,
    // also nothing, gives Brand.
    static Value toneFromName(const QString &word);
    // The tone's colour; brand and neutral follow the theme.
    static QColor colorOf(Value tone, bool dark);

    Q_INVOKABLE int fromName(const QVariant &word) const;
    Q_INVOKABLE QColor color(int tone, bool dark) const { return colorOf(Value(tone), dark); }
};

// The three sizes of a price: the price's and the secondary texts' font sizes.
class PriceSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PriceSize only holds the sizes of a price")
public:
    enum Value { Small, Medium, Large };
    Q_ENUM(Value)
};
