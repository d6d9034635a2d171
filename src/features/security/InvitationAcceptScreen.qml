import QtQuick
import QtQuick.Layouts
import Kelvaro

// An invitation to a shop's team ("/s/invitation/:member/:token", also from links):
// the invitation card and under it the second step when the acceptance asked for
// one, a note for another signed-in account, or the form: send the SMS code, then the
// code, the resend (after its countdown), a guest's name and password when the server
// asks, and the acceptance. An invitation that no longer holds shows why and leads
// home.
//
// Keys: Tab walks the fields and buttons, Enter in the code or the last field accepts,
// Enter in an earlier field moves on, Enter or Space presses a button.
AppScaffold {
    id: root
    objectName: "invitationAcceptScreen"
    title: SecurityTexts.invitationTitle
    property string member
    property string token

    InvitationState {
        id: page
        objectName: "invitationState"
        view: root
        member: root.member
        token: root.token
    }

    readonly property var invitation: page.invitation
    readonly property var fields: page.fieldErrors
    // The name the owner gave, put into the name field once; what the user types stays.
    property string nameText: ""
    property bool nameFilled: false
    onInvitationChanged: {
        if (!nameFilled && invitation.name) {
            nameText = invitation.name
            nameFilled = true
        }
    }

    function acceptNow() {
        if (page.step === "send")
            page.sendCode()
        else if (page.step === "code" && !page.busy)
            page.accept(otp.text, root.nameText, passwordField.text, confirmField.text)
    }

    Item {
        anchors.fill: parent

        Spinner {
            objectName: "invitationLoading"
            anchors.centerIn: parent
            visible: page.phase === "loading"
        }

        ErrorView {
            objectName: "invitationError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 480)
            visible: page.phase === "error"
            error: page.error
            retryCallback: () => page.retry()
        }

        EmptyState {
            objectName: "invitationInvalid"
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 480)
            visible: page.phase === "invalid"
            icon: "link_off"
            title: SecurityTexts.invalidTitle
            message: root.invitation.invalidText || ""
            actionLabel: SecurityTexts.backHome
            actionCallback: () => page.goHome()
        }

        ScrollPage {
            objectName: "invitationPage"
            anchors.fill: parent
            visible: page.phase === "data"
            maxContentWidth: 560

            ColumnLayout {
                spacing: 18

                InvitationCard {
                    Layout.fillWidth: true
                    invitation: root.invitation
                }

                // The second step, when the acceptance asked for it.
                ColumnLayout {
                    objectName: "invitationMfa"
                    Layout.fillWidth: true
                    visible: page.step === "mfa"
                    spacing: 10
                    AppText {
                        objectName: "invitationMfaTitle"
                        Layout.fillWidth: true
                        text: SecurityTexts.mfaTitle
                        textStyle: "titleMedium"
                        weight: Font.Bold
                        horizontalAlignment: Text.AlignHCenter
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: SecurityTexts.mfaText
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: page.step === "mfa"
                        sourceComponent: LoginMfaStep { flow: page.secondFactor }
                    }
                }

                // Another account is signed in.
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: page.step === "otherAccount"
                    spacing: 12
                    NoteBox {
                        objectName: "invitationOtherAccount"
                        Layout.fillWidth: true
                        tone: "#D97706"
                        icon: "switch_account"
                        text: SecurityTexts.otherAccount
                    }
                    SecondaryButton {
                        objectName: "invitationSignOut"
                        Layout.fillWidth: true
                        buttonHeight: 48
                        icon: "logout"
                        label: SecurityTexts.signOut
                        enabled: !page.busy
                        onClicked: page.logout()
                    }
                }

                // Before a code was sent.
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: page.step === "send"
                    spacing: 12
                    AppText {
                        objectName: "invitationSendLine"
                        Layout.fillWidth: true
                        text: root.invitation.sendLine || ""
                        textStyle: "bodyMedium"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    PrimaryButton {
                        objectName: "invitationSendCode"
                        Layout.fillWidth: true
                        buttonHeight: 50
                        icon: "sms"
                        label: SecurityTexts.sendCode
                        loading: page.busy
                        enabled: !page.busy
                        onClicked: page.sendCode()
                    }
                }

                // After a code was sent.
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: page.step === "code"
                    spacing: 12
                    AppText {
                        objectName: "invitationCodeLine"
                        Layout.fillWidth: true
                        text: page.codeLine
                        textStyle: "bodyMedium"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    OtpInput {
                        id: otp
                        objectName: "invitationOtp"
                        Layout.alignment: Qt.AlignHCenter
                        length: page.codeLength
                        autofocus: page.step === "code"
                        enabled: !page.busy
                        hasError: !!root.fields.code
                        Keys.onReturnPressed: root.acceptNow()
                        Keys.onEnterPressed: root.acceptNow()
                    }
                    AppText {
                        objectName: "invitationCodeError"
                        Layout.fillWidth: true
                        visible: !!root.fields.code
                        text: root.fields.code || ""
                        size: 12
                        color: Theme.error
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 40
                        readonly property bool waiting: !isNaN(page.resendAt.getTime()) && !countdown.done
                        TextButton {
                            objectName: "invitationResend"
                            anchors.centerIn: parent
                            visible: !parent.waiting
                            enabled: !page.busy
                            icon: "refresh"
                            label: SecurityTexts.resend
                            onClicked: page.sendCode()
                        }
                        Row {
                            objectName: "invitationResendCountdown"
                            anchors.centerIn: parent
                            visible: parent.waiting
                            spacing: 4
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: SecurityTexts.resendIn
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                            }
                            CountdownText {
                                id: countdown
                                objectName: "invitationCountdown"
                                anchors.verticalCenter: parent.verticalCenter
                                deadline: isNaN(page.resendAt.getTime()) ? new Date(0) : page.resendAt
                                textStyle: "bodySmall"
                                weight: 700
                                color: Theme.primary
                            }
                        }
                    }
                    PersianTextField {
                        id: nameField
                        objectName: "invitationName"
                        Layout.fillWidth: true
                        visible: page.askName
                        label: SecurityTexts.fullName
                        prefixIcon: "person"
                        kind: FieldKind.Text
                        text: root.nameText
                        onEdited: value => root.nameText = value
                        errorText: root.fields.name || ""
                    }
                    PersianTextField {
                        id: passwordField
                        objectName: "invitationPassword"
                        Layout.fillWidth: true
                        visible: page.askPassword
                        label: SecurityTexts.password
                        kind: FieldKind.Password
                        errorText: root.fields.password || ""
                    }
                    PersianTextField {
                        id: confirmField
                        objectName: "invitationPasswordAgain"
                        Layout.fillWidth: true
                        visible: page.askPassword
                        label: SecurityTexts.passwordAgain
                        kind: FieldKind.Password
                        textInputAction: "done"
                        errorText: root.fields.password_confirmation || ""
                        onSubmitted: root.acceptNow()
                    }
                }

                NoteBox {
                    objectName: "invitationErrorNote"
                    Layout.fillWidth: true
                    visible: page.errorText !== "" && page.step !== "mfa"
                    tone: "#DC2626"
                    icon: "error_outline"
                    text: page.errorText
                }

                PrimaryButton {
                    objectName: "invitationAccept"
                    Layout.fillWidth: true
                    visible: page.step === "code"
                    buttonHeight: 52
                    icon: "app_registration"
                    label: SecurityTexts.accept
                    loading: page.busy
                    enabled: !page.busy
                    onClicked: root.acceptNow()
                }
            }
        }
    }
}
