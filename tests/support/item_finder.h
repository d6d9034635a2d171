#pragma once
#include <QQuickItem>
#include <QQuickWindow>

// The first visual item named so under a window's content (pages built by the router
// are visual children, not object children, of the window).
inline QQuickItem *findVisualItem(QQuickItem *under, const QString &objectName)
{
    if (!under)
        return nullptr;
    if (under->objectName() == objectName)
        return under;
    for (QQuickItem *child : under->childItems()) {
        if (QQuickItem *found = findVisualItem(child, objectName))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findVisualItem(QQuickWindow *window, const QString &objectName)
{
    return window ? findVisualItem(window->contentItem(), objectName) : nullptr;
}

// Visible, with every visual parent visible too.
inline bool isShownItem(QQuickItem *item)
{
    return item && item->isVisible() && item->window();
}
