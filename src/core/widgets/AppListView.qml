import QtQuick
import Kelvaro

// A list with the desktop scrolling of AppFlickable. A list inside a page that
// scrolls itself (a shelf, a rail) sets DesktopScroll.keys: false so that the keys
// keep moving the page.
//
// A list opens at its top: content that arrives above the first row while the list
// shows its top (a header that grows as its parts load) keeps the top on show instead
// of pushing it out of sight. Once moved, or put somewhere on purpose, the list stays
// with the rows it shows.
ListView {
    id: view
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    keyNavigationEnabled: false
    DesktopScroll.enabled: true

    property real keptOriginY: 0
    Component.onCompleted: keptOriginY = originY
    onOriginYChanged: {
        if (orientation === ListView.Vertical && verticalLayoutDirection === ListView.TopToBottom && !moving
                && Math.abs(contentY - keptOriginY) < 0.5)
            contentY = originY
        keptOriginY = originY
    }
}
