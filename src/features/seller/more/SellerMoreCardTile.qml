import QtQuick
import QtQuick.Layouts
import Kelvaro

// A full-width card that leads somewhere: icon, title, optional subtitle, chevron.
Rectangle {
    id: tile
    objectName: "sellerMoreCardTile"
    property string title
    property string subtitle
    property string icon
    signal activated()

    implicitHeight: row.implicitHeight + 28
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: AppColors.alpha(Theme.outline, 0.6)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        spacing: 12
        AppIcon {
            name: tile.icon
            size: 22
            color: Theme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            AppText {
                objectName: "sellerMoreCardTitle"
                Layout.fillWidth: true
                text: tile.title
                textStyle: "titleSmall"
                weight: 700
            }
            AppText {
                Layout.fillWidth: true
                visible: tile.subtitle !== ""
                text: tile.subtitle
                textStyle: "bodySmall"
            }
        }
        AppIcon {
            name: "chevron_left"
            size: 20
            color: Theme.onSurfaceVariant
        }
    }
    TapLayer {
        objectName: "sellerMoreCardTileTap"
        radius: tile.radius
        ringOffset: 3
        accessibleName: tile.title
        onActivated: tile.activated()
    }
}
