import QtQuick
import QtQuick.Layouts
import Kelvaro

// A price change for the selected products: the mode (percent, amount, a set price),
// the direction (not for a set price), the value, the rounding of the result and the
// submit button. The percentage and the amount are held apart, so switching modes
// keeps what was typed in each. An invalid value shows a warning and keeps the sheet
// open; a valid one closes it with {mode, direction, value, rounding}. Enter in the
// value field submits.
ColumnLayout {
    id: root
    objectName: "bulkPriceContent"
    property var sheet: null
    property string mode: "percent"
    property string direction: "increase"
    property string percentText: ""
    property var amount: null
    property int rounding: 0
    spacing: 16

    function submit() {
        const checked = SpBulkSheets.checkPrice(root.mode, root.direction, root.percentText, root.amount, root.rounding)
        if (checked.warning) {
            Toast.warning(root, checked.warning)
            return
        }
        if (root.sheet) root.sheet.closeWith(checked.input)
    }

    SegmentedButtons {
        objectName: "bulkPriceMode"
        Layout.fillWidth: true
        options: [{ value: "percent", label: SpBulkTexts.percentMode },
                  { value: "amount", label: SpBulkTexts.amountMode },
                  { value: "set", label: SpBulkTexts.setMode }]
        currentValue: root.mode
        onActivated: value => root.mode = value
    }
    SegmentedButtons {
        objectName: "bulkPriceDirection"
        Layout.fillWidth: true
        visible: root.mode !== "set"
        options: [{ value: "increase", label: SpBulkTexts.increase, icon: "trending_up" },
                  { value: "decrease", label: SpBulkTexts.decrease, icon: "trending_down" }]
        currentValue: root.direction
        onActivated: value => root.direction = value
    }
    SpTextField {
        id: percentField
        objectName: "bulkPricePercent"
        Layout.fillWidth: true
        visible: root.mode === "percent"
        label: SpBulkTexts.percent
        ltr: true
        suffix: SpBulkTexts.percentSign
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        enterMovesOn: false
        value: root.percentText
        formatter: (text, caret) => SpInput.latinEdit(text, caret)
        onEdited: text => root.percentText = text
        onAccepted: root.submit()
    }
    SpTomanField {
        id: amountField
        objectName: "bulkPriceAmount"
        Layout.fillWidth: true
        visible: root.mode !== "percent"
        label: root.mode === "set" ? SpBulkTexts.newPrice : SpBulkTexts.changeAmount
        value: root.amount
        onEdited: value => root.amount = value
        Component.onCompleted: amountField.field.enterMovesOn = false
        Connections {
            target: amountField.field
            function onAccepted() { root.submit() }
        }
    }
    SpChoiceChips {
        objectName: "bulkPriceRounding"
        Layout.fillWidth: true
        title: SpBulkTexts.rounding
        options: [{ value: 0, label: SpBulkTexts.noRounding },
                  { value: 1000, label: SpBulkTexts.roundTo(1000) },
                  { value: 10000, label: SpBulkTexts.roundTo(10000) },
                  { value: 100000, label: SpBulkTexts.roundTo(100000) }]
        currentValue: root.rounding
        onChosen: value => root.rounding = value
    }
    AppText {
        objectName: "bulkPriceNote"
        Layout.fillWidth: true
        text: SpBulkTexts.priceNote
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "bulkPriceApply"
        Layout.fillWidth: true
        buttonHeight: 50
        label: SpBulkTexts.applyPrice
        onClicked: root.submit()
    }
}
