/*
 * Shows one toast at a time per window and works out how high it must stand. A ToastState
 * registers itself as a dynamic property on its host item's window; Toast finds it there from an
 * item or the window, and present() replaces the toast on show and starts its timer.
 * ToastClearance items enter a registry that is a child of the same window, and clearanceOf()
 * measures the highest of them. Band and window height changes emit changed(), which makes
 * bindings read the clearance again.
 */
#include "toast.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/theme/app_theme.h"
#include "error_display.h"
#include "widget_texts.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kHostProperty[] = "kelvaroToastHost";

// The bands of one window that toasts keep clear of.
class ClearanceRegistry : public QObject {
public:
    // The window is the parent, so the registry is destroyed with it.
    explicit ClearanceRegistry(QQuickWindow *window) : QObject(window)
    {
        setObjectName(QStringLiteral("kelvaroToastClearances"));
    }
    // With `create` false this is a pure lookup, which leaves windows without bands untouched.
    static ClearanceRegistry *of(QQuickWindow *window, bool create)
    {
        if (!window)
            return nullptr;
        ClearanceRegistry *found = nullptr;
        for (QObject *child : window->children()) {
            // The class has no Q_OBJECT, so qobject_cast cannot be used. When no child matches,
            // the last failed cast leaves `found` null.
            if ((found = dynamic_cast<ClearanceRegistry *>(child)))
                break;
        }
        if (!found && create)
            found = new ClearanceRegistry(window);
        return found;
    }
    QList<QPointer<QQuickItem>> bands;
};

// Reduces a location to its bare path for comparing: "/cart/?tab=1#top" becomes "/cart". The size
// check keeps the root "/" from becoming empty.
QString pathOf(const QString &location)
{
    QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

std::function<void()> callable(const QJSValue &fn)
{
    // An empty function means "no action" to hasAction() and to the retry check in Toast::error.
    if (!fn.isCallable())
        return {};
    // The lambda holds its own QJSValue, which keeps the script function alive until the toast is
    // replaced. A script exception comes back as an error value and is logged.
    return [fn]() mutable {
        const QJSValue result = fn.call();
        if (result.isError())
            qWarning().noquote() << "Toast: the action failed (" << result.toString() << ")";
    };
}
} // namespace

ToastState::ToastState(QObject *parent) : QObject(parent) {}

void ToastState::setClock(Clock *clock)
{
    m_clock = clock;
    // A timer is tied to the clock that made it; the next timer() call makes one from the new
    // clock.
    m_timer.reset();
}

// Created on first use, because the QML engine is not yet known in the constructor. A clock given
// by setClock() comes first, then the scope's, then the system clock.
ClockTimer *ToastState::timer()
{
    if (!m_timer) {
        Clock *clock = m_clock;
        if (!clock) {
            if (Scope *scope = Scope::of(qmlEngine(this)))
                clock = clockProvider(*scope);
        }
        m_timer = clock ? clock->createTimer() : SystemClock::createSystemTimer();
    }
    return m_timer.get();
}

bool ToastState::timed() const
{
    return m_timer && m_timer->isActive();
}

ToastState::~ToastState()
{
    // Another host may have taken over this window since; its entry must stay.
    if (m_window && m_window->property(kHostProperty).value<QObject *>() == this)
        m_window->setProperty(kHostProperty, QVariant());
}

void ToastState::present(ToastRequest request)
{
    // Stopped first, so that the previous toast's countdown cannot hide the new one.
    timer()->stop();
    m_request = std::move(request);
    m_shown = true;
    // Lets QML notice a new toast even when its text equals the last one.
    ++m_serial;
    // A toast with an action gets no timer: it stays until it is dismissed, triggered, replaced or
    // its target is reached.
    if (!hasAction()) {
        QPointer<ToastState> self(this);
        // A negative duration counts as 0. The guarded pointer covers a callback that arrives
        // after this object is gone.
        timer()->start(std::chrono::milliseconds(qMax(0, m_request.durationMs)), [self] {
            if (self)
                self->dismiss();
        });
    }
    emit changed();
}

void ToastState::dismiss()
{
    if (m_timer)
        m_timer->stop();
    if (!m_shown)
        return;
    // The request is kept, so message and colour stay readable while the toast is hidden.
    m_shown = false;
    emit changed();
}

void ToastState::triggerAction()
{
    if (!m_shown || !hasAction())
        return;
    // The action is copied and the toast hidden before it runs. The action may present a toast of
    // its own, which would overwrite m_request while it is running, and a later dismiss() would
    // hide that new toast.
    auto action = m_request.action;
    dismiss();
    action();
}

void ToastState::reached(const QString &location)
{
    // Query, fragment and trailing slashes are ignored on both sides.
    if (m_shown && !m_request.target.isEmpty() && pathOf(location) == pathOf(m_request.target))
        dismiss();
}

qreal ToastState::clearance() const
{
    return ToastClearance::clearanceOf(m_window);
}

namespace {
// A band came, went or changed its height: the toast on show takes its place again
// (a toast raised on a page without the bar rises once the bar shows).
void bandsMoved(QQuickWindow *window)
{
    if (!window)
        return;
    if (auto *state = qobject_cast<ToastState *>(window->property(kHostProperty).value<QObject *>()))
        emit state->changed();
}
} // namespace

ToastClearance::ToastClearance(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &ToastClearance::attach);
    connect(this, &QQuickItem::visibleChanged, this, [this] { bandsMoved(m_window); });
    connect(this, &QQuickItem::heightChanged, this, [this] { bandsMoved(m_window); });
}

ToastClearance::~ToastClearance()
{
    // m_window is null once the window is destroyed, and the lookup then finds no registry.
    if (ClearanceRegistry *registry = ClearanceRegistry::of(m_window, false))
        registry->bands.removeAll(QPointer<QQuickItem>(this));
}

void ToastClearance::attach(QQuickWindow *window)
{
    // The band leaves its old registry before m_window is overwritten. A null `window` means it
    // has left the scene and joins no other.
    if (ClearanceRegistry *old = ClearanceRegistry::of(m_window, false))
        old->bands.removeAll(QPointer<QQuickItem>(this));
    m_window = window;
    if (ClearanceRegistry *registry = ClearanceRegistry::of(window, true))
        registry->bands.append(QPointer<QQuickItem>(this));
    bandsMoved(window);
}

qreal ToastClearance::clearanceOf(QQuickWindow *window)
{
    ClearanceRegistry *registry = ClearanceRegistry::of(window, false);
    if (!registry)
        return 0;
    qreal reach = 0;
    for (const QPointer<QQuickItem> &band : registry->bands) {
        if (!band || !band->isVisible() || band->height() <= 0)
            continue;
        // Measured in scene coordinates: in a window 800 high, a band whose top is at 736 reaches
        // 64. With another at 700 the result is 100, the larger reach and not the sum.
        const QRectF rect = band->mapRectToScene(QRectF(0, 0, band->width(), band->height()));
        reach = qMax(reach, window->height() - rect.top());
    }
    // At most half the window, so tall bands cannot push a toast further: 400 of 800.
    return qBound<qreal>(0, reach, window->height() / 2.0);
}

void ToastState::setHost(QQuickItem *item)
{
    if (m_host == item)
        return;
    if (m_host)
        disconnect(m_host, nullptr, this, nullptr);
    m_host = item;
    if (m_host) {
        // The item may enter its window later or move to another, so the signal is followed as
        // well as the present window bound.
        connect(m_host, &QQuickItem::windowChanged, this, &ToastState::bindWindow);
        bindWindow(m_host->window());
    } else {
        bindWindow(nullptr);
    }
    emit hostChanged();
}

void ToastState::bindWindow(QQuickWindow *window)
{
    // Clears only this host's own entry, as in the destructor.
    if (m_window && m_window->property(kHostProperty).value<QObject *>() == this)
        m_window->setProperty(kHostProperty, QVariant());
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        // The latest host bound to a window replaces an earlier one. It is stored as a plain
        // QObject pointer, the type each reader asks for.
        m_window->setProperty(kHostProperty, QVariant::fromValue<QObject *>(this));
        // Clearance is measured from the bottom edge and capped by height, so resizing changes it.
        connect(m_window, &QWindow::heightChanged, this, &ToastState::changed);
    }
}

ToastState *ToastState::of(QObject *context)
{
    QQuickWindow *window = qobject_cast<QQuickWindow *>(context);
    if (!window) {
        if (auto *item = qobject_cast<QQuickItem *>(context))
            window = item->window();
    }
    if (!window)
        return nullptr;
    return qobject_cast<ToastState *>(window->property(kHostProperty).value<QObject *>());
}

bool Toast::show(QObject *context, ToastRequest request)
{
    ToastState *host = ToastState::of(context);
    if (!host)
        return false;
    // True means a host took the request.
    host->present(std::move(request));
    return true;
}

bool Toast::success(QObject *context, const QString &message)
{
    return show(context, {message, QStringLiteral("check_circle"), AppTheme::emerald(), 3000, {}, {}, {}});
}

bool Toast::info(QObject *context, const QString &message)
{
    return show(context, {message, QStringLiteral("info"), QColor(), 3000, {}, {}, {}});
}

bool Toast::warning(QObject *context, const QString &message)
{
    return show(context, {message, QStringLiteral("warning"), AppTheme::light().warning, 3000, {}, {}, {}});
}

QString Toast::errorText(const QVariant &error)
{
    const ErrorDisplay display = ErrorDisplay::describe(error);
    return display.message.isEmpty() ? WidgetTexts::errorFallbackMessage() : display.message;
}

bool Toast::error(QObject *context, const QVariant &error, std::function<void()> onRetry)
{
    ToastRequest request{errorText(error), QStringLiteral("error_outline"), AppTheme::rose(), 3000, {}, {}, {}};
    // hasAction() needs both label and function. With them set the toast waits for the user and
    // the 3000 ms go unused.
    if (onRetry) {
        request.actionLabel = WidgetTexts::retry();
        request.action = std::move(onRetry);
    }
    return show(context, std::move(request));
}

bool Toast::error(QObject *context, const ApiException &error, std::function<void()> onRetry)
{
    return Toast::error(context, QVariant(ErrorDisplay::of(error).message), std::move(onRetry));
}

bool ToastApi::show(QObject *context, const QString &message, const QString &icon, const QJSValue &options)
{
    ToastRequest request{message, icon, QColor(), 3000, {}, {}, {}};
    if (options.isObject()) {
        const QJSValue color = options.property(QStringLiteral("color"));
        // A colour that cannot be converted stays invalid, and the toast then keeps the default
        // background.
        if (!color.isUndefined() && !color.isNull())
            request.color = color.toVariant().value<QColor>();
        const QJSValue duration = options.property(QStringLiteral("duration"));
        // Only a real number counts; the text "5000" leaves the 3000 ms in place.
        if (duration.isNumber())
            request.durationMs = duration.toInt();
        const QJSValue label = options.property(QStringLiteral("actionLabel"));
        if (label.isString())
            request.actionLabel = label.toString();
        const QJSValue target = options.property(QStringLiteral("target"));
        if (target.isString())
            request.target = target.toString();
        // A label without a callable onAction gives no action, so such a toast still leaves by its
        // timer.
        request.action = callable(options.property(QStringLiteral("onAction")));
    }
    return Toast::show(context, std::move(request));
}

bool ToastApi::error(QObject *context, const QJSValue &error, const QJSValue &onRetry)
{
    // Text is passed as a string to be shown as it is; other values stay script values for
    // ErrorDisplay to describe.
    return Toast::error(context, error.isString() ? QVariant(error.toString()) : QVariant::fromValue(error),
                        callable(onRetry));
}
