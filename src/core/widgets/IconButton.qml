import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import Kelvaro

// A round icon-only button with a tooltip.
Item {
    id: root
    property string icon
    property bool mirrorIcon: false
    property string tooltip
    property color color: Theme.onSurface
    property real iconSize: 22
    // A button on a brand-coloured card draws its ring in a colour that shows there.
    property color focusRingColor: Theme.focusRing
    signal clicked()

    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.38
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Keys.onPressed: event => {
        if (root.enabled && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            event.accepted = true
            root.clicked()
        }
    }

    FocusRing {
        shown: root.activeFocus
        offset: 1
        radius: width / 2
        ringColor: root.focusRingColor
    }
    StateLayer {
        radius: width / 2
        tint: root.color
        hovered: mouse.containsMouse && root.enabled
    }
    Ripple {
        anchors.fill: parent
        clipRadius: width / 2
        pressed: mouse.pressed
        active: mouse.pressed
        color: AppColors.alpha(root.color, 0.1)
    }
    AppIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        mirrorInRtl: root.mirrorIcon
        color: root.color
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    HoverTip {
        text: root.tooltip
        shown: mouse.containsMouse
    }
}
