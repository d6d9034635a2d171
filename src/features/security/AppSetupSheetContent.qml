import QtQuick
import QtQuick.Layouts
import Kelvaro

// The authenticator set-up, in a sheet: the two steps, the QR picture on white (the
// server's markup, or the provisioning link drawn when the markup is missing,
// unreadable or blank), the key in groups of four with its copy button, the button
// that hands the link to this device's authenticator application (when there is a
// link), then the six-digit code: its sixth digit confirms at once, as does Enter or
// the button. A wrong code shows the server's message under the boxes and empties
// them. The sheet closes with the recovery codes and the status once confirmed; Esc
// closes it without.
ColumnLayout {
    id: root
    objectName: "appSetupContent"
    property var sheet: null
    property var setup: ({})
    spacing: 14

    AppSetupFormState {
        id: form
        objectName: "appSetupForm"
        view: root
        setup: root.setup
        onFinished: result => {
            if (root.sheet)
                root.sheet.closeWith(result)
        }
        onCodeCleared: otp.text = ""
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            for (let i = 0; i < otp.children.length; ++i)
                if (otp.children[i].objectName === "otpField")
                    otp.children[i].forceActiveFocus(Qt.TabFocusReason)
        }
    }

    AppText {
        objectName: "appSetupSteps"
        Layout.fillWidth: true
        text: SecurityTexts.setupSteps
        textStyle: "bodySmall"
        lineHeight: 1.8
        wrapMode: Text.Wrap
    }

    Rectangle {
        objectName: "appSetupQrBox"
        Layout.alignment: Qt.AlignHCenter
        visible: (root.setup.qr || "") !== ""
        implicitWidth: 212
        implicitHeight: 212
        radius: 12
        color: "white"
        border.color: Theme.outline
        border.width: 1
        Image {
            objectName: "appSetupQr"
            anchors.centerIn: parent
            width: 196
            height: 196
            source: root.setup.qr || ""
            fillMode: Image.PreserveAspectFit
            smooth: false
            mipmap: false
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: keyRow.implicitHeight + 16
        radius: 12
        color: Theme.inputFill
        RowLayout {
            id: keyRow
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 6
            spacing: 8
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            TextEdit {
                objectName: "appSetupKey"
                Layout.fillWidth: true
                text: root.setup.grouped || ""
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignLeft
                color: Theme.onSurface
                selectionColor: Theme.primary
                selectedTextColor: "white"
                font.family: "monospace"
                font.pixelSize: 16
                font.letterSpacing: 1.2
            }
            IconButton {
                objectName: "appSetupCopyKey"
                icon: "content_copy"
                tooltip: SecurityTexts.copyKey
                onClicked: form.copyKey()
            }
        }
    }

    TextButton {
        objectName: "appSetupAddToApp"
        Layout.alignment: Qt.AlignHCenter
        visible: (root.setup.link || "") !== ""
        icon: "open_in_new"
        label: SecurityTexts.addToApp
        onClicked: form.addToApp()
    }

    OtpInput {
        id: otp
        objectName: "appSetupOtp"
        Layout.alignment: Qt.AlignHCenter
        length: 6
        autofocus: false
        hasError: form.error !== ""
        onCompleted: code => form.confirm(code)
        Keys.onReturnPressed: form.confirm(otp.text)
        Keys.onEnterPressed: form.confirm(otp.text)
    }

    AppText {
        objectName: "appSetupError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: form.error
        size: 12
        color: Theme.error
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    PrimaryButton {
        objectName: "appSetupConfirm"
        Layout.fillWidth: true
        buttonHeight: 50
        loading: form.busy
        enabled: !form.busy
        icon: "verified_user"
        label: SecurityTexts.confirmEnable
        onClicked: form.confirm(otp.text)
    }
}
