import QtQuick
import QtQuick.Layouts
import Kelvaro

// Entry of the one-time code, with the resend countdown.
ColumnLayout {
    id: step
    objectName: "loginOtpStep"
    readonly property var flow: LoginFlowController
    readonly property bool busy: flow.busy
    readonly property bool hasError: flow.error !== ""
    // The countdown's deadline: the code's resend time, or now when there is none.
    readonly property date deadline: isNaN(flow.resendAt.getTime()) ? new Date() : flow.resendAt
    property bool canResend: false
    // While a resend runs: the deadline held before it (its end must not end the new countdown).
    property var replacedDeadline: null
    spacing: 14

    function verify(code) {
        if (flow.busy || code.length !== flow.codeLength)
            return
        flow.submitCode(code)
    }
    function resend() {
        replacedDeadline = deadline.getTime()
        canResend = false
        otp.text = ""
        flow.requestResend()
    }

    Connections {
        target: step.flow
        function onStateChanged() {
            if (step.flow.busy)
                return
            // A failed verification empties the boxes for the next try.
            if (step.flow.error !== "" && step.flow.step === 1 && otp.text.length > 0)
                otp.text = ""
            if (step.replacedDeadline !== null) {
                const unchanged = step.deadline.getTime() === step.replacedDeadline
                step.replacedDeadline = null
                if (unchanged)
                    step.canResend = true
            }
        }
    }

    AppText {
        objectName: "otpInstruction"
        Layout.fillWidth: true
        text: LoginTexts.codeInstruction(step.flow.codeLength, step.flow.identifierIsEmail)
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: step.width
        Layout.topMargin: -6
        spacing: 4
        AppText {
            objectName: "otpIdentifier"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, step.width - editButton.width - 8)
            text: LoginRules.shownIdentifier(step.flow.identifier)
            textStyle: "titleMedium"
            weight: 700
            elide: Text.ElideRight
            maximumLineCount: 1
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
        }
        TextButton {
            id: editButton
            objectName: "editIdentifierButton"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !step.busy
            compact: true
            label: LoginTexts.editIdentifier
            onClicked: step.flow.goBack()
        }
    }
    LoginErrorBanner {
        Layout.fillWidth: true
        visible: step.hasError
        message: step.flow.error !== "" ? (step.flow.fieldError("code") || step.flow.error) : ""
    }
    LoginInfoBanner {
        Layout.fillWidth: true
        visible: step.flow.debugCode !== ""
        message: LoginTexts.testCode(step.flow.debugCode)
    }
    OtpInput {
        id: otp
        objectName: "otpInput"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 4
        length: step.flow.codeLength
        autofocus: true
        enabled: !step.busy
        hasError: step.hasError
        onCompleted: code => step.verify(code)
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 40
        TextButton {
            objectName: "resendButton"
            anchors.centerIn: parent
            visible: step.canResend
            enabled: !step.busy
            icon: "refresh"
            label: LoginTexts.resendCode
            onClicked: step.resend()
        }
        Row {
            objectName: "resendCountdown"
            anchors.centerIn: parent
            visible: !step.canResend
            spacing: 4
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: LoginTexts.resendCountdown("").split("  ")[0]
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            CountdownText {
                anchors.verticalCenter: parent.verticalCenter
                deadline: step.deadline
                textStyle: "bodySmall"
                weight: 700
                color: Theme.primary
                onFinished: if (step.replacedDeadline === null) step.canResend = true
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: LoginTexts.resendCountdown("").split("  ")[1]
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
        }
    }
    PrimaryButton {
        objectName: "verifyCodeButton"
        Layout.fillWidth: true
        buttonHeight: 54
        loading: step.busy
        icon: "check"
        label: step.flow.purpose === 2 ? LoginTexts.resetAndLoginButton : LoginTexts.verifyAndLoginButton
        onClicked: step.verify(otp.text)
    }
}
