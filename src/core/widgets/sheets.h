#pragma once
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

// The modal sheets: a centred dialog-like sheet in wide windows, a bottom-anchored
// one in narrow windows; Esc, a drag down on the handle and (when dismissible) a
// click outside close them without a result. Each show* opens one over the window of
// `context` and returns a promise of its result; the sheet object itself (objectName
// "appSheet") emits finished(result) as it closes.
class Sheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // options: {title, isDismissible (true), scrollable (true), properties: {...}}.
    // The content gets `sheet` (when it declares that property) and the given
    // properties; it closes the sheet with sheet.closeWith(value).
    // Result: the value, or undefined when dismissed.
    Q_INVOKABLE QJSValue showAppSheet(QQuickItem *context, QQmlComponent *content, const QJSValue &options = QJSValue());
    // options: {message, icon, confirmLabel, cancelLabel, destructive}. Result: true
    // only when the confirm button closed the sheet; false otherwise.
    Q_INVOKABLE QJSValue showConfirmSheet(QQuickItem *context, const QString &title, const QJSValue &options = QJSValue());
    // options: a list of {value, label, subtitle, icon}. Result: the tapped option's
    // value, undefined when dismissed.
    Q_INVOKABLE QJSValue showOptionsSheet(QQuickItem *context, const QJSValue &options, const QString &title,
                                          const QJSValue &selected = QJSValue());
    // The theme mode chooser; the promise resolves (without a value) once it closes.
    Q_INVOKABLE QJSValue showThemeModeSheet(QQuickItem *context);

    // The C++ road: opens a sheet and returns it (null when `context` has no window);
    // listen to its finished(QVariant) signal.
    static QObject *open(QQuickItem *context, QQmlComponent *content, const QVariantMap &settings,
                         const QVariantMap &properties);
    static QObject *openContent(QQuickItem *context, const QString &contentFile, const QVariantMap &settings,
                                const QVariantMap &properties);

private:
    enum class Answer { Value, Confirm };
    QJSValue promiseFor(QObject *sheet, QQuickItem *context, Answer answer);
};
