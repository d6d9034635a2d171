#pragma once
#include <QString>
#include <QVariant>

// How a caught failure is shown: whether it is a network failure and its Persian
// message (empty when the failure carries none).
struct ErrorDisplay {
    bool isNetwork = false;
    QString message;

    // Reads a failure handed over from QML or C++: a text is its own message; an
    // object, map or gadget is read for "displayMessage" (else "message") and for
    // "isNetwork" (else a "code" of "network" or "timeout").
    static ErrorDisplay describe(const QVariant &error);
};

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML's access: Errors.describe(error) gives {isNetwork, message}.
class Errors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap describe(const QVariant &error) const
    {
        const ErrorDisplay d = ErrorDisplay::describe(error);
        return {{QStringLiteral("isNetwork"), d.isNetwork}, {QStringLiteral("message"), d.message}};
    }
};
