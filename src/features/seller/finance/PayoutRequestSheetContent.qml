import QtQuick
import QtQuick.Layouts
import Kelvaro

// The payout request, in a sheet: what may be withdrawn, the minimum, the bank account
// it goes to, the amount in toman (its "حداکثر" fills the whole withdrawable amount)
// with the amount as toman under it, the note and the send button. The sheet closes
// with the payout once the server made it; a refusal stays under the field. Enter
// sends, Esc closes.
ColumnLayout {
    id: root
    objectName: "payoutRequestContent"
    property var sheet: null
    property var preview: ({})
    spacing: 12

    PayoutRequestFormState {
        id: form
        objectName: "payoutRequestForm"
        view: root
        preview: root.preview
        onFinished: payout => {
            if (root.sheet)
                root.sheet.closeWith(payout)
        }
    }

    // "حداکثر" writes the amount here (typing writes it the other way).
    Connections {
        target: form
        function onTextChanged() {
            if (amountField.text !== form.text)
                amountField.text = form.text
        }
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { amountField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }

    KeyValueRow {
        objectName: "payoutSheetWithdrawable"
        Layout.fillWidth: true
        label: FinanceTexts.withdrawable
        value: root.preview.withdrawable || ""
        bold: true
    }
    KeyValueRow {
        objectName: "payoutSheetMinimum"
        Layout.fillWidth: true
        visible: (root.preview.minPayout || "") !== ""
        label: FinanceTexts.minPayout
        value: root.preview.minPayout || ""
    }
    KeyValueRow {
        objectName: "payoutSheetIban"
        Layout.fillWidth: true
        label: FinanceTexts.payTo
        value: root.preview.hasIban ? root.preview.iban : "—"
        leftToRight: root.preview.hasIban === true
    }
    KeyValueRow {
        objectName: "payoutSheetHolder"
        Layout.fillWidth: true
        visible: (root.preview.accountHolder || "") !== ""
        label: FinanceTexts.accountHolder
        value: root.preview.accountHolder || ""
    }

    PersianTextField {
        id: amountField
        objectName: "payoutAmountField"
        Layout.fillWidth: true
        kind: FieldKind.Number
        label: FinanceTexts.amountLabel
        prefixIcon: "payments"
        maxLength: 13
        errorText: form.error
        helperText: form.amountLine
        textInputAction: "done"
        suffix: TextButton {
            objectName: "payoutMaximum"
            label: FinanceTexts.maximum
            compact: true
            enabled: !form.busy
            onClicked: form.fillMaximum()
        }
        onEdited: text => form.text = text
        onSubmitted: form.submit()
    }

    AppText {
        objectName: "payoutSheetNote"
        Layout.fillWidth: true
        text: FinanceTexts.sheetNote
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    PrimaryButton {
        objectName: "payoutSubmit"
        Layout.fillWidth: true
        icon: "send"
        label: FinanceTexts.submit
        loading: form.busy
        enabled: !form.busy
        onClicked: form.submit()
    }
}
