import QtQuick
import QtQuick.Layouts
import Kelvaro

// The password sheet's content: sets a first password or changes the current one.
// Closes with true once saved; the typed passwords are cleared when it closes.
ColumnLayout {
    id: root
    objectName: "passwordSheet"
    property var sheet: null
    property bool hasPassword: true
    spacing: 12

    function clear() {
        current.text = ""
        fresh.text = ""
        repeat.text = ""
    }
    function save() {
        const currentOk = current.visible ? current.validate() : true
        const freshOk = fresh.validate()
        const repeatOk = repeat.validate()
        if (!currentOk || !freshOk || !repeatOk)
            return
        change.submit(current.text, fresh.text, repeat.text).then(saved => {
            if (!saved)
                return
            Toast.success(root, AccountScreenTexts.passwordChanged)
            root.clear()
            if (root.sheet)
                root.sheet.closeWith(true)
        })
    }
    Component.onDestruction: clear()
    Connections {
        target: root.sheet
        function onClosed() { root.clear() }
    }

    PasswordChange {
        id: change
        hasPassword: root.hasPassword
        onFailed: error => Toast.error(root, error)
    }

    PersianTextField {
        id: current
        objectName: "passwordCurrent"
        Layout.fillWidth: true
        visible: root.hasPassword
        kind: FieldKind.Password
        label: AccountScreenTexts.currentPassword
        prefixIcon: "lock"
        autofocus: root.hasPassword
        validator: text => change.checkCurrent(text)
        errorText: change.fieldErrors["current_password"] || ""
    }
    PersianTextField {
        id: fresh
        objectName: "passwordNew"
        Layout.fillWidth: true
        kind: FieldKind.Password
        label: AccountScreenTexts.newPassword
        prefixIcon: "lock"
        autofocus: !root.hasPassword
        validator: text => change.checkNew(text)
        errorText: change.fieldErrors["password"] || ""
    }
    PersianTextField {
        id: repeat
        objectName: "passwordRepeat"
        Layout.fillWidth: true
        kind: FieldKind.Password
        label: AccountScreenTexts.repeatPassword
        prefixIcon: "lock"
        textInputAction: "done"
        validator: text => change.checkRepeat(text, fresh.text)
        errorText: change.fieldErrors["password_confirmation"] || ""
        onSubmitted: root.save()
    }
    PrimaryButton {
        objectName: "passwordSave"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: AccountScreenTexts.save
        loading: change.busy
        enabled: !change.busy
        onClicked: root.save()
    }
}
