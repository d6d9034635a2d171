import QtQuick
import QtQuick.Layouts
import Kelvaro

// The invite form, in a sheet: the mobile, the optional name, the role (none chosen at
// first), the help text, the refusal in a red note and "ارسال دعوت". The server's
// messages stand under their fields; the sheet closes with the invited member.
// Enter in a field moves on; Enter in the name sends.
ColumnLayout {
    id: root
    objectName: "teamInviteContent"
    property var sheet: null
    // [{key, label, abilities}]
    property var roles: []
    spacing: 12

    function send() {
        if (form.busy)
            return
        if (!mobileField.validate())
            return
        form.submit()
    }

    TeamInviteFormState {
        id: form
        objectName: "teamInviteForm"
        roles: root.roles
        onFinished: member => {
            if (root.sheet)
                root.sheet.closeWith(member)
        }
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { mobileField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }

    PersianTextField {
        id: mobileField
        objectName: "teamInviteMobile"
        Layout.fillWidth: true
        kind: FieldKind.Mobile
        label: TeamManageTexts.mobileLabel
        prefixIcon: "phone"
        enabled: !form.busy
        validator: text => form.checkMobile(text)
        errorText: form.fieldErrors.mobile || ""
        onEdited: text => form.mobile = text
    }
    PersianTextField {
        id: nameField
        objectName: "teamInviteName"
        Layout.fillWidth: true
        label: TeamManageTexts.nameLabel
        prefixIcon: "person"
        enabled: !form.busy
        errorText: form.fieldErrors.name || ""
        onEdited: text => form.name = text
        onSubmitted: root.send()
    }
    AppText {
        Layout.fillWidth: true
        text: TeamManageTexts.roleHeading
        textStyle: "titleSmall"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
    }
    RolePicker {
        objectName: "teamInviteRoles"
        Layout.fillWidth: true
        roles: root.roles
        value: form.role
        interactive: !form.busy
        onRoleChosen: key => form.role = key
    }
    AppText {
        objectName: "teamInviteRoleError"
        Layout.fillWidth: true
        visible: text !== ""
        text: form.fieldErrors.role || ""
        textStyle: "bodySmall"
        color: Theme.error
        horizontalAlignment: Text.AlignLeft
    }
    AppText {
        objectName: "teamInviteHelp"
        Layout.fillWidth: true
        text: TeamManageTexts.inviteHelp
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    NoteBox {
        objectName: "teamInviteError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: form.error
        tone: "#DC2626"
        icon: "error_outline"
    }
    PrimaryButton {
        objectName: "teamInviteSubmit"
        Layout.fillWidth: true
        icon: "send"
        label: TeamManageTexts.sendInvite
        loading: form.busy
        enabled: !form.busy
        onClicked: root.send()
    }
}
