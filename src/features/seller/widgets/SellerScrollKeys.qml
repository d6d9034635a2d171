import QtQuick
import Kelvaro

// The scrolling keys of a seller page's flickable while it has the focus: arrows a
// line, PageUp/PageDown and Space a screen, Home and End to the ends. Attach with
// `Keys.forwardTo: [scrollKeys]` or give it the focus; a wheel handler of the page
// scrolls by `wheelStep` per notch through scrollTo().
Item {
    id: keys
    property Flickable flickable: null
    property real lineStep: 48
    // One wheel notch.
    property real wheelStep: 96

    function scrollTo(y) {
        if (!flickable)
            return
        const max = Math.max(0, flickable.contentHeight - flickable.height + flickable.topMargin + flickable.bottomMargin)
        flickable.contentY = Math.max(-flickable.topMargin, Math.min(max - flickable.topMargin, y))
    }

    Keys.onPressed: event => {
        if (!flickable)
            return
        const page = Math.max(lineStep, flickable.height - lineStep)
        switch (event.key) {
        case Qt.Key_Down: scrollTo(flickable.contentY + lineStep); break
        case Qt.Key_Up: scrollTo(flickable.contentY - lineStep); break
        case Qt.Key_PageDown: scrollTo(flickable.contentY + page); break
        case Qt.Key_PageUp: scrollTo(flickable.contentY - page); break
        case Qt.Key_Space:
            scrollTo(flickable.contentY + ((event.modifiers & Qt.ShiftModifier) ? -page : page))
            break
        case Qt.Key_Home: scrollTo(-flickable.topMargin); break
        case Qt.Key_End: scrollTo(flickable.contentHeight); break
        default: return
        }
        event.accepted = true
    }
}
