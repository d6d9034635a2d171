import QtQuick
import QtQuick.Layouts
import Kelvaro

// The amount of a top-up: four presets, or an amount of one's own in toman within the
// configuration's limits. Closes with the amount; an amount that is not a number or
// lies outside the limits stays with its message under the input.
ColumnLayout {
    id: root
    objectName: "topupSheet"
    property var sheet: null
    property var wallet: null
    property real preset: 100000
    property string error: ""
    readonly property var checked: wallet ? wallet.checkAmount(amountField.text, preset) : ({ toman: preset, error: "" })
    spacing: 14

    function proceed() {
        const result = wallet.checkAmount(amountField.text, preset)
        if (result.error !== "") {
            error = result.error
            return
        }
        sheet.closeWith(result.toman)
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.wallet ? root.wallet.presets() : []
            delegate: AppChip {
                objectName: "topupPreset"
                required property var modelData
                label: root.wallet.presetLabel(modelData)
                selected: amountField.text.trim() === "" && root.preset === modelData
                onClicked: {
                    root.preset = modelData
                    amountField.text = ""
                    root.error = ""
                }
            }
        }
    }
    PersianTextField {
        id: amountField
        objectName: "topupAmount"
        Layout.fillWidth: true
        kind: FieldKind.Number
        label: WalletTexts.customAmount
        prefixIcon: "edit"
        maxLength: root.wallet ? root.wallet.maxDigits() : 12
        errorText: root.error
        onTextChanged: root.error = ""
        onSubmitted: root.proceed()
    }
    AppText {
        objectName: "topupAmountLine"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.wallet && root.checked.error === "" ? root.wallet.amountLine(root.checked.toman) : ""
        visible: text !== ""
        color: Theme.onSurfaceVariant
    }
    PrimaryButton {
        objectName: "topupContinue"
        Layout.fillWidth: true
        buttonHeight: 54
        label: WalletTexts.continueToGateway
        icon: "arrow_forward"
        iconAtEnd: true
        onClicked: root.proceed()
    }
}
