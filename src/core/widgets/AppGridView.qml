import QtQuick
import Kelvaro

// A grid with the desktop scrolling of AppFlickable.
GridView {
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    keyNavigationEnabled: false
    DesktopScroll.enabled: true
}
