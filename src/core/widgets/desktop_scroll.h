#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;
class QVariantAnimation;
class QWheelEvent;

// Desktop scrolling for a Flickable, ListView or GridView (`DesktopScroll.enabled: true`;
// AppFlickable, AppListView and AppGridView set it):
// - one wheel notch moves a fixed step, eased over a short time and never thrown on
//   (no flick momentum); notches that come quickly add up step by step; a touchpad's
//   pixel deltas move by exactly that much;
// - arrows, PageUp/PageDown, Space/Shift+Space and Home/End that no control took move
//   the scroller that holds the keyboard focus or, when the focus is outside every
//   scroller, the largest scroller on show in the window (never one behind a sheet).
// A wheel turned across a scroller that cannot move that way goes on to the one around
// it, so shelves that scroll sideways never trap the page's wheel. A control inside
// that gets the keyboard focus (Tab) is scrolled into view, once the scroller has a
// size of its own. A plain scroller never rests beyond the end of its content: when
// the content shrinks or the view grows while nothing moves it, it comes back to its
// end (item views keep their own bounds).
class DesktopScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DesktopScroll is an attached property")
    QML_ATTACHED(DesktopScroll)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Whether this scroller answers the scrolling keys (lists inside a page say false).
    Q_PROPERTY(bool keys READ keys WRITE setKeys NOTIFY keysChanged)
public:
    // Logical pixels per wheel notch (120 units of angle) and per arrow key.
    static constexpr qreal wheelStep = 72;
    static constexpr qreal arrowStep = 56;
    // How long an eased scroll takes.
    static constexpr int easeMs = 140;

    explicit DesktopScroll(QObject *parent);
    ~DesktopScroll() override;
    static DesktopScroll *qmlAttachedProperties(QObject *object);
    // The helper of a scroller, when it has one.
    static DesktopScroll *of(QObject *flickable);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool keys() const { return m_keys; }
    void setKeys(bool keys);

    QQuickItem *flickable() const;
    // Whether the content is taller (wider) than the view.
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;
    // Moves the content by `dy` (`dx`) pixels, eased; steps that come while one is on
    // the way add to where it was going. Answers whether anything moved.
    Q_INVOKABLE bool scrollBy(qreal dx, qreal dy);
    // Moves to the top (or the end) of the content.
    Q_INVOKABLE void scrollToStart();
    Q_INVOKABLE void scrollToEnd();
    // Brings an item inside the content into view (the control that got the focus).
    void ensureVisible(QQuickItem *item);
    // Answers a scrolling key; false when the key is not one or nothing can move.
    bool handleKey(QKeyEvent *event);

signals:
    void enabledChanged();
    void keysChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void askKeepInBounds();

private:
    void keepInBounds();
    bool handleWheel(QWheelEvent *event);
    void attachToWindow(QQuickWindow *window);
    void stopEasing();
    qreal minY() const;
    qreal maxY() const;
    qreal minX() const;
    qreal maxX() const;

    bool m_enabled = false;
    bool m_keys = true;
    QPointer<QQuickWindow> m_window;
    QVariantAnimation *m_easeX = nullptr;
    QVariantAnimation *m_easeY = nullptr;
    qreal m_targetX = 0;
    qreal m_targetY = 0;
    bool m_boundsAsked = false;
};
