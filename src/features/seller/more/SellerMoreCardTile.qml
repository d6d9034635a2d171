import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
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
    border.width: tile.activeFocus ? 2 : 1
    border.color: tile.activeFocus ? Theme.primary : AppColors.alpha(Theme.outline, 0.6)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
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
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.activated()
    }
}
