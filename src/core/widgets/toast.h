#pragma once
#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;

class ApiException;
class QQuickItem;
class QQuickWindow;

// One short message at the bottom of the window.
struct ToastRequest {
    QString message;
    QString icon;
    QColor color;          // invalid: the theme's default message background
    int durationMs = 3000; // how long a message without action stays
    QString actionLabel;
    std::function<void()> action;
    // Where the action leads (a route path): the toast leaves once the user is there,
    // whichever way they came.
    QString target;
};

// A band at the bottom of the window that toasts stand above (the navigation bar):
// place one over the band; while it is shown, toasts rise above it.
class ToastClearance : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ToastClearance(QQuickItem *parent = nullptr);
    ~ToastClearance() override;
    // How far up from the window's bottom edge the shown bands reach.
    static qreal clearanceOf(QQuickWindow *window);

private:
    void attach(QQuickWindow *window);
    QPointer<QQuickWindow> m_window;
};

// The message host of one window: the toast on show, its timer and its action. The
// visual bar (ToastHost.qml) binds to it; Toast finds it through the window.
class ToastState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(bool hasColor READ hasColor NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    Q_PROPERTY(qreal clearance READ clearance NOTIFY changed)
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged)
public:
    explicit ToastState(QObject *parent = nullptr);
    ~ToastState() override;

    // Replaces the toast on show (if any) with this one.
    void present(ToastRequest request);
    Q_INVOKABLE void dismiss();
    // Runs the action of the toast on show, then hides it.
    Q_INVOKABLE void triggerAction();
    // The user is at `location` now: a toast whose action leads there leaves.
    Q_INVOKABLE void reached(const QString &location);
    // How far above the window's bottom edge the toast stands clear of bands such as
    // the navigation bar.
    qreal clearance() const;

    bool shown() const { return m_shown; }
    QString message() const { return m_request.message; }
    QString icon() const { return m_request.icon; }
    QColor color() const { return m_request.color; }
    bool hasColor() const { return m_request.color.isValid(); }
    QString actionLabel() const { return hasAction() ? m_request.actionLabel : QString(); }
    bool hasAction() const { return !m_request.actionLabel.isEmpty() && bool(m_request.action); }
    int serial() const { return m_serial; }
    // Whether a toast without action is waiting to leave.
    bool timed() const;
    // The clock that times toasts: the scope's clock of the QML engine, unless one is
    // given here (the system clock without either).
    void setClock(Clock *clock);

    // The item whose window this host serves.
    QQuickItem *host() const { return m_host; }
    void setHost(QQuickItem *item);

    // The host serving the window of an item (or the window itself); null without one.
    static ToastState *of(QObject *context);

signals:
    void changed();
    void hostChanged();

private:
    void bindWindow(QQuickWindow *window);
    ClockTimer *timer();
    QPointer<QQuickItem> m_host;
    QPointer<QQuickWindow> m_window;
    ToastRequest m_request;
    bool m_shown = false;
    int m_serial = 0;
    QPointer<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_timer;
};

// The C++ side's toasts. The context is any item of the window (or the window);
// without a message host there nothing happens.
struct Toast {
    static bool show(QObject *context, ToastRequest request);
    static bool success(QObject *context, const QString &message);
    static bool info(QObject *context, const QString &message);
    static bool warning(QObject *context, const QString &message);
    // A text is shown as it is; any other failure as its display message.
    static bool error(QObject *context, const QVariant &error, std::function<void()> onRetry = {});
    static bool error(QObject *context, const ApiException &error, std::function<void()> onRetry = {});
    static QString errorText(const QVariant &error);
};

// The same operations for QML: Toast.show(this, message, icon, {color, duration,
// actionLabel, onAction}), Toast.success(this, message), Toast.error(this, error, onRetry).
class ToastApi : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Toast)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE bool show(QObject *context, const QString &message, const QString &icon,
                          const QJSValue &options = QJSValue());
    Q_INVOKABLE bool success(QObject *context, const QString &message) { return Toast::success(context, message); }
    Q_INVOKABLE bool info(QObject *context, const QString &message) { return Toast::info(context, message); }
    Q_INVOKABLE bool warning(QObject *context, const QString &message) { return Toast::warning(context, message); }
    Q_INVOKABLE bool error(QObject *context, const QJSValue &error, const QJSValue &onRetry = QJSValue());
};
