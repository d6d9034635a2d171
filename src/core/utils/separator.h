#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

// The one separator between the parts of a line ("۳۰ روز | ۱۲ سفارش"), for C++ and
// QML. A middle dot or a bullet beside Persian digits reads as the Persian zero "۰"
// at small sizes ("۲۴ · ۰" as "۲۴۰"), so the parts are kept apart by a bar, taller
// than any digit, with an en space on either side.
//
//   Text { text: Separator.join([shop, status, Fmt.count(n, "کالا")]) }
class Separator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text CONSTANT)
public:
    using QObject::QObject;

    static QString text();
    // The parts that are not blank, trimmed, joined by the separator.
    static QString joinParts(const QStringList &parts);

    // For QML: parts that are absent (undefined, null) or blank are left out.
    Q_INVOKABLE QString join(const QVariantList &parts) const;
};
