import QtQuick
import QtQuick.Layouts
import Kelvaro

// A code or the account's password, in a sheet: the message, the choice between
// "کد تأیید" and "رمز عبور" (changing it empties the field), one field that takes the
// keyboard (a code keeps its letters and hyphens and turns Persian digits into ASCII;
// a password is hidden with its eye), and the confirm button. Enter confirms; a field
// of blanks does nothing. The sheet closes with {code: trimmed} or {password: as
// typed}; Esc closes it without.
ColumnLayout {
    id: root
    objectName: "codeOrPasswordContent"
    property var sheet: null
    property string message
    property string confirmLabel
    property string choice: "code"
    readonly property string typed: root.choice === "code" ? codeField.text : passwordField.text
    spacing: 14

    function confirm() {
        if (!root.sheet || root.typed.trim() === "")
            return
        if (root.choice === "code")
            root.sheet.closeWith({ code: root.typed.trim() })
        else
            root.sheet.closeWith({ password: root.typed })
    }
    function focusField() {
        (root.choice === "code" ? codeField : passwordField).editor.forceActiveFocus(Qt.TabFocusReason)
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { root.focusField() }
    }

    AppText {
        objectName: "codeOrPasswordMessage"
        Layout.fillWidth: true
        text: root.message
        textStyle: "bodySmall"
        lineHeight: 1.7
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    SegmentedButtons {
        objectName: "codeOrPasswordChoice"
        Layout.fillWidth: true
        options: [{ value: "code", label: SecurityTexts.byCode, icon: "key" },
                  { value: "password", label: SecurityTexts.byPassword, icon: "lock" }]
        currentValue: root.choice
        onActivated: value => {
            if (value === root.choice)
                return
            codeField.text = ""
            passwordField.text = ""
            root.choice = value
            root.focusField()
        }
    }

    PersianTextField {
        id: codeField
        objectName: "codeOrPasswordCode"
        Layout.fillWidth: true
        visible: root.choice === "code"
        kind: FieldKind.Identifier
        label: SecurityTexts.codeLabel
        prefixIcon: "key"
        textInputAction: "done"
        onSubmitted: root.confirm()
    }
    PersianTextField {
        id: passwordField
        objectName: "codeOrPasswordPassword"
        Layout.fillWidth: true
        visible: root.choice === "password"
        kind: FieldKind.Password
        label: SecurityTexts.passwordLabel
        prefixIcon: "lock"
        textInputAction: "done"
        onSubmitted: root.confirm()
    }

    PrimaryButton {
        objectName: "codeOrPasswordConfirm"
        Layout.fillWidth: true
        buttonHeight: 50
        label: root.confirmLabel
        onClicked: root.confirm()
    }
}
