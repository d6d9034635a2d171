import QtQuick
import QtQuick.Layouts
import Kelvaro

// The first step: sign-in by code or password, registration, and the start of a
// password reset. Purposes: 0 sign-in, 1 registration, 2 reset; modes: 0 code, 1 password.
ColumnLayout {
    id: step
    objectName: "loginIdentifierStep"
    readonly property var flow: LoginFlowController
    readonly property bool busy: flow.busy
    readonly property bool isLogin: flow.purpose === 0
    readonly property bool isRegister: flow.purpose === 1
    readonly property bool isReset: flow.purpose === 2
    readonly property bool passwordLogin: isLogin && flow.mode === 1
    spacing: 14

    function submit() {
        step.forceActiveFocus()
        let ok = identifierField.validate()
        if (nameField.visible) ok = nameField.validate() && ok
        if (passwordField.visible) ok = passwordField.validate() && ok
        if (newPasswordField.visible) ok = newPasswordField.validate() && ok
        if (confirmField.visible) ok = confirmField.validate() && ok
        if (!ok)
            return
        if (passwordLogin) {
            flow.submitPassword(identifierField.text, passwordField.text)
            return
        }
        flow.requestCode(identifierField.text,
                         isRegister ? nameField.text.trim() : "",
                         (isRegister || isReset) ? newPasswordField.text : "",
                         isRegister ? referralField.text : "")
    }

    Component.onCompleted: {
        identifierField.text = flow.identifier
        referralField.text = LoginRules.pendingReferral()
    }

    LoginModeToggle {
        Layout.fillWidth: true
        visible: step.isLogin && AppConfigController.config.passwordLogin
        mode: step.flow.mode
        enabled: !step.busy
        onChanged: mode => step.flow.chooseMode(mode)
    }
    LoginErrorBanner {
        Layout.fillWidth: true
        visible: step.flow.error !== "" && !step.flow.hasFieldErrors
        message: step.flow.error
    }
    PersianTextField {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        visible: step.isRegister
        enabled: !step.busy
        label: LoginTexts.nameLabel
        kind: FieldKind.Text
        prefixIcon: "person"
        validator: text => LoginRules.name(text)
        errorText: step.flow.error, step.flow.fieldError("name")
        onSubmitted: identifierField.forceActiveFocus()
    }
    PersianTextField {
        id: identifierField
        objectName: "identifierField"
        Layout.fillWidth: true
        enabled: !step.busy
        label: LoginTexts.identifierLabel
        hint: LoginTexts.identifierHint
        kind: FieldKind.Identifier
        prefixIcon: "alternate_email"
        autofocus: true
        validator: text => LoginRules.identifier(text)
        errorText: step.flow.error, step.flow.fieldError("identifier")
        textInputAction: step.isLogin && !step.passwordLogin ? "done" : "next"
        onSubmitted: {
            if (step.isLogin && !step.passwordLogin)
                step.submit()
            else if (passwordField.visible)
                passwordField.forceActiveFocus()
            else if (newPasswordField.visible)
                newPasswordField.forceActiveFocus()
        }
    }
    PersianTextField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        visible: step.passwordLogin
        enabled: !step.busy
        label: LoginTexts.passwordLabel
        kind: FieldKind.Password
        prefixIcon: "lock"
        validator: text => LoginRules.password(text, 1)
        errorText: step.flow.error, step.flow.fieldError("password")
        textInputAction: "done"
        onSubmitted: step.submit()
    }
    TextButton {
        objectName: "forgotPasswordButton"
        visible: step.passwordLogin
        enabled: !step.busy
        Layout.alignment: Qt.AlignLeading
        Layout.topMargin: -8
        compact: true
        label: LoginTexts.forgotPassword
        onClicked: step.flow.choosePurpose(2)
    }
    PersianTextField {
        id: newPasswordField
        objectName: "newPasswordField"
        Layout.fillWidth: true
        visible: step.isRegister || step.isReset
        enabled: !step.busy
        label: step.isReset ? LoginTexts.newPasswordLabel : LoginTexts.optionalPasswordLabel
        kind: FieldKind.Password
        prefixIcon: "lock"
        validator: text => (step.isRegister && text === "") ? "" : LoginRules.password(text, 8)
        errorText: step.flow.error, step.flow.fieldError("password")
        onSubmitted: confirmField.forceActiveFocus()
    }
    PersianTextField {
        id: confirmField
        objectName: "confirmPasswordField"
        Layout.fillWidth: true
        visible: step.isRegister || step.isReset
        enabled: !step.busy
        label: LoginTexts.confirmPasswordLabel
        kind: FieldKind.Password
        prefixIcon: "lock"
        validator: text => (step.isRegister && newPasswordField.text === "") ? ""
                                                                           : LoginRules.confirmPassword(text, newPasswordField.text)
        textInputAction: "done"
        onSubmitted: step.isRegister ? referralField.forceActiveFocus() : step.submit()
    }
    PersianTextField {
        id: referralField
        objectName: "referralField"
        Layout.fillWidth: true
        visible: step.isRegister
        enabled: !step.busy
        label: LoginTexts.referralLabel
        kind: FieldKind.Text
        prefixIcon: "card_giftcard"
        errorText: step.flow.error, step.flow.fieldError("ref")
        textInputAction: "done"
        onSubmitted: step.submit()
    }
    PrimaryButton {
        objectName: "loginSubmitButton"
        Layout.fillWidth: true
        Layout.topMargin: 4
        buttonHeight: 54
        loading: step.busy
        label: step.passwordLogin ? LoginTexts.loginButton
             : step.isRegister ? LoginTexts.registerButton
             : step.isReset ? LoginTexts.resetButton
             : LoginTexts.sendLoginCodeButton
        icon: step.passwordLogin ? "login" : "sms"
        onClicked: step.submit()
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 2
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: step.isLogin ? LoginTexts.noAccountQuestion : LoginTexts.haveAccountQuestion
            textStyle: "bodyMedium"
            color: Theme.onSurfaceVariant
        }
        TextButton {
            objectName: "switchPurposeButton"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !step.busy
            compact: true
            label: step.isLogin ? LoginTexts.registerLink : LoginTexts.loginLink
            onClicked: step.flow.choosePurpose(step.isLogin ? 1 : 0)
        }
    }
}
