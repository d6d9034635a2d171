import QtQuick
import Kelvaro

// One entry of the "more" hub: the icon in a tinted square (wearing the unread count
// on the notifications entry) and the label under it on one line.
Rectangle {
    id: tile
    objectName: "sellerMoreTile"
    property string label
    property string icon
    property int badge: 0
    signal activated()

    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: AppColors.alpha(Theme.outline, 0.6)

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 10
        CountBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            count: tile.badge
            Rectangle {
                width: 48
                height: 48
                radius: 14
                color: AppColors.alpha(Theme.primary, Theme.dark ? 0.22 : 0.1)
                AppIcon {
                    objectName: "sellerMoreTileIcon"
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 24
                    color: Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary
                }
            }
        }
        AppText {
            objectName: "sellerMoreTileLabel"
            width: parent.width
            text: tile.label
            textStyle: "labelLarge"
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    TapLayer {
        objectName: "sellerMoreTileTap"
        radius: tile.radius
        ringOffset: 3
        accessibleName: tile.label
        onActivated: tile.activated()
    }
}
