#include "core/async/qml_promise.h"

#include "core/api/api_exception.h"
#include "core/api/json_variant.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace {
struct Settlers {
    QPointer<QJSEngine> engine;
    QJSValue resolve;
    QJSValue reject;
};

void settle(const Settlers &s, bool ok, const QVariant &value)
{
    if (!s.engine)
        return;
    QJSValue callback = ok ? s.resolve : s.reject;
    if (callback.isCallable())
        callback.call({s.engine->toScriptValue(value)});
}

QCoro::Task<void> follow(QCoro::Task<QVariant> task, Settlers settlers)
{
    QVariant value;
    QVariantMap failure;
    bool ok = true;
    try {
        value = co_await task;
    } catch (...) {
        ok = false;
        failure = QmlPromise::errorMap(std::current_exception());
    }
    settle(settlers, ok, ok ? value : QVariant(failure));
}

QCoro::Task<QVariant> asVariant(QCoro::Task<void> task)
{
    co_await task;
    co_return QVariant();
}

// A new promise of the engine with its resolve and reject functions.
bool makePromise(QJSEngine *engine, QJSValue *promise, Settlers *settlers)
{
    if (!engine)
        return false;
    QJSValue kit = engine->evaluate(QStringLiteral(
        "(function(){var k={};k.promise=new Promise(function(a,b){k.resolve=a;k.reject=b;});return k;})()"));
    if (kit.isError())
        return false;
    settlers->engine = engine;
    settlers->resolve = kit.property(QStringLiteral("resolve"));
    settlers->reject = kit.property(QStringLiteral("reject"));
    *promise = kit.property(QStringLiteral("promise"));
    return true;
}
} // namespace

QJSValue QmlPromise::start(QObject *owner, QCoro::Task<QVariant> task)
{
    QJSValue promise;
    Settlers settlers;
    if (!makePromise(owner ? qjsEngine(owner) : nullptr, &promise, &settlers))
        settlers = {};
    follow(std::move(task), settlers);
    return promise;
}

QJSValue QmlPromise::start(QObject *owner, QCoro::Task<void> task)
{
    return start(owner, asVariant(std::move(task)));
}

QVariantMap QmlPromise::errorMap(const ApiException &error)
{
    QVariantMap fields;
    for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
        fields.insert(it.key(), it.value());
    return {{QStringLiteral("code"), error.code},
            {QStringLiteral("message"), error.message},
            {QStringLiteral("displayMessage"), error.displayMessage()},
            {QStringLiteral("statusCode"), error.statusCode ? QVariant(*error.statusCode) : QVariant()},
            {QStringLiteral("isNetwork"), error.isNetwork()},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("extra"), jsonToVariant(error.extra)}};
}

QVariantMap QmlPromise::errorMap(std::exception_ptr error)
{
    return errorMap(ApiException::wrap(error));
}
