#pragma once
#include <QCoroTask>
#include <QJSValue>
#include <QVariant>
#include <QVariantMap>
#include <exception>

class QObject;
class ApiException;

// Hands the outcome of a C++ task to QML as a JavaScript Promise: resolved with the
// task's value, rejected with the failure as a map that Toast.error and ErrorView
// read ({code, message, displayMessage, statusCode, isNetwork, fields, extra: the
// server error object's other members}). The promise belongs to the engine of
// `owner` (a QML singleton or element); without an engine the task still runs and an
// undefined value is returned.
//
//   CartController.remove(line.id).catch(error => Toast.error(row, error))
//
// Passing a destroyed item as a toast's context shows nothing, so a screen that is
// gone by the time the answer arrives stays quiet.
class QmlPromise {
public:
    static QJSValue start(QObject *owner, QCoro::Task<QVariant> task);
    static QJSValue start(QObject *owner, QCoro::Task<void> task);

    // A failure as the map described above.
    static QVariantMap errorMap(const ApiException &error);
    static QVariantMap errorMap(std::exception_ptr error);
};
