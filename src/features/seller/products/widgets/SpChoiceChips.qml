import QtQuick
import QtQuick.Layouts
import Kelvaro

// A titled row of choice chips, one of them current: options [{value, label}]; the
// chip of the current value is selected, and activating a chip makes its value
// current (activating the selected one keeps it). Values compare strictly, so null
// stands for "all" beside true and false.
ColumnLayout {
    id: root
    property string title
    property var options: []
    property var currentValue: null
    signal chosen(var value)
    spacing: 8

    AppText {
        Layout.fillWidth: true
        text: root.title
        textStyle: "titleSmall"
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.options
            delegate: AppChip {
                required property var modelData
                objectName: "choiceChip"
                label: modelData.label
                selected: modelData.value === root.currentValue
                icon: selected ? "check" : ""
                Accessible.role: Accessible.RadioButton
                Accessible.checked: selected
                onClicked: if (modelData.value !== root.currentValue) root.chosen(modelData.value)
            }
        }
    }
}
