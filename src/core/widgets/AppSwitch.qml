import QtQuick
import QtQuick.Controls
import Kelvaro

// An on/off switch drawn by the application itself (plain shapes, no shader effects),
// so that it looks the same on every graphics back end. Right to left, "on" is the
// knob at the left.
Switch {
    id: control
    padding: 0
    implicitWidth: 48
    implicitHeight: 32

    indicator: Rectangle {
        objectName: "appSwitchTrack"
        implicitWidth: 44
        implicitHeight: 24
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.primary : AppColors.alpha(Theme.onSurfaceVariant, 0.28)
        opacity: control.enabled ? 1 : 0.45
        Behavior on color { ColorAnimation { duration: 140 } }
        // The ring stands apart from the track, so that it shows whether on or off.
        FocusRing {
            shown: control.visualFocus
            radius: height / 2 + offset
        }

        Rectangle {
            objectName: "appSwitchKnob"
            width: 18
            height: 18
            radius: 9
            y: 3
            x: control.checked !== control.mirrored ? parent.width - width - 3 : 3
            color: "white"
            border.width: Theme.dark ? 0 : 1
            border.color: AppColors.alpha("black", 0.06)
            Behavior on x { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
    background: Item {}
}
