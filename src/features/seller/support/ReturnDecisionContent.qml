import QtQuick
import QtQuick.Layouts
import Kelvaro

// The sheet of one decision on a return: what the decision means, the note (a reason
// for the customer when rejecting, which is then required) and the confirm button.
// It closes with the trimmed note ("" when none was written).
ColumnLayout {
    id: root
    objectName: "returnDecisionSheet"
    property var sheet: null
    // "approve", "reject" or "receive".
    property string action
    readonly property var texts: SellerSupportTexts.decision(action)
    spacing: 12

    function confirm() {
        const note = field.text.trim()
        if (texts.noteRequired && note === "") {
            Toast.warning(root, SellerSupportTexts.writeTheReason)
            return
        }
        if (root.sheet)
            root.sheet.closeWith(note)
    }

    AppText {
        objectName: "returnDecisionMessage"
        Layout.fillWidth: true
        text: root.texts.message
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    PersianTextField {
        id: field
        objectName: "returnDecisionNote"
        Layout.fillWidth: true
        label: root.texts.noteLabel
        maxLines: 3
        maxLength: 500
        textInputAction: "newline"
    }
    PrimaryButton {
        objectName: "returnDecisionConfirm"
        Layout.fillWidth: true
        label: root.texts.confirmLabel
        gradient: root.texts.gradient
        color: root.texts.gradient ? undefined : Theme.error
        onClicked: root.confirm()
    }
}
