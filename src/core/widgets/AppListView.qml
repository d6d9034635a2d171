import QtQuick
import Kelvaro

// A list with the desktop scrolling of AppFlickable. A list inside a page that
// scrolls itself (a shelf, a rail) sets DesktopScroll.keys: false so that the keys
// keep moving the page.
ListView {
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    keyNavigationEnabled: false
    DesktopScroll.enabled: true
}
