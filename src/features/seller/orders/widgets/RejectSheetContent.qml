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
    // The reasons are one group: Tab reaches the chosen one, the arrows choose the one
    // before or after it (Down, and Left right to left, go on down the list).
    function chooseNear(index, step) {
        const reasons = VendorOrderTexts.rejectReasons
        const to = Math.max(0, Math.min(reasons.length - 1, index + step))
        root.selected = reasons[to].key
        const button = reasonButtons.itemAt(to)
        if (button)
            button.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: reasonButtons
        model: VendorOrderTexts.rejectReasons
        delegate: RadioButton {
            id: reason
            objectName: "rejectReason"
            required property var modelData
            required property int index
            Layout.fillWidth: true
            text: modelData.label
            checked: root.selected === modelData.key
            focusPolicy: checked || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
            onClicked: root.selected = modelData.key
            font: Theme.styledFont("bodyMedium", -1, -1, false)
            Keys.onPressed: event => {
                const mirrored = reason.LayoutMirroring.enabled
                let step = 0
                if (event.key === Qt.Key_Down)
                    step = 1
                else if (event.key === Qt.Key_Up)
                    step = -1
                else if (event.key === Qt.Key_Left)
                    step = mirrored ? 1 : -1
                else if (event.key === Qt.Key_Right)
                    step = mirrored ? -1 : 1
                else
                    return
                event.accepted = true
                root.chooseNear(reason.index, step)
            }
            FocusRing {
                shown: reason.visualFocus
                offset: 0
                radius: 10
            }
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
