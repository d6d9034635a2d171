import QtQuick
import QtQuick.Layouts
import Kelvaro

// The body of SellerPrompts.promptText: the message in small text, one left-to-right
// field that takes the keyboard as the sheet opens, then "انصراف" (closes without a
// value) and "تأیید" (closes with the trimmed text; waits while it is empty). Enter
// in the field confirms, Tab reaches both buttons, Esc closes without a value.
ColumnLayout {
    id: root
    objectName: "promptText"
    property var sheet: null
    property string message
    property string label
    property string cancelLabel
    property string confirmLabel
    readonly property string trimmed: field.text.trim()
    spacing: 14

    function confirm() {
        if (root.sheet && root.trimmed !== "")
            root.sheet.closeWith(root.trimmed)
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { field.editor.forceActiveFocus(Qt.TabFocusReason) }
    }

    AppText {
        objectName: "promptMessage"
        Layout.fillWidth: true
        visible: root.message !== ""
        text: root.message
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    PersianTextField {
        id: field
        objectName: "promptField"
        Layout.fillWidth: true
        kind: FieldKind.Identifier
        label: root.label
        autofocus: true
        textInputAction: "done"
        onSubmitted: root.confirm()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        SecondaryButton {
            objectName: "promptCancel"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 46
            label: root.cancelLabel
            onClicked: if (root.sheet) root.sheet.closeWith(undefined)
        }
        PrimaryButton {
            objectName: "promptConfirm"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 46
            label: root.confirmLabel
            enabled: root.trimmed !== ""
            onClicked: root.confirm()
        }
    }
}
