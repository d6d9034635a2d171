/*
 * Turns a failure, whether an ApiException, an exception_ptr or a value from QML, into a network
 * flag and a text to show. describe unwraps script values, picks fields with readField and builds
 * a temporary ApiException from them, so wording and network test follow the same rules as of().
 * The map from toVariant uses the field names describe reads, so it can be handed back in.
 */
#include "error_display.h"

#include "core/api/api_exception.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QObject>
#include <QVariantMap>

namespace {
// Tries script object, map, QObject and gadget in that order; an invalid QVariant means the field
// was not found.
QVariant readField(const QVariant &value, const char *name)
{
    if (value.canConvert<QJSValue>() && value.typeId() == qMetaTypeId<QJSValue>()) {
        const QJSValue js = value.value<QJSValue>();
        if (js.isObject() && js.hasProperty(QString::fromLatin1(name)))
            return js.property(QString::fromLatin1(name)).toVariant();
        return {};
    }
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap().value(QString::fromLatin1(name));
    if (QObject *object = value.value<QObject *>())
        return object->property(name);
    if (const QMetaObject *meta = value.metaType().metaObject()) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            return meta->property(index).readOnGadget(value.constData());
    }
    return {};
}
} // namespace

ErrorDisplay ErrorDisplay::describe(const QVariant &input)
{
    QVariant error = input;
    // Strings and QObjects leave their script wrapper here; null, undefined, numbers and booleans
    // give an empty display.
    if (error.typeId() == qMetaTypeId<QJSValue>()) {
        const QJSValue js = error.value<QJSValue>();
        if (js.isString())
            error = js.toString();
        else if (js.isQObject())
            error = QVariant::fromValue(js.toQObject());
        else if (!js.isObject())
            return {};
    }
    if (!error.isValid() || error.isNull())
        return {};
    if (error.typeId() == QMetaType::QString)
        return {false, error.toString()};
    const QString code = readField(error, "code").toString();
    const ApiException failure(code.isEmpty() ? QStringLiteral("unknown") : code, readField(error, "message").toString());
    ErrorDisplay d;
    const QVariant message = readField(error, "displayMessage");
    if (message.isValid() && !message.toString().isEmpty())
        d.message = message.toString();
    else if (!code.isEmpty() || !failure.message.trimmed().isEmpty())
        d.message = failure.displayMessage();
    // An explicit false counts; a missing or null flag falls back to the code.
    const QVariant network = readField(error, "isNetwork");
    d.isNetwork = network.isValid() && !network.isNull() ? network.toBool() : failure.isNetwork();
    return d;
}

ErrorDisplay ErrorDisplay::of(const ApiException &error)
{
    return {error.isNetwork(), error.displayMessage()};
}

ErrorDisplay ErrorDisplay::of(std::exception_ptr error)
{
    return of(ApiException::wrap(error));
}

QVariantMap ErrorDisplay::toVariant(const ApiException &error)
{
    return {{QStringLiteral("code"), error.code},
            {QStringLiteral("message"), error.message},
            {QStringLiteral("displayMessage"), error.displayMessage()},
            {QStringLiteral("isNetwork"), error.isNetwork()}};
}
