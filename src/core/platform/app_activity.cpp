#include "core/platform/app_activity.h"

#include "core/scope/scope.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

GuiAppActivity::GuiAppActivity(QObject *parent) : AppActivity(parent)
{
    if (!qGuiApp)
        return;
    m_state = qGuiApp->applicationState();
    m_readState = m_state;
    m_active = inForeground(m_state, QGuiApplication::topLevelWindows());
    // The application's state says when the system hides or suspends the program;
    // losing the focus (inactive) is read as in the foreground.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        m_state = state;
        rereadSoon();
    });
    // A window minimised, restored, shown or hidden: read again once the window has
    // taken its new state.
    qGuiApp->installEventFilter(this);
}

bool GuiAppActivity::inForeground(Qt::ApplicationState state, const QList<QWindow *> &windows)
{
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        return false;
    bool any = false;
    for (const QWindow *w : windows) {
        if (!w || (w->type() != Qt::Window && w->type() != Qt::Dialog))
            continue;
        any = true;
        if (w->isVisible() && !(w->windowStates() & Qt::WindowMinimized))
            return true;
    }
    return !any;
}

bool GuiAppActivity::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWindowType())
            rereadSoon();
        break;
    default:
        break;
    }
    return false;
}

// A window restored comes back with the focus: its state and the application's are
// read together, once, so that the return is one resumption.
void GuiAppActivity::rereadSoon()
{
    if (m_rereadQueued)
        return;
    m_rereadQueued = true;
    QMetaObject::invokeMethod(this, [this] { reread(); }, Qt::QueuedConnection);
}

void GuiAppActivity::reread()
{
    m_rereadQueued = false;
    const bool active = inForeground(m_state, QGuiApplication::topLevelWindows());
    const bool focusBack = m_state == Qt::ApplicationActive && m_readState != Qt::ApplicationActive;
    m_readState = m_state;
    if (active != m_active) {
        m_active = active;
        emit activeChanged(active);
        if (active)
            emit resumed();
    } else if (active && focusBack) {
        emit resumed();
    }
}

AppActivity *appActivityProvider(Scope &scope)
{
    return scope.kept<AppActivity>(QStringLiteral("appActivity"), [](Scope &) { return new GuiAppActivity; });
}
