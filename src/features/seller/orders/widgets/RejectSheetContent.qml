import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Rejecting an order: what it means for the customer and the shop's record, the
// reason (the first one chosen at first) and a note for the customer, required for
// "other". It closes with {reason, note}; nothing is sent from here.
ColumnLayout {
    id: root
    objectName: "rejectSheet"
    property var sheet: null
    property string selected: VendorOrderTexts.rejectReasons[0].key
    spacing: 8

    function submit() {
        const checked = VendorOrderForms.checkRejection(root.selected, note.text)
        if (checked.warning) {
            Toast.warning(root, checked.warning)
            return
        }
        if (root.sheet)
            root.sheet.closeWith({ reason: checked.reason, note: checked.note })
    }

    AppText {
        Layout.fillWidth: true
        text: VendorOrderTexts.rejectNotice
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        lineHeight: 1.6
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: VendorOrderTexts.rejectReasons
        delegate: RadioButton {
            objectName: "rejectReason"
            required property var modelData
            Layout.fillWidth: true
            text: modelData.label
            checked: root.selected === modelData.key
            onClicked: root.selected = modelData.key
            font: Theme.styledFont("bodyMedium", -1, -1, false)
        }
    }
    PersianTextField {
        id: note
        objectName: "rejectNote"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: VendorOrderTexts.rejectNote
        maxLines: 3
        maxLength: 500
        textInputAction: "newline"
    }
    PrimaryButton {
        objectName: "rejectSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 8
        gradient: false
        color: Theme.error
        icon: "cancel"
        label: VendorOrderTexts.rejectSubmit
        onClicked: root.submit()
    }
}
