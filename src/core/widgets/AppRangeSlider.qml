import QtQuick
import QtQuick.Controls
import Kelvaro

// A two-handled range slider drawn by the application itself (plain shapes, no shader
// effects), so that it looks the same on every graphics back end. The handles follow
// the layout direction: right to left, the lower value is at the right.
RangeSlider {
    id: control
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: AppColors.alpha(Theme.primary, 0.18)
        Rectangle {
            objectName: "rangeFill"
            x: Math.min(control.first.visualPosition, control.second.visualPosition) * parent.width
            width: Math.abs(control.second.visualPosition - control.first.visualPosition) * parent.width
            height: parent.height
            radius: 2
            color: Theme.primary
        }
    }

    component Knob: Rectangle {
        property bool down: false
        property bool focused: false
        implicitWidth: 22
        implicitHeight: 22
        radius: 11
        color: Theme.surface
        border.width: 2
        border.color: Theme.primary
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 16
            height: width
            radius: width / 2
            color: AppColors.alpha(Theme.primary, parent.down ? 0.18 : 0.1)
            visible: parent.down || parent.focused
            z: -1
        }
    }

    first.handle: Knob {
        objectName: "rangeFirstHandle"
        x: control.leftPadding + control.first.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        down: control.first.pressed
        focused: activeFocus
    }
    second.handle: Knob {
        objectName: "rangeSecondHandle"
        x: control.leftPadding + control.second.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        down: control.second.pressed
        focused: activeFocus
    }
}
