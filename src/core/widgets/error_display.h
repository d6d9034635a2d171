#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <exception>

class ApiException;

// How a caught failure is shown: whether it is a network failure and its Persian
// message (empty when the failure carries none).
struct ErrorDisplay {
    bool isNetwork = false;
    QString message;

    static ErrorDisplay of(const ApiException &error);
    // Any caught failure, through ApiException::wrap.
    static ErrorDisplay of(std::exception_ptr error);
    // Reads a failure handed over from QML: a text is its own message; an object, map
    // or gadget is read for "displayMessage" and "isNetwork", else for "code" and
    // "message" as an ApiException would read them.
    static ErrorDisplay describe(const QVariant &error);
    // A failure as QML's ErrorView and Toast.error take it: {code, message,
    // displayMessage, isNetwork}.
    static QVariantMap toVariant(const ApiException &error);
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
