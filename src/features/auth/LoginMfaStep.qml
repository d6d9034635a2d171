import QtQuick
import QtQuick.Layouts
import Kelvaro

// The second factor: authenticator application, SMS or recovery code. One view over a
// SecondFactorForm, the sign-in's own by default; the invitation page gives its own.
// Typing the last box of a code sends it; Enter in the recovery field sends it. A
// refused code, like a new method, empties the entry and gives it the keys, as showing
// the step does.
ColumnLayout {
    id: step
    objectName: "loginMfaStep"
    property var flow: LoginFlowController.secondFactor
    readonly property bool busy: flow.busy
    readonly property bool hasError: flow.error !== ""
    readonly property string method: flow.method
    readonly property bool smsWaiting: method === "sms" && !flow.smsSent
    readonly property bool recovery: method === "recovery"
    readonly property string code: recovery ? recoveryField.text : otp.text
    spacing: 14
    // The step can be made before it shows (the invitation page loads it with the step
    // that shows it): the entry takes the keys when it does.
    onVisibleChanged: if (visible) focusCode()

    // The code input hands its complete code over: read from the field while its
    // change is still being announced, `code` may not have followed yet.
    function verify(given) {
        const value = (given !== undefined ? given : step.code).trim()
        if (flow.busy || value === "")
            return
        flow.submit(value)
    }
    function clearCode() {
        otp.text = ""
        recoveryField.text = ""
    }
    // The keys to the entry on show (the code boxes are off while a code is checked).
    function focusCode() {
        if (!step.visible)
            return
        if (step.recovery)
            recoveryField.forceActiveFocus()
        else if (otp.visible)
            otp.clearAndFocus()
    }
    function methodIcon(m) {
        return m === "app" ? "phonelink_lock" : m === "sms" ? "sms" : m === "recovery" ? "key" : "shield"
    }

    Connections {
        target: step.flow
        function onCodeCleared() {
            step.clearCode()
            step.focusCode()
        }
    }

    Flow {
        objectName: "mfaMethodChips"
        Layout.fillWidth: true
        visible: step.flow.methods.length > 1
        spacing: 8
        // Centred: the free space split on both sides.
        leftPadding: Math.max(0, (width - chipsWidth) / 2)
        rightPadding: leftPadding
        readonly property real chipsWidth: {
            let w = 0
            for (let i = 0; i < chipRepeater.count; ++i)
                w += chipRepeater.itemAt(i) ? chipRepeater.itemAt(i).implicitWidth + (i > 0 ? 8 : 0) : 0
            return Math.min(w, width)
        }
        Repeater {
            id: chipRepeater
            model: step.flow.methods
            delegate: AppChip {
                required property string modelData
                objectName: "mfaChip:" + modelData
                label: LoginTexts.mfaMethodLabel(modelData)
                icon: step.methodIcon(modelData)
                selected: step.method === modelData
                enabled: !step.busy
                onClicked: step.flow.chooseMethod(modelData)
            }
        }
    }
    AppText {
        objectName: "mfaInstruction"
        Layout.fillWidth: true
        text: step.method === "app" ? LoginTexts.mfaInstructionApp
            : step.method === "sms" ? (step.flow.smsSent ? LoginTexts.mfaInstructionSmsSent : LoginTexts.mfaInstructionSmsNotSent)
            : LoginTexts.mfaInstructionRecovery
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    LoginErrorBanner {
        Layout.fillWidth: true
        visible: step.hasError
        message: step.flow.error
    }
    SecondaryButton {
        objectName: "sendMfaSmsButton"
        Layout.fillWidth: true
        visible: step.smsWaiting
        enabled: !step.busy
        buttonHeight: 54
        icon: "send"
        label: LoginTexts.sendSms
        onClicked: step.flow.requestSms()
    }
    PersianTextField {
        id: recoveryField
        objectName: "recoveryCodeField"
        Layout.fillWidth: true
        visible: step.recovery
        enabled: !step.busy
        label: LoginTexts.recoveryCodeLabel
        // Digits made ASCII; the letters and hyphens of a recovery code kept.
        kind: FieldKind.Identifier
        prefixIcon: "key"
        autofocus: step.recovery
        textInputAction: "done"
        onSubmitted: step.verify()
    }
    OtpInput {
        id: otp
        objectName: "mfaOtpInput"
        Layout.alignment: Qt.AlignHCenter
        visible: !step.smsWaiting && !step.recovery
        length: step.flow.codeLength
        autofocus: visible
        enabled: !step.busy
        hasError: step.hasError
        onCompleted: code => step.verify(code)
    }
    TextButton {
        objectName: "resendMfaSmsButton"
        Layout.alignment: Qt.AlignHCenter
        visible: step.method === "sms" && step.flow.smsSent
        enabled: !step.busy
        icon: "refresh"
        label: LoginTexts.resendSms
        onClicked: step.flow.requestSms()
    }
    PrimaryButton {
        objectName: "verifyMfaButton"
        Layout.fillWidth: true
        buttonHeight: 54
        loading: step.busy
        visible: !step.smsWaiting
        icon: "verified_user"
        label: LoginTexts.confirmButton
        onClicked: step.verify()
    }
}
