#pragma once
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// Whether the pointer is over an item, read from the pointer's moves in the item's
// window rather than from hover events. Hover goes to one item and its ancestors
// only: the cards of a shelf take it from the shelf, and an item laid over the cards
// to watch it would take it from them. This watch takes nothing from anyone.
//
//   PointerWatch { id: pointer; target: shelf }   // pointer.inside
class PointerWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool inside READ inside NOTIFY insideChanged)
public:
    explicit PointerWatch(QObject *parent = nullptr);
    ~PointerWatch() override;

    QQuickItem *target() const;
    void setTarget(QQuickItem *target);
    bool inside() const { return m_inside; }

signals:
    void targetChanged();
    void insideChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void pointerAt(const QPointF &scenePosition);
    void setInside(bool inside);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowLink;
    QMetaObject::Connection m_visibleLink;
    bool m_inside = false;
};
