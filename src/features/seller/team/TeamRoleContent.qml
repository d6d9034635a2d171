import QtQuick
import QtQuick.Layouts
import Kelvaro

// The change-role sheet: the roles a member may be given, starting on the member's
// own; a note that a role without the API ability revokes the member's API tokens;
// "ذخیره" closes the sheet with the chosen key, or with nothing when it is still the
// member's own role.
ColumnLayout {
    id: root
    objectName: "teamRoleContent"
    property var sheet: null
    // [{key, label, abilities}]
    property var roles: []
    property string current: ""
    property string chosen: current
    spacing: 12

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { picker.focusEntry(Math.max(0, root.roles.findIndex(r => r.key === root.chosen))) }
    }

    RolePicker {
        id: picker
        Layout.fillWidth: true
        // Room for the focus ring of the first entry under the sheet's title.
        Layout.topMargin: 4
        roles: root.roles
        value: root.chosen
        onRoleChosen: key => root.chosen = key
    }
    NoteBox {
        objectName: "teamRoleNote"
        Layout.fillWidth: true
        text: TeamManageTexts.roleNote
        icon: "info_outline"
    }
    PrimaryButton {
        objectName: "teamRoleSave"
        Layout.fillWidth: true
        label: TeamManageTexts.save
        onClicked: {
            if (root.sheet)
                root.sheet.closeWith(root.chosen !== root.current ? root.chosen : undefined)
        }
    }
}
