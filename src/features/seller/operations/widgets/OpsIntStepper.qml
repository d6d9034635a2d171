import QtQuick
import QtQuick.Layouts
import Kelvaro

// A whole number of an operations form: the label taking the free width, an outlined
// minus button (enabled while the value is above the minimum), the value in Persian
// digits with its unit in a box 64 wide, and an outlined plus button (enabled while
// below the maximum). It neither clamps nor keeps the value: `changed` brings the new
// one to the owner, which sets `value`. Tab reaches the active buttons; Enter or Space
// presses them; Up and Down (or the wheel over the value) step it too.
RowLayout {
    id: root
    property string label
    property int value: 0
    property int minimum: 0
    property int maximum: 100
    property string unit
    readonly property bool canSubtract: value > minimum
    readonly property bool canAdd: value < maximum
    readonly property string shownValue: Fmt.number(root.value) + (root.unit !== "" ? " " + root.unit : "")
    signal changed(int value)
    spacing: 8

    function step(by) {
        if (by > 0 && canAdd)
            root.changed(root.value + 1)
        else if (by < 0 && canSubtract)
            root.changed(root.value - 1)
    }

    AppText {
        objectName: "opsStepperLabel"
        Layout.fillWidth: true
        text: root.label
        textStyle: "bodyMedium"
        wrapMode: Text.Wrap
    }
    StepButton {
        objectName: "opsStepperMinus"
        icon: "remove"
        enabled: root.canSubtract
        Accessible.name: root.label + " −"
        onClicked: root.step(-1)
    }
    Item {
        implicitWidth: 64
        implicitHeight: 40
        AppText {
            objectName: "opsStepperValue"
            anchors.centerIn: parent
            text: root.shownValue
            textStyle: "titleMedium"
            horizontalAlignment: Text.AlignHCenter
        }
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => root.step(event.angleDelta.y > 0 ? 1 : -1)
        }
    }
    StepButton {
        objectName: "opsStepperPlus"
        icon: "add"
        enabled: root.canAdd
        Accessible.name: root.label + " +"
        onClicked: root.step(1)
    }

    component StepButton: IconButton {
        iconSize: 18
        implicitWidth: 36
        implicitHeight: 36
        color: Theme.primary
        Keys.onUpPressed: root.step(1)
        Keys.onDownPressed: root.step(-1)
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 1
            border.color: Theme.outline
        }
    }
}
