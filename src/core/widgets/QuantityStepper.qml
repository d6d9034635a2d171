import QtQuick
import Kelvaro

// Plus, the value and minus (or delete at the minimum when a remove callback is
// given), in reading order; nothing reacts while busy. Tab reaches the active buttons.
Rectangle {
    id: root
    objectName: "quantityStepper"
    property int value: 1
    property int minimum: 1
    property int maximum: 99
    property var removeCallback: null
    property bool busy: false
    property bool compact: false
    signal changed(int value)

    readonly property real buttonSize: compact ? 32 : 38
    readonly property real iconSize: compact ? 18 : 20
    readonly property bool canAdd: value < maximum
    readonly property bool canSubtract: value > minimum
    readonly property bool showsDelete: !canSubtract && typeof removeCallback === "function"

    implicitWidth: row.implicitWidth + 2
    implicitHeight: buttonSize + 2
    radius: 12
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline

    Row {
        id: row
        anchors.centerIn: parent
        StepperButton {
            objectName: "stepperPlus"
            icon: "add"
            active: root.canAdd
            iconColor: root.canAdd ? Theme.primary : Theme.outline
            onTriggered: root.changed(root.value + 1)
        }
        Item {
            width: root.compact ? 30 : 36
            height: root.buttonSize
            AppText {
                objectName: "stepperValue"
                anchors.centerIn: parent
                visible: !root.busy
                text: Fmt.number(root.value)
                textStyle: "titleSmall"
                weight: 700
                tight: true
            }
            Spinner {
                objectName: "stepperBusy"
                anchors.centerIn: parent
                visible: root.busy
                width: 16
                height: 16
                strokeWidth: 2
            }
        }
        StepperButton {
            objectName: root.showsDelete ? "stepperDelete" : "stepperMinus"
            icon: root.showsDelete ? "delete_outline" : "remove"
            active: root.canSubtract || root.showsDelete
            iconColor: root.showsDelete ? AppColors.rose : root.canSubtract ? Theme.primary : Theme.outline
            onTriggered: root.showsDelete ? root.removeCallback() : root.changed(root.value - 1)
        }
    }

    component StepperButton: Item {
        id: button
        property string icon
        property bool active: true
        property color iconColor
        signal triggered()
        width: root.buttonSize
        height: root.buttonSize
        Accessible.role: Accessible.Button
        AppIcon {
            anchors.centerIn: parent
            name: button.icon
            size: root.iconSize
            color: button.iconColor
        }
        // Tab reaches an active button; Enter or Space presses it, as a click does.
        TapLayer {
            radius: width / 2
            enabled: button.active && !root.busy
            accessibleName: button.icon
            onActivated: button.triggered()
        }
    }
}
