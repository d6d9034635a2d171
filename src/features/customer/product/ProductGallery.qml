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
    // The square the pictures show in.
    readonly property Item pictureArea: square

    implicitWidth: 480
    implicitHeight: side + (count >= 2 ? 72 : 0)

    // Another colour starts at its first picture, without sliding there.
    onColourKeyChanged: {
        pages.instant = true
        currentIndex = 0
        pages.instant = false
    }
    // Fewer pictures than the index: back to the first.
    onCountChanged: if (currentIndex >= count) {
        pages.instant = true
        currentIndex = 0
        pages.instant = false
    }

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

        // The pages side by side, the first at the start side. Which page is in sight
        // follows only the index (and the buyer's drag), so a new size or new pictures
        // can never show another picture than the counter and thumbnails name.
        Item {
            id: pages
            objectName: "galleryPages"
            anchors.fill: parent
            anchors.margins: 1
            visible: root.count > 0
            clip: true

            property bool instant: false
            // Start to end is right to left in a mirrored layout.
            readonly property real direction: LayoutMirroring.enabled ? -1 : 1
            // The page in sight as a real number: between two pages while dragged or
            // sliding.
            property real position: drag.active
                ? root.currentIndex - direction * drag.translation.x / Math.max(1, width)
                : root.currentIndex
            Behavior on position {
                enabled: !drag.active && !pages.instant
                NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
            }

            Repeater {
                model: root.images
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "galleryPage"
                    width: pages.width
                    height: pages.height
                    x: (index - pages.position) * pages.width * pages.direction
                    visible: Math.abs(index - pages.position) < 1
                    AppImage {
                        objectName: "galleryImage"
                        anchors.fill: parent
                        anchors.margins: 16
                        image: parent.modelData
                        fit: NetworkImage.Contain
                        background: "transparent"
                    }
                }
            }

            // A drag of a fifth of the width turns the page.
            DragHandler {
                id: drag
                target: null
                yAxis.enabled: false
                enabled: root.count >= 2
                onActiveChanged: {
                    if (active)
                        return
                    const moved = -pages.direction * translation.x / Math.max(1, pages.width)
                    if (moved > 0.2)
                        root.currentIndex = Math.min(root.count - 1, root.currentIndex + 1)
                    else if (moved < -0.2)
                        root.currentIndex = Math.max(0, root.currentIndex - 1)
                }
            }
            TapHandler { onTapped: root.openViewer() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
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
            TapLayer { radius: 20; onActivated: root.openViewer() }
            HoverTip {
                text: ProductTexts.zoom
                shown: zoomHover.hovered
                delay: 0
            }
            HoverHandler { id: zoomHover }
        }
    }

    // Thumbnails.
    AppListView {
        // The page around it answers the scrolling keys.
        DesktopScroll.keys: false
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
            TapLayer { radius: 12; onActivated: root.currentIndex = thumb.index }
        }
    }

    Component {
        id: viewerComponent
        GalleryViewer {}
    }
}
