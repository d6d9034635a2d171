import QtQuick
import QtQuick.Controls.Material.impl
import Kelvaro

// A stadium chip for filters and choices: outlined on the surface, primaryContainer
// when selected.
Item {
    id: root
    objectName: "appChip"
    property string label
    property string icon
    // The icon's own colour (an amber star); the chip's ink when unset.
    property var iconColor: undefined
    // A picture address shown before the label, 20 × 20 in a circle.
    property string avatar
    // A round colour mark before the label, 16 across (a colour among values): shown
    // with swatchShown; a transparent colour leaves only its outline.
    property bool swatchShown: false
    property color swatchColor: "transparent"
    property bool selected: false
    property bool checkable: false
    // A trailing close mark (removable filter chips).
    property bool removable: false
    // The label's weight (the style's own when -1).
    property int labelWeight: -1
    // The widest the chip may be (none when 0 or less): a longer label is cut with "…".
    property real maximumWidth: 0
    readonly property real extrasWidth: (root.avatar !== "" ? 26 : 0) + (root.icon !== "" || (root.checkable && root.selected) ? 22 : 0)
                                        + (root.swatchShown ? 22 : 0) + (root.removable ? 22 : 0)
    signal clicked()
    signal removed()

    implicitHeight: 34
    implicitWidth: row.implicitWidth + 24
    activeFocusOnTab: true
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: label
    Accessible.checked: selected
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            activate()
        } else if (removable && (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)) {
            // The remove mark by keyboard.
            event.accepted = true
            removed()
        }
    }
    function activate() {
        if (checkable)
            selected = !selected
        clicked()
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.primaryContainer : Theme.surface
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.selected ? AppColors.alpha(Theme.primary, 0.35) : root.activeFocus ? Theme.primary : Theme.outline
    }
    FocusRing {
        shown: root.activeFocus
        radius: height / 2
    }
    StateLayer {
        radius: height / 2
        tint: Theme.primary
        hovered: mouse.containsMouse && root.enabled
    }
    Ripple {
        anchors.fill: parent
        clipRadius: height / 2
        pressed: mouse.pressed
        active: mouse.pressed
        color: AppColors.alpha(Theme.primary, 0.08)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppImage {
            objectName: "chipAvatar"
            visible: root.avatar !== ""
            width: 20
            height: 20
            radius: 10
            url: root.avatar
            fit: NetworkImage.Cover
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            visible: root.icon !== "" || (root.checkable && root.selected)
            name: root.checkable && root.selected ? "check" : root.icon
            size: 16
            color: root.iconColor !== undefined && !(root.checkable && root.selected) ? root.iconColor
                   : root.selected ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
        Rectangle {
            objectName: "chipSwatch"
            visible: root.swatchShown
            width: 16
            height: 16
            radius: 8
            color: root.swatchColor
            border.width: 1
            border.color: AppColors.alpha(Theme.onSurface, 0.3)
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            objectName: "chipLabel"
            text: root.label
            textStyle: "labelMedium"
            weight: root.labelWeight
            tight: true
            width: root.maximumWidth > 0 ? Math.max(0, Math.min(implicitWidth, root.maximumWidth - 24 - root.extrasWidth))
                                         : implicitWidth
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.selected ? Theme.onPrimaryContainer : Theme.onSurface
            anchors.verticalCenter: parent.verticalCenter
        }
        AppIcon {
            visible: root.removable
            name: "close"
            size: 16
            color: root.selected ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                cursorShape: Qt.PointingHandCursor
                onClicked: root.removed()
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activate()
    }
}
