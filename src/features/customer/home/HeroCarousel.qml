import QtQuick
import QtQuick.Layouts
import Kelvaro

// The banner carousel at the top of the home page: pages 92 % of the width so the
// neighbours show, dots under it, and an advance every 5 s that holds while a
// pointer is down on it, and while the window cannot be seen (minimised or hidden, or
// the program hidden by the system).
ColumnLayout {
    id: root
    objectName: "heroCarousel"
    property var banners: []
    property real baseHeight: 190
    property real windowWidth: width
    // (In whole pixels, so that the banners are drawn on the pixel grid.)
    readonly property real cardHeight: windowWidth < 600 ? baseHeight : Math.round(Math.max(baseHeight, Math.min(360, windowWidth / 3.3)))
    // The page shown, 0 for the first banner.
    readonly property int currentPage: pages.count > 0 ? pages.count - 1 - pages.currentIndex : 0
    // The advance's period.
    property int interval: 5000
    // The cards' shadow: its blur, which is also how far it reaches past a card.
    readonly property real shadowBlur: 20
    // Whether the window can be seen: a turn nobody sees still costs its frames.
    readonly property bool onScreen: Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized
        && Qt.application.state !== Qt.ApplicationHidden && Qt.application.state !== Qt.ApplicationSuspended

    visible: banners.length > 0
    spacing: 10

    // The page view is one page wide and centred, its neighbours drawn beside it
    // (within the clipped strip) so that they show at both sides. The strip reaches
    // past the cards' row by the cards' shadow, so that the shadow is not cut off,
    // while the row keeps its place in the layout.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: root.cardHeight
        Layout.topMargin: 8
        Item {
            objectName: "heroStrip"
            anchors.fill: parent
            anchors.topMargin: -root.shadowBlur
            anchors.bottomMargin: -root.shadowBlur
            clip: true
            ListView {
                id: pages
                objectName: "heroPages"
                // A vertical wheel over the banners scrolls the page; keys stay with it.
                DesktopScroll.enabled: true
                DesktopScroll.keys: false
                // Whole pixels, and the pages move by whole pixels: the banners are copied
                // to the screen as they are instead of being resampled at every frame.
                width: Math.round(parent.width * 0.92)
                pixelAligned: true
                height: root.cardHeight
                y: root.shadowBlur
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
                    // The keyboard stop is the carousel's own (below): focus inside the
                    // list would be moved by the list itself as its pages turn.
                    SoftShadow {
                        objectName: "heroShadow"
                        anchors.fill: bannerCard
                        anchors.margins: -blur
                        radius: 24
                        blur: root.shadowBlur
                        offsetY: 10
                        color: AppColors.alpha(bannerCard.base, 0.28)
                        // An opaque card hides the middle of its shadow.
                        hollow: bannerCard.base.a === 1
                    }
                    HeroBannerCard {
                        id: bannerCard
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
                // A turn would hand the keyboard focus to the list's bare page, where Tab
                // loses its place: the banners hold still while the keyboard is on them.
            }
            // The carousel's one Tab stop, over the page shown but outside the list: Enter
            // or Space opens the banner shown, the arrows turn the pages (the next banner
            // lies to the left), and the banners hold still while the keyboard is here.
            Item {
                id: keyStop
                objectName: "heroKeys"
                width: pages.width
                height: root.cardHeight
                y: root.shadowBlur
                anchors.horizontalCenter: parent.horizontalCenter
                activeFocusOnTab: root.banners.length > 0
                Accessible.role: Accessible.Button
                Accessible.name: (root.banners[root.currentPage] || {}).title || ""
                Accessible.onPressAction: BannerLinks.open(root.banners[root.currentPage])
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        event.accepted = true
                        BannerLinks.open(root.banners[root.currentPage])
                    } else if ((event.key === Qt.Key_Left || event.key === Qt.Key_Right) && pages.count > 1) {
                        event.accepted = true
                        const step = event.key === Qt.Key_Left ? 1 : -1
                        pages.currentIndex = pages.count - 1 - (root.currentPage + step + pages.count) % pages.count
                    }
                }
                onActiveFocusChanged: activeFocus ? autoplay.stop() : root.startAutoPlay()
                FocusRing {
                    shown: keyStop.activeFocus
                    offset: -8
                    radius: 21
                }
            }
        }
    }
    // The dots, the current one drawn long. Each dot is placed by its own binding, not
    // by a positioner: a positioner lays its row out again after each frame of the
    // dots' animation, which costs a second frame for every one of the page turn.
    Item {
        id: dots
        objectName: "heroDots"
        visible: root.banners.length >= 2
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        // Each dot in a slot 6 wider than itself, the current one 22 long, the others 7.
        implicitWidth: 28 + Math.max(0, root.banners.length - 1) * 13
        implicitHeight: 7
        Repeater {
            model: root.banners.length
            Rectangle {
                required property int index
                readonly property bool current: index === root.currentPage
                // From the reading start: the slots before it, the long one 15 wider.
                property real start: 3 + index * 13 + (index > root.currentPage ? 15 : 0)
                x: dots.LayoutMirroring.enabled ? dots.width - start - width : start
                height: 7
                radius: 4
                width: current ? 22 : 7
                color: current ? Theme.primary : Theme.outline
                Behavior on start { NumberAnimation { duration: 250 } }
                Behavior on width { NumberAnimation { duration: 250 } }
                Behavior on color { ColorAnimation { duration: 250 } }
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
        if (banners.length >= 2 && !keyStop.activeFocus && onScreen)
            autoplay.start()
    }
    onOnScreenChanged: startAutoPlay()
    TapHandler {
        onPressedChanged: pressed ? autoplay.stop() : root.startAutoPlay()
    }
    onBannersChanged: startAutoPlay()
    Component.onCompleted: startAutoPlay()
}
