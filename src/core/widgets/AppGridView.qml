import QtQuick
import Kelvaro

// A grid with the desktop scrolling of AppFlickable. Like AppListView it opens at its
// top: content that arrives above the first row while the grid shows its top (a
// header that grows) keeps the top on show instead of pushing it out of sight.
GridView {
    id: view
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    keyNavigationEnabled: false
    DesktopScroll.enabled: true

    property real keptOriginY: 0
    Component.onCompleted: keptOriginY = originY
    onOriginYChanged: {
        if (verticalLayoutDirection === GridView.TopToBottom && !moving && Math.abs(contentY - keptOriginY) < 0.5)
            contentY = originY
        keptOriginY = originY
    }
}
