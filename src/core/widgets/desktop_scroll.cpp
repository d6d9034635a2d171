/*
 * Gives a Flickable eased wheel and key scrolling in place of its own wheel handling. The wheel
 * reaches DesktopScroll through an event filter on the flickable; keys reach the ScrollKeyRouter,
 * one per window, which picks a DesktopScroll and calls its handleKey(). Wheel, arrow, page and
 * focus moves end in scrollBy(), which eases contentX or contentY within the bounds from minX() to
 * maxX() and minY() to maxY(). Each DesktopScroll is a child of its flickable and registers with
 * the router of the window the item is in.
 */
#include "desktop_scroll.h"

#include <QEasingCurve>
#include <algorithm>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace {
// Properties are read by name because the Flickable's C++ class is not part of Qt's public API. A
// null object gives 0.
qreal number(const QObject *object, const char *name)
{
    return object ? object->property(name).toReal() : 0.0;
}

// Whether the item belongs to a popup (a sheet, a menu): its layer is the overlay.
QQuickItem *popupOf(QQuickItem *item)
{
    // Gives the ancestor directly below the overlay, or null for an item of the page itself. Two
    // items are in the same layer when their results are equal.
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (it->parentItem() && it->parentItem()->inherits("QQuickOverlay"))
            return it;
    }
    return nullptr;
}

bool isVerticalKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Every scroller of a window, and the keys that reach the window's content item
// because no control took them.
class ScrollKeyRouter : public QObject {
public:
    // The window owns the router, so it goes when the window does.
    explicit ScrollKeyRouter(QQuickWindow *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("kelvaroScrollKeyRouter"));
        if (QQuickItem *content = window->contentItem())
            content->installEventFilter(this);
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &ScrollKeyRouter::revealFocus);
    }

    // The control that got the focus comes into view in every scroller around it.
    void revealFocus()
    {
        QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
        if (!focus || focus == m_window->contentItem())
            return;
        // Goes from the innermost scroller outwards, so a field in a shelf inside a page asks both
        // to move.
        for (QQuickItem *it = focus->parentItem(); it; it = it->parentItem()) {
            DesktopScroll *scroll = DesktopScroll::of(it);
            if (scroll && scroll->enabled())
                scroll->ensureVisible(focus);
        }
    }

    static ScrollKeyRouter *of(QQuickWindow *window, bool create)
    {
        if (!window)
            return nullptr;
        ScrollKeyRouter *router = nullptr;
        for (QObject *child : window->children()) {
            // The class has no Q_OBJECT, so qobject_cast cannot tell it apart; dynamic_cast can.
            if ((router = dynamic_cast<ScrollKeyRouter *>(child)))
                break;
        }
        if (!router && create)
            router = new ScrollKeyRouter(window);
        return router;
    }

    void add(DesktopScroll *scroll)
    {
        if (!m_scrolls.contains(scroll))
            m_scrolls.append(scroll);
    }
    void remove(DesktopScroll *scroll) { m_scrolls.removeAll(scroll); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false lets the event go on its normal way; only a key that a scroller answered
        // is swallowed.
        if (event->type() != QEvent::KeyPress || !m_window || watched != m_window->contentItem())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isVerticalKey(key))
            return false;
        DesktopScroll *target = targetFor(m_window->activeFocusItem());
        if (target && target->handleKey(key)) {
            key->accept();
            return true;
        }
        return false;
    }

private:
    static bool usable(DesktopScroll *scroll)
    {
        // The conditions for answering keys: switched on, willing to take keys, visible, enabled,
        // laid out with a size, and with content to scroll vertically.
        QQuickItem *flick = scroll ? scroll->flickable() : nullptr;
        return flick && scroll->enabled() && scroll->keys() && flick->isVisible() && flick->isEnabled()
               && flick->width() > 0 && flick->height() > 0 && scroll->canScrollVertically();
    }

    // The scroller around the focus; else the largest one on show in the focus's layer.
    DesktopScroll *targetFor(QQuickItem *focus) const
    {
        // The nearest usable scroller wins; one that cannot move is passed over for the one around
        // it.
        for (QQuickItem *it = focus; it; it = it->parentItem()) {
            DesktopScroll *scroll = DesktopScroll::of(it);
            if (usable(scroll))
                return scroll;
        }
        // With no focus the layer is null, which stands for the page, so scrollers in popups are
        // left out.
        QQuickItem *layer = popupOf(focus);
        const QRectF windowRect(0, 0, m_window->width(), m_window->height());
        DesktopScroll *best = nullptr;
        qreal bestArea = 0;
        for (const QPointer<DesktopScroll> &scroll : m_scrolls) {
            if (!usable(scroll))
                continue;
            QQuickItem *flick = scroll->flickable();
            if (popupOf(flick) != layer)
                continue;
            // Only the part inside the window counts: a 400 × 600 scroller at x = 1000 in a window
            // 1200 wide has an area of 200 × 600.
            const QRectF shown = flick->mapRectToScene(QRectF(0, 0, flick->width(), flick->height())) & windowRect;
            const qreal area = shown.width() * shown.height();
            // Strictly greater, so a scroller wholly outside the window (area 0) is not chosen,
            // and of two equal ones the first registered stays.
            if (area > bestArea) {
                bestArea = area;
                best = scroll;
            }
        }
        return best;
    }

    QPointer<QQuickWindow> m_window;
    QList<QPointer<DesktopScroll>> m_scrolls;
};
} // namespace

DesktopScroll::DesktopScroll(QObject *parent) : QObject(parent)
{
    // The item may have no window yet; windowChanged then brings the registration later.
    if (auto *item = qobject_cast<QQuickItem *>(parent)) {
        connect(item, &QQuickItem::windowChanged, this, &DesktopScroll::attachToWindow);
        attachToWindow(item->window());
    }
}

DesktopScroll::~DesktopScroll()
{
    // Looks up the router without creating one, since this object is going away.
    if (ScrollKeyRouter *router = ScrollKeyRouter::of(m_window, false))
        router->remove(this);
}

DesktopScroll *DesktopScroll::qmlAttachedProperties(QObject *object)
{
    // Being a child of the object is what flickable() and of() rely on to find each other.
    return new DesktopScroll(object);
}

DesktopScroll *DesktopScroll::of(QObject *flickable)
{
    // Direct children only, so that the helper of a scroller nested deeper is not taken for this
    // one's.
    return flickable ? flickable->findChild<DesktopScroll *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QQuickItem *DesktopScroll::flickable() const
{
    auto *item = qobject_cast<QQuickItem *>(parent());
    // The check by class name also accepts ListView and GridView, which derive from Flickable. On
    // another item this gives null and the scrolling methods do nothing.
    return item && item->inherits("QQuickFlickable") ? item : nullptr;
}

void DesktopScroll::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (QQuickItem *flick = flickable()) {
        if (enabled) {
            flick->installEventFilter(this);
            // Item views keep their own bounds as their rows are made.
            if (flick->metaObject()->indexOfMethod("positionViewAtBeginning()") < 0) {
                // Connected by signature because the pointer is a plain QQuickItem, which does not
                // declare the content size signals. askKeepInBounds() must therefore stay a
                // declared slot.
                for (const char *changed : {SIGNAL(heightChanged()), SIGNAL(widthChanged()), SIGNAL(contentHeightChanged()),
                                            SIGNAL(contentWidthChanged())})
                    connect(flick, changed, this, SLOT(askKeepInBounds()));
            }
        } else {
            flick->removeEventFilter(this);
            disconnect(flick, nullptr, this, nullptr);
        }
    }
    emit enabledChanged();
}

void DesktopScroll::askKeepInBounds()
{
    // Once the layout pass that changed the sizes is over.
    if (m_boundsAsked)
        return;
    // Several size signals in one pass lead to a single queued check. The flag is cleared before
    // the check runs, so a change that the check itself causes can ask again.
    m_boundsAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_boundsAsked = false;
            keepInBounds();
        },
        Qt::QueuedConnection);
}

void DesktopScroll::keepInBounds()
{
    QQuickItem *f = flickable();
    // A drag or a flick is left to the Flickable, and an eased axis to its animation, which clamps
    // each step itself. Otherwise the two would fight over the position.
    if (!f || !m_enabled || f->property("dragging").toBool() || f->property("flicking").toBool())
        return;
    auto easing = [](const QVariantAnimation *a) { return a && a->state() == QAbstractAnimation::Running; };
    // Only a position past the end is pulled back; half a pixel of tolerance keeps rounding from
    // causing moves.
    if (!easing(m_easeY) && number(f, "contentY") > maxY() + 0.5)
        f->setProperty("contentY", maxY());
    if (!easing(m_easeX) && number(f, "contentX") > maxX() + 0.5)
        f->setProperty("contentX", maxX());
}

void DesktopScroll::setKeys(bool keys)
{
    if (m_keys == keys)
        return;
    m_keys = keys;
    emit keysChanged();
}

void DesktopScroll::attachToWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Leaves the old window's router before joining the new one, so keys in the old window no
    // longer reach this scroller. A null window just leaves it unregistered.
    if (ScrollKeyRouter *old = ScrollKeyRouter::of(m_window, false))
        old->remove(this);
    m_window = window;
    if (ScrollKeyRouter *router = ScrollKeyRouter::of(window, true))
        router->add(this);
}

qreal DesktopScroll::minY() const
{
    const QQuickItem *f = flickable();
    // The origin is not always 0, as item views may shift it, and the margin lies before it:
    // origin 0 with a top margin of 20 gives −20.
    return number(f, "originY") - number(f, "topMargin");
}

qreal DesktopScroll::maxY() const
{
    const QQuickItem *f = flickable();
    if (!f)
        return 0;
    const qreal end = number(f, "originY") + number(f, "contentHeight") + number(f, "bottomMargin") - f->height();
    // Content shorter than the view would put the end before the start: 300 in a view of 500 gives
    // −200, raised here to minY(). std::clamp in scrollBy() needs this order of the bounds.
    return qMax(minY(), end);
}

qreal DesktopScroll::minX() const
{
    const QQuickItem *f = flickable();
    return number(f, "originX") - number(f, "leftMargin");
}

qreal DesktopScroll::maxX() const
{
    const QQuickItem *f = flickable();
    if (!f)
        return 0;
    const qreal end = number(f, "originX") + number(f, "contentWidth") + number(f, "rightMargin") - f->width();
    return qMax(minX(), end);
}

bool DesktopScroll::canScrollVertically() const
{
    const QQuickItem *f = flickable();
    if (!f || !f->property("interactive").toBool())
        return false;
    const int direction = f->property("flickableDirection").toInt();
    // Flickable.HorizontalFlick is 1; AutoFlickDirection (0) follows the content.
    if (direction == 1)
        return false;
    return maxY() - minY() > 0.5;
}

bool DesktopScroll::canScrollHorizontally() const
{
    const QQuickItem *f = flickable();
    if (!f || !f->property("interactive").toBool())
        return false;
    const int direction = f->property("flickableDirection").toInt();
    // Flickable.VerticalFlick is 2.
    if (direction == 2)
        return false;
    return maxX() - minX() > 0.5;
}

void DesktopScroll::stopEasing()
{
    if (m_easeX)
        m_easeX->stop();
    if (m_easeY)
        m_easeY->stop();
}

bool DesktopScroll::scrollBy(qreal dx, qreal dy)
{
    QQuickItem *f = flickable();
    if (!f)
        return false;
    // A flick in progress (a drag released with speed) stops where it is.
    QMetaObject::invokeMethod(f, "cancelFlick");
    // Stays false when neither axis gets a new target. The wheel filter relies on that answer to
    // pass the wheel outwards.
    bool moved = false;
    auto ease = [&](QVariantAnimation *&animation, qreal &target, const char *property, qreal delta, qreal low,
                    qreal high) {
        if (delta == 0)
            return;
        const qreal current = number(f, property);
        const bool running = animation && animation->state() == QAbstractAnimation::Running;
        // A step during a move adds to its target, not to the position on screen. Starting from 0,
        // one notch aims at 72; a second one arriving at 30 aims at 144 and eases there from 30,
        // so no notch is lost.
        const qreal from = running ? target : current;
        const qreal to = std::clamp(from + delta, low, high);
        if (std::abs(to - current) < 0.5 && !running)
            return;
        // The target is already at the bound, so a move under way just goes on to its end and this
        // step counts as not moved.
        if (std::abs(to - from) < 0.5)
            return;
        moved = true;
        target = to;
        // Made at the first move on this axis and used again afterwards. The handler keeps its own
        // copy of the property name because it outlives this call.
        if (!animation) {
            animation = new QVariantAnimation(this);
            animation->setEasingCurve(QEasingCurve::OutCubic);
            animation->setDuration(easeMs);
            const QByteArray name(property);
            const bool vertical = name == "contentY";
            connect(animation, &QVariantAnimation::valueChanged, this, [this, name, vertical](const QVariant &value) {
                // Each step within the bounds as they are now: the content may have
                // changed its size since the move began.
                if (QQuickItem *item = flickable()) {
                    const qreal low = vertical ? minY() : minX();
                    const qreal high = vertical ? maxY() : maxX();
                    item->setProperty(name.constData(), std::clamp(value.toReal(), low, high));
                }
            });
        }
        animation->stop();
        // Starts from where the content is now, so that a new target causes no jump.
        animation->setStartValue(current);
        animation->setEndValue(to);
        animation->start();
    };
    if (dy != 0 && canScrollVertically())
        ease(m_easeY, m_targetY, "contentY", dy, minY(), maxY());
    if (dx != 0 && canScrollHorizontally())
        ease(m_easeX, m_targetX, "contentX", dx, minX(), maxX());
    return moved;
}

void DesktopScroll::scrollToStart()
{
    QQuickItem *f = flickable();
    if (!f || !canScrollVertically())
        return;
    // A running animation would write its next step over the position set below.
    stopEasing();
    QMetaObject::invokeMethod(f, "cancelFlick");
    // A list's start moves as its rows are made: it finds its own beginning.
    if (f->metaObject()->indexOfMethod("positionViewAtBeginning()") >= 0)
        QMetaObject::invokeMethod(f, "positionViewAtBeginning");
    else
        f->setProperty("contentY", minY());
}

void DesktopScroll::scrollToEnd()
{
    QQuickItem *f = flickable();
    if (!f || !canScrollVertically())
        return;
    stopEasing();
    QMetaObject::invokeMethod(f, "cancelFlick");
    // A list knows its true end only once its last rows are made.
    if (f->metaObject()->indexOfMethod("positionViewAtEnd()") >= 0)
        QMetaObject::invokeMethod(f, "positionViewAtEnd");
    else
        f->setProperty("contentY", maxY());
}

void DesktopScroll::ensureVisible(QQuickItem *item)
{
    QQuickItem *f = flickable();
    // A scroller not laid out yet has no view to bring anything into: a control that
    // takes the focus while its page is being built stays where the page puts it.
    if (!f || !item || item == f || f->width() <= 0 || f->height() <= 0 || !f->isVisible())
        return;
    // In the view's coordinates: 0 is its top or left edge, whatever the scroll position.
    const QRectF rect = item->mapRectToItem(f, QRectF(0, 0, item->width(), item->height()));
    const qreal margin = 16;
    if (canScrollVertically() && rect.height() > 0) {
        // In a view 600 high, an item from 580 to 640 needs 640 − 600 + 16 = 56. An item taller
        // than the view, from 100 to 900, would need 316, but the smaller 100 − 16 = 84 is taken,
        // so its top stays in sight.
        qreal dy = 0;
        if (rect.top() < margin)
            dy = rect.top() - margin;
        else if (rect.bottom() > f->height() - margin)
            dy = qMin(rect.bottom() - f->height() + margin, rect.top() - margin);
        if (dy != 0)
            scrollBy(0, dy);
    }
    if (canScrollHorizontally() && rect.width() > 0) {
        qreal dx = 0;
        if (rect.left() < margin)
            dx = rect.left() - margin;
        else if (rect.right() > f->width() - margin)
            dx = qMin(rect.right() - f->width() + margin, rect.left() - margin);
        if (dx != 0)
            scrollBy(dx, 0);
    }
}

bool DesktopScroll::handleKey(QKeyEvent *event)
{
    QQuickItem *f = flickable();
    if (!f || !m_enabled || !m_keys)
        return false;
    // Keys of the numeric keypad carry this modifier and should act like the others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // A page keeps a tenth of the view in sight, but at most 60 pixels: a view of 400 moves by
    // 360, one of 1000 by 940.
    const qreal page = qMax(f->height() * 0.9, f->height() - 60);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mods != Qt::NoModifier)
            return false;
        return scrollBy(0, event->key() == Qt::Key_Up ? -arrowStep : arrowStep);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (mods != Qt::NoModifier)
            return false;
        return scrollBy(0, event->key() == Qt::Key_PageUp ? -page : page);
    case Qt::Key_Space:
        if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
            return false;
        return scrollBy(0, mods == Qt::ShiftModifier ? -page : page);
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods != Qt::NoModifier && mods != Qt::ControlModifier)
            return false;
        // scrollToStart() and scrollToEnd() give no answer, so the check is made here. With
        // content to scroll the key counts as taken, even when the view is already there.
        if (!canScrollVertically())
            return false;
        if (event->key() == Qt::Key_Home)
            scrollToStart();
        else
            scrollToEnd();
        return true;
    default:
        return false;
    }
}

bool DesktopScroll::handleWheel(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    qreal dx = 0;
    qreal dy = 0;
    // Pixel deltas are used as they come when the device sends them; else 120 units of angle make
    // one step. The sign turns because a wheel turned towards the user gives a negative angle:
    // −120 gives +72, further down the content, and −60 gives +36.
    if (!pixels.isNull()) {
        dx = -pixels.x();
        dy = -pixels.y();
    } else {
        dx = -angle.x() / 120.0 * wheelStep;
        dy = -angle.y() / 120.0 * wheelStep;
    }
    // Shift turns a vertical wheel sideways.
    if ((event->modifiers() & Qt::ShiftModifier) && dx == 0) {
        // Done only when there is no sideways part, so a wheel that already arrives as horizontal
        // is not turned back.
        dx = dy;
        dy = 0;
    }
    // Content that runs right to left starts at the right: turning the wheel "on"
    // moves towards the left there.
    if (dx != 0 && flickable() && flickable()->property("effectiveLayoutDirection").toInt() == Qt::RightToLeft
        && (event->modifiers() & Qt::ShiftModifier))
        dx = -dx;
    return scrollBy(canScrollHorizontally() ? dx : 0, canScrollVertically() ? dy : 0);
}

bool DesktopScroll::eventFilter(QObject *watched, QEvent *event)
{
    // Switching off takes effect here too: the event then goes to the Flickable's own handling.
    if (!m_enabled || watched != flickable() || event->type() != QEvent::Wheel)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (handleWheel(wheel)) {
        wheel->accept();
        return true;
    }
    // Nothing moved here: the scroller around this one gets the wheel.
    wheel->ignore();
    // True even though nothing moved, which keeps the Flickable from handling the wheel itself and
    // adding momentum.
    return true;
}
