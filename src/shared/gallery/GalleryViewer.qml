import QtQuick
import QtQuick.Controls
import Kelvaro

// The full-window picture viewer: one picture per page, whole and centred, zoomed
// between 1 and 4 times (wheel, double click, pinch) and moved by dragging while
// zoomed; the arrow keys turn the pages, Esc closes it. The product page's gallery and
// the seller's product pictures open it.
Popup {
    id: viewer
    objectName: "galleryViewer"
    property var images: []
    property int startIndex: 0
    property int currentIndex: startIndex
    readonly property int count: images ? images.length : 0

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onClosed: destroy()
    Component.onCompleted: pages.positionViewAtIndex(startIndex, ListView.Beginning)

    Overlay.modal: Rectangle { color: "black" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 160 } }
    background: Rectangle { color: "black" }

    function step(delta) {
        const next = Math.max(0, Math.min(count - 1, currentIndex + delta))
        pages.currentIndex = next
    }

    contentItem: Item {
        focus: true
        Keys.onPressed: event => {
            // Reading order runs right to left: the left arrow goes forward.
            if (event.key === Qt.Key_Left) {
                viewer.step(1)
                event.accepted = true
            } else if (event.key === Qt.Key_Right) {
                viewer.step(-1)
                event.accepted = true
            }
        }

        ListView {
            id: pages
            objectName: "viewerPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 250
            boundsBehavior: Flickable.StopAtBounds
            interactive: currentItem === null || currentItem.zoom <= 1.001
            model: viewer.images
            currentIndex: viewer.startIndex
            onCurrentIndexChanged: if (currentIndex >= 0) viewer.currentIndex = currentIndex
            delegate: ZoomPage {}
        }

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            IconButton {
                objectName: "viewerClose"
                icon: "close"
                color: "white"
                tooltip: WidgetTexts.close
                onClicked: viewer.close()
            }
        }

        Rectangle {
            objectName: "viewerCounter"
            visible: viewer.count >= 2
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 20
            height: 30
            width: viewerCounterText.implicitWidth + 24
            radius: 15
            color: Qt.rgba(1, 1, 1, 0.14)
            AppText {
                id: viewerCounterText
                objectName: "viewerCounterText"
                anchors.centerIn: parent
                text: Fmt.number(viewer.currentIndex + 1) + " / " + Fmt.number(viewer.count)
                color: "white"
                weight: 700
                textStyle: "labelLarge"
                tight: true
            }
        }
    }

    // One picture that can be zoomed from 1 to 4 times and moved while zoomed.
    component ZoomPage: Flickable {
        id: page
        required property var modelData
        required property int index
        property real zoom: 1
        readonly property real minZoom: 1
        readonly property real maxZoom: 4
        width: pages.width
        height: pages.height
        contentWidth: width * zoom
        contentHeight: height * zoom
        interactive: zoom > 1.001
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // Zooms to `next` keeping the content point (cx, cy) where it is on screen.
        function zoomAt(next, cx, cy) {
            next = Math.max(minZoom, Math.min(maxZoom, next))
            const vx = cx - contentX
            const vy = cy - contentY
            const fx = cx / contentWidth
            const fy = cy / contentHeight
            zoom = next
            contentX = Math.max(0, Math.min(contentWidth - width, fx * contentWidth - vx))
            contentY = Math.max(0, Math.min(contentHeight - height, fy * contentHeight - vy))
        }

        AppImage {
            objectName: "viewerImage"
            width: page.contentWidth
            height: page.contentHeight
            image: page.modelData
            fit: NetworkImage.Contain
            background: "transparent"
        }
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => page.zoomAt(page.zoom * (event.angleDelta.y > 0 ? 1.25 : 0.8), point.position.x, point.position.y)
        }
        TapHandler {
            onDoubleTapped: eventPoint => page.zoomAt(page.zoom > 1.001 ? 1 : 2, eventPoint.position.x, eventPoint.position.y)
        }
    }
}
