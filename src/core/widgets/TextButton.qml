import QtQuick
import QtQuick.Controls.Material.impl
import Kelvaro

// A flat text action (retry, see all, toast actions).
Item {
    id: root
    property string label
    property string icon
    property bool iconAtEnd: false
    property color color: Theme.primary
    property bool compact: false
    // On a coloured bar the theme's ring does not show: such a bar gives its own.
    property color focusRingColor: Theme.focusRing
    signal clicked()

    implicitHeight: compact ? 32 : 40
    implicitWidth: row.implicitWidth + (compact ? 16 : 24)
    activeFocusOnTab: enabled
    readonly property color foreground: enabled ? color : AppColors.alpha(Theme.onSurface, 0.38)

    Keys.onPressed: event => {
        if (root.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            event.accepted = true
            root.clicked()
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label

    FocusRing {
        shown: root.activeFocus
        offset: 1
        radius: 15
        ringColor: root.focusRingColor
    }
    StateLayer {
        radius: 14
        tint: root.color
        hovered: mouse.containsMouse && root.enabled
    }
    Ripple {
        anchors.fill: parent
        clipRadius: 14
        pressed: mouse.pressed
        active: mouse.pressed
        color: AppColors.alpha(root.color, 0.1)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        layoutDirection: root.iconAtEnd ? Qt.RightToLeft : Qt.LeftToRight
        AppIcon {
            visible: root.icon !== ""
            name: root.icon
            size: root.compact ? 18 : 20
            mirrorInRtl: root.icon.indexOf("chevron") >= 0 || root.icon.indexOf("arrow") >= 0
            color: root.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: root.label
            textStyle: "labelLarge"
            weight: 700
            size: root.compact ? 13 : 14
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
