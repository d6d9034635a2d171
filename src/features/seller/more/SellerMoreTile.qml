import QtQuick
import QtQuick.Controls.Material.impl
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
    border.width: tile.activeFocus ? 2 : 1
    border.color: tile.activeFocus ? Theme.primary : AppColors.alpha(Theme.outline, 0.6)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            tile.activated()
        }
    }

    Ripple {
        anchors.fill: parent
        clipRadius: tile.radius
        pressed: mouse.pressed
        active: mouse.pressed || mouse.containsMouse
        color: AppColors.alpha(Theme.primary, 0.1)
    }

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

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.activated()
    }
}
