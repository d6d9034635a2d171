import QtQuick
import QtQuick.Controls
import Kelvaro

// The product's pictures: a square that pages through them, with the position and a
// zoom button over it and, with two or more pictures, a strip of thumbnails under it.
// Choosing another colour returns to the first picture; a click opens the viewer.
Item {
    id: root
    // ApiImage values, for the chosen colour.
    property var images: []
    // The chosen colour's value id (undefined for none).
    property var colourKey: undefined
    property int currentIndex: 0
    readonly property int count: images ? images.length : 0
    readonly property real side: width

    implicitWidth: 480
    implicitHeight: side + (count >= 2 ? 72 : 0)

    onColourKeyChanged: {
        currentIndex = 0
        pages.positionViewAtIndex(0, ListView.Beginning)
    }
    onCurrentIndexChanged: if (pages.currentIndex !== currentIndex) pages.currentIndex = currentIndex

    function openViewer() {
        if (count === 0)
            return
        const viewer = viewerComponent.createObject(Overlay.overlay, { images: root.images, startIndex: root.currentIndex })
        viewer.open()
    }

    Rectangle {
        id: square
        width: root.side
        height: root.side
        radius: 20
        color: Theme.dark ? Theme.surfaceContainer : "white"
        border.width: 1
        border.color: Theme.outlineVariant
        clip: true

        AppImage {
            objectName: "galleryEmpty"
            anchors.fill: parent
            anchors.margins: 1
            visible: root.count === 0
            fallbackIcon: "image_not_supported"
            radius: 20
        }

        ListView {
            id: pages
            objectName: "galleryPages"
            anchors.fill: parent
            anchors.margins: 1
            visible: root.count > 0
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 250
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.images
            currentIndex: root.currentIndex
            // The buyer's swipes move the index; a new width keeps the picture shown.
            onCurrentIndexChanged: if (currentIndex >= 0 && (moving || dragging)) root.currentIndex = currentIndex
            onMovementEnded: root.currentIndex = currentIndex
            onWidthChanged: positionViewAtIndex(root.currentIndex, ListView.Beginning)
            delegate: Item {
                required property var modelData
                width: pages.width
                height: pages.height
                AppImage {
                    objectName: "galleryImage"
                    anchors.fill: parent
                    anchors.margins: 16
                    image: parent.modelData
                    fit: NetworkImage.Contain
                    background: "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openViewer()
                }
            }
        }

        // Position, at the bottom end corner.
        Rectangle {
            objectName: "galleryCounter"
            visible: root.count >= 2
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 26
            width: counterText.implicitWidth + 20
            radius: 13
            color: AppColors.alpha(Theme.inverseSurface, 0.72)
            AppText {
                id: counterText
                objectName: "galleryCounterText"
                anchors.centerIn: parent
                text: ProductTexts.galleryCounter(root.currentIndex + 1, root.count)
                color: Theme.onInverseSurface
                textStyle: "labelMedium"
                tight: true
            }
        }

        // Zoom, at the bottom start corner.
        Rectangle {
            objectName: "galleryZoom"
            visible: root.count > 0
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 12
            width: 38
            height: 38
            radius: 19
            color: AppColors.alpha(Theme.surface, 0.92)
            border.width: 1
            border.color: Theme.outlineVariant
            AppIcon {
                anchors.centerIn: parent
                name: "zoom_in"
                size: 20
                color: Theme.onSurface
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openViewer()
            }
            ToolTip.visible: zoomHover.hovered
            ToolTip.text: ProductTexts.zoom
            HoverHandler { id: zoomHover }
        }
    }

    // Thumbnails.
    ListView {
        id: thumbs
        objectName: "galleryThumbs"
        visible: root.count >= 2
        anchors.top: square.bottom
        anchors.topMargin: 8
        width: root.side
        height: 64
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.count >= 2 ? root.images : []
        delegate: Rectangle {
            id: thumb
            required property var modelData
            required property int index
            readonly property bool current: index === root.currentIndex
            objectName: "galleryThumb"
            y: 4
            width: 56
            height: 56
            radius: 12
            color: Theme.dark ? Theme.surfaceContainer : "white"
            border.width: current ? 2 : 1
            border.color: current ? Theme.primary : Theme.outlineVariant
            Behavior on border.color { ColorAnimation { duration: 200 } }
            AppImage {
                anchors.fill: parent
                anchors.margins: 5
                image: thumb.modelData
                fit: NetworkImage.Contain
                background: "transparent"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.currentIndex = thumb.index
            }
        }
    }

    Component {
        id: viewerComponent
        GalleryViewer {}
    }
}
