import QtQuick
import Kelvaro

// One picture of the media library: the picture filling the square (cropped, rounded),
// a 3-pixel border in the primary colour and the round badge of its place at the
// top-start corner while it is chosen, and an hourglass at the bottom-end corner while
// smaller versions of it are made. Hover, focus ring, click, Enter and Space by its
// TapLayer.
Item {
    id: tile
    objectName: "mediaTile"
    property var media: ({})
    // Its place in the selection, from 1; 0 when not chosen.
    property int place: 0
    readonly property bool chosen: place > 0
    signal tapped()

    AppImage {
        objectName: "mediaTileImage"
        anchors.fill: parent
        image: tile.media.image
        fit: NetworkImage.Cover
        radius: 10
    }
    Rectangle {
        objectName: "mediaTileBorder"
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 3
        border.color: tile.chosen ? Theme.primary : "transparent"
    }
    Rectangle {
        objectName: "mediaTileBadge"
        visible: tile.chosen
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        width: Math.max(24, badgeText.implicitWidth + 10)
        height: 24
        radius: 12
        color: Theme.primary
        border.width: 2
        border.color: Theme.surface
        AppText {
            id: badgeText
            objectName: "mediaTileBadgeText"
            anchors.centerIn: parent
            text: Fmt.number(tile.place)
            size: 12
            weight: Font.Bold
            color: Theme.onPrimary
            tight: true
        }
    }
    Rectangle {
        objectName: "mediaTileProcessing"
        visible: tile.media.processing === true
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: 6
        width: 26
        height: 26
        radius: 13
        color: AppColors.alpha("#000000", 0.55)
        AppIcon {
            anchors.centerIn: parent
            name: "hourglass_empty"
            size: 16
            color: "white"
        }
    }
    TapLayer {
        objectName: "mediaTileTap"
        radius: 10
        accessibleName: tile.media.name || ""
        onActivated: tile.tapped()
    }
}
