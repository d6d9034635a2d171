/*
 * Tells whether the pointer is over a target item by filtering the events of the window that holds
 * it. A new target, or a target changing window, leads to watchWindow, which moves the filter
 * along; mouse and wheel events then pass through pointerAt to setInside, which signals real
 * changes only.
 */
#include "core/widgets/pointer_watch.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

PointerWatch::PointerWatch(QObject *parent) : QObject(parent) {}

PointerWatch::~PointerWatch()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

QQuickItem *PointerWatch::target() const
{
    return m_target;
}

void PointerWatch::setTarget(QQuickItem *target)
{
    if (m_target == target)
        return;
    disconnect(m_windowLink);
    disconnect(m_visibleLink);
    m_target = target;
    if (target) {
        m_windowLink = connect(target, &QQuickItem::windowChanged, this, &PointerWatch::watchWindow);
        // Hiding an item need not come with a pointer move, so the flag is cleared here; after
        // showing, it waits for the next pointer event.
        m_visibleLink = connect(target, &QQuickItem::visibleChanged, this, [this] {
            if (m_target && !m_target->isVisible())
                setInside(false);
        });
    }
    watchWindow();
    emit targetChanged();
}

void PointerWatch::watchWindow()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
    // No position is known yet in the new window, so the state starts as outside.
    setInside(false);
}

bool PointerWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        pointerAt(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::Wheel:
        pointerAt(static_cast<QWheelEvent *>(event)->position());
        break;
    case QEvent::Leave:
        setInside(false);
        break;
    default:
        break;
    }
    // Returning false lets the event travel on to the window and its items.
    return false;
}

void PointerWatch::pointerAt(const QPointF &scenePosition)
{
    setInside(m_target && m_target->isVisible() && m_target->contains(m_target->mapFromScene(scenePosition)));
}

void PointerWatch::setInside(bool inside)
{
    if (m_inside == inside)
        return;
    m_inside = inside;
    emit insideChanged();
}
