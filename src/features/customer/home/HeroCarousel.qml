import QtQuick
import QtQuick.Layouts
import Kelvaro

// The banner carousel at the top of the home page: pages 92 % of the width so the
// neighbours show, dots under it, and an advance every 5 s that holds while a
// pointer is down on it.
ColumnLayout {
    id: root
    objectName: "heroCarousel"
    property var banners: []
    property real baseHeight: 190
    property real windowWidth: width
    readonly property real cardHeight: windowWidth < 600 ? baseHeight : Math.max(baseHeight, Math.min(360, windowWidth / 3.3))
    // The page shown, 0 for the first banner.
    readonly property int currentPage: pages.count > 0 ? pages.count - 1 - pages.currentIndex : 0
    // The advance's period.
    property int interval: 5000

    visible: banners.length > 0
    spacing: 10

    // The page view is one page wide and centred, its neighbours drawn beside it
    // (within the clipped strip) so that they show at both sides.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: root.cardHeight
        Layout.topMargin: 8
        clip: true
        ListView {
            id: pages
            objectName: "heroPages"
            // A vertical wheel over the banners scrolls the page; keys stay with it.
            DesktopScroll.enabled: true
            DesktopScroll.keys: false
            width: parent.width * 0.92
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            highlightMoveDuration: 450
            highlightMoveVelocity: -1
            cacheBuffer: Math.max(0, width)
            model: root.banners.slice().reverse()
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                required property var modelData
                width: pages.width
                height: pages.height
                HeroBannerCard {
                    anchors.fill: parent
                    anchors.leftMargin: 5
                    anchors.rightMargin: 5
                    banner: parent.modelData
                    windowWidth: root.windowWidth
                }
            }
            // The view runs left to right over the banners in reverse, so that the
            // first banner is the rightmost page and the next one lies to its left.
            LayoutMirroring.enabled: false
            function settle() {
                if (count > 0 && width > 0)
                    positionViewAtIndex(currentIndex, ListView.Beginning)
            }
            onCountChanged: { currentIndex = count - 1; settleLater.restart() }
            onWidthChanged: settleLater.restart()
            // (A timer of the view's own, so that nothing runs after the view is gone.)
            Timer { id: settleLater; interval: 0; onTriggered: pages.settle() }
            onMovementStarted: autoplay.stop()
            onMovementEnded: root.startAutoPlay()
        }
    }
    Row {
        objectName: "heroDots"
        visible: root.banners.length >= 2
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        Repeater {
            model: root.banners.length
            Item {
                required property int index
                width: dot.width + 6
                height: 7
                Rectangle {
                    id: dot
                    anchors.centerIn: parent
                    height: 7
                    radius: 4
                    width: index === root.currentPage ? 22 : 7
                    color: index === root.currentPage ? Theme.primary : Theme.outline
                    Behavior on width { NumberAnimation { duration: 250 } }
                    Behavior on color { ColorAnimation { duration: 250 } }
                }
            }
        }
    }
    Timer {
        id: autoplay
        objectName: "heroAutoplay"
        interval: root.interval
        repeat: true
        onTriggered: {
            if (!root.visible || pages.count < 2)
                return
            pages.currentIndex = pages.count - 1 - (root.currentPage + 1) % pages.count
        }
    }
    function startAutoPlay() {
        autoplay.stop()
        if (banners.length >= 2)
            autoplay.start()
    }
    TapHandler {
        onPressedChanged: pressed ? autoplay.stop() : root.startAutoPlay()
    }
    onBannersChanged: startAutoPlay()
    Component.onCompleted: startAutoPlay()
}
