import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// The outlined action next to a primary one: primary text, a half-strength primary
// border; it fills the available width (callers in a centred column may turn
// Layout.fillWidth off).
Item {
    id: root
    property string label
    property string icon
    property real buttonHeight: 54
    // The text, icon and border colour (a destructive action passes its red).
    property color tint: Theme.primary
    signal clicked()

    implicitHeight: buttonHeight
    implicitWidth: row.implicitWidth + 40
    Layout.fillWidth: true
    Layout.preferredHeight: buttonHeight
    activeFocusOnTab: enabled
    readonly property color foreground: enabled ? root.tint : AppColors.alpha(Theme.onSurface, 0.38)

    Keys.onPressed: event => {
        if (root.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            event.accepted = true
            root.clicked()
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: root.activeFocus ? 2 : 1.4
        border.color: root.enabled ? AppColors.alpha(root.tint, root.activeFocus ? 1 : 0.5)
                                   : AppColors.alpha(Theme.onSurface, 0.12)
    }
    FocusRing {
        shown: root.activeFocus
        radius: 14 + offset
    }
    StateLayer {
        radius: 14
        tint: root.tint
        hovered: mouse.containsMouse && root.enabled
    }
    Ripple {
        anchors.fill: parent
        clipRadius: 14
        pressed: mouse.pressed
        active: mouse.pressed
        color: AppColors.alpha(root.tint, 0.08)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        AppIcon {
            visible: root.icon !== ""
            name: root.icon
            size: 20
            color: root.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: root.label
            textStyle: "labelLarge"
            weight: 700
            tight: true
            color: root.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
