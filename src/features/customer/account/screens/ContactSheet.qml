import QtQuick
import QtQuick.Layouts
import Kelvaro

// The contact change sheet's content: proving the account holder, the new mobile
// number or e-mail address and its one-time code. Closes with true once the new
// value is confirmed; typed passwords and codes are cleared when it closes.
ColumnLayout {
    id: root
    objectName: "contactSheet"
    property var sheet: null
    property string kind: "mobile"
    readonly property bool email: kind === "email"
    spacing: 12

    function clearSecrets() {
        if (passwordField.item)
            passwordField.item.text = ""
        flow.forget()
    }
    Component.onDestruction: clearSecrets()
    Connections {
        target: root.sheet
        function onClosed() { root.clearSecrets() }
    }

    ContactChange {
        id: flow
        kind: root.kind
        onNotice: (tone, message) => {
            if (tone === "success") Toast.success(root, message)
            else if (tone === "warning") Toast.warning(root, message)
            else Toast.error(root, message)
        }
        onFailed: error => Toast.error(root, error)
        onFinished: {
            root.clearSecrets()
            if (root.sheet)
                root.sheet.closeWith(true)
        }
        onStepChanged: if (step !== "reauth" && passwordField.item) passwordField.item.text = ""
    }

    Spinner {
        objectName: "contactLoading"
        visible: flow.step === "loading"
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 24
        width: 32
        height: 32
    }

    // --- proving the account holder ---
    AppText {
        objectName: "contactReauthLine"
        Layout.fillWidth: true
        visible: flow.step === "reauth"
        text: flow.passwordMode ? AccountScreenTexts.reauthByPassword : AccountScreenTexts.reauthByCode(flow.codeToEmail)
        textStyle: "bodyMedium"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Loader {
        id: passwordField
        Layout.fillWidth: true
        active: flow.step === "reauth" && flow.passwordMode
        visible: active
        sourceComponent: PersianTextField {
            objectName: "contactPassword"
            kind: FieldKind.Password
            label: AccountScreenTexts.password
            prefixIcon: "lock"
            autofocus: true
            textInputAction: "done"
            errorText: flow.error
            onSubmitted: flow.submitReauth(text)
        }
    }
    SecondaryButton {
        objectName: "contactSendReauthCode"
        Layout.fillWidth: true
        visible: flow.step === "reauth" && !flow.passwordMode && !flow.codeSent
        label: AccountScreenTexts.sendCode
        icon: "sms"
        enabled: !flow.busy
        onClicked: flow.requestReauthCode()
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: flow.step === "reauth" && !flow.passwordMode && flow.codeSent
        spacing: 8
        Loader {
            Layout.alignment: Qt.AlignHCenter
            active: parent.visible
            sourceComponent: OtpInput {
                objectName: "contactReauthCode"
                length: flow.codeLength
                hasError: flow.error !== ""
                onEdited: code => flow.code = code
            }
        }
        AppText {
            objectName: "contactReauthError"
            Layout.fillWidth: true
            visible: flow.error !== ""
            text: flow.error
            color: Theme.error
            textStyle: "bodySmall"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        TextButton {
            objectName: "contactResendReauthCode"
            Layout.alignment: Qt.AlignHCenter
            label: AccountScreenTexts.resendCode
            enabled: !flow.busy
            onClicked: flow.requestReauthCode()
        }
    }
    PrimaryButton {
        objectName: "contactReauthConfirm"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: flow.step === "reauth"
        label: AccountScreenTexts.confirm
        loading: flow.busy
        enabled: !flow.busy && (flow.passwordMode || flow.codeSent)
        onClicked: flow.submitReauth(passwordField.item ? passwordField.item.text : "")
    }

    // --- the new value ---
    PersianTextField {
        id: valueField
        objectName: "contactValue"
        Layout.fillWidth: true
        visible: flow.step === "value"
        kind: root.email ? FieldKind.Email : FieldKind.Mobile
        label: root.email ? AccountScreenTexts.newEmail : AccountScreenTexts.newMobile
        prefixIcon: root.email ? "alternate_email" : "phone"
        textInputAction: "done"
        errorText: flow.error
        onSubmitted: flow.submitValue(text)
        onVisibleChanged: if (visible) editor.forceActiveFocus()
    }
    PrimaryButton {
        objectName: "contactSendCode"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: flow.step === "value"
        label: AccountScreenTexts.sendCode
        loading: flow.busy
        enabled: !flow.busy
        onClicked: flow.submitValue(valueField.text)
    }

    // --- the code sent to the new value ---
    AppText {
        objectName: "contactVerifyLine"
        Layout.fillWidth: true
        visible: flow.step === "verify"
        text: AccountScreenTexts.enterCodeSentTo(flow.shownValue)
        textStyle: "bodyMedium"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Loader {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 2
        active: flow.step === "verify"
        visible: active
        sourceComponent: OtpInput {
            objectName: "contactCode"
            length: flow.codeLength
            hasError: flow.error !== ""
            onEdited: code => flow.code = code
            onCompleted: flow.submitCode()
        }
    }
    InlineDebugCode {}
    AppText {
        objectName: "contactVerifyError"
        Layout.fillWidth: true
        visible: flow.step === "verify" && flow.error !== ""
        text: flow.error
        color: Theme.error
        textStyle: "bodySmall"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        visible: flow.step === "verify"
        spacing: 8
        TextButton {
            objectName: "contactResend"
            label: AccountScreenTexts.resend
            enabled: !flow.busy
            onClicked: flow.resend()
        }
        TextButton {
            objectName: "contactEditValue"
            label: AccountScreenTexts.editValue
            enabled: !flow.busy
            onClicked: flow.editValue()
        }
    }
    PrimaryButton {
        objectName: "contactConfirm"
        Layout.fillWidth: true
        visible: flow.step === "verify"
        label: AccountScreenTexts.confirmAndSave
        loading: flow.busy
        enabled: !flow.busy
        onClicked: flow.submitCode()
    }

    // A test server's code (development builds only).
    component InlineDebugCode: AppText {
        objectName: "contactDebugCode"
        Layout.fillWidth: true
        visible: flow.debugCode !== "" && (flow.step === "verify" || flow.step === "reauth")
        text: AccountScreenTexts.testCode(flow.debugCode)
        textStyle: "labelMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
    }
}
