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
    property alias currentPage: pages.currentIndex

    visible: banners.length > 0
    spacing: 10

    ListView {
        id: pages
        objectName: "heroPages"
        Layout.fillWidth: true
        Layout.preferredHeight: root.cardHeight
        Layout.topMargin: 8
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: width * 0.04
        preferredHighlightEnd: width * 0.96
        highlightMoveDuration: 450
        clip: true
        model: root.banners
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            required property var modelData
            width: pages.width * 0.92
            height: pages.height
            HeroBannerCard {
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                banner: parent.modelData
                windowWidth: root.windowWidth
            }
        }
        onMovementStarted: autoplay.stop()
        onMovementEnded: root.startAutoPlay()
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
                    width: index === pages.currentIndex ? 22 : 7
                    color: index === pages.currentIndex ? Theme.primary : Theme.outline
                    Behavior on width { NumberAnimation { duration: 250 } }
                    Behavior on color { ColorAnimation { duration: 250 } }
                }
            }
        }
    }
    Timer {
        id: autoplay
        objectName: "heroAutoplay"
        interval: 5000
        repeat: true
        onTriggered: {
            if (!root.visible || pages.count < 2)
                return
            pages.currentIndex = (pages.currentIndex + 1) % root.banners.length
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
