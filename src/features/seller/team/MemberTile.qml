import QtQuick
import QtQuick.Layouts
import Kelvaro

// One person of the staff on the team management page: the initial in a circle, the
// name (or "بدون نام") with the mobile under it, the role chip (amber for an owner) and
// the status chip (not for an owner), at the end the options button (or a spinner
// while the member's action runs), the invitation's line, the last activity and the
// text-message switch. The row holds no state: the switch shows the server's value.
//
// Keys: Tab reaches the switch and the options button; Enter or Space opens the menu
// or flips the switch; the context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "memberTile"
    // TeamManageRules::row
    property var member: ({})
    property bool busy: false
    // Without it there is no menu (the owner's row).
    property bool showMenu: true
    // Without it there is no switch.
    property bool showSwitch: false
    readonly property var menu: showMenu ? (member.menu || []) : []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    // The key of the chosen menu item.
    signal actionChosen(string key)
    signal smsToggled(bool on)

    function openMenu() {
        if (root.busy || root.menu.length === 0)
            return
        const life = root.life
        Sheets.showOptionsSheet(root, root.menu, root.member.name || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null)
                return
            root.actionChosen(choice)
        })
    }

    bordered: true
    padding: 14
    Accessible.name: root.member.name || ""
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            root.openMenu()
        }
    }

    ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            AvatarImage {
                objectName: "memberAvatar"
                Layout.alignment: Qt.AlignTop
                size: 44
                initials: root.member.initial || "?"
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "memberName"
                    Layout.fillWidth: true
                    text: root.member.name || ""
                    textFormat: Text.PlainText
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "memberMobile"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.member.mobile || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 6
                    BadgeChip {
                        objectName: "memberRole"
                        small: true
                        label: root.member.role || ""
                        tone: root.member.roleTone !== undefined ? root.member.roleTone : BadgeTone.Brand
                    }
                    BadgeChip {
                        objectName: "memberStatus"
                        visible: root.member.owner !== true
                        small: true
                        label: root.member.status || ""
                        tone: root.member.statusTone !== undefined ? root.member.statusTone : BadgeTone.Neutral
                    }
                }
            }

            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 40
                implicitHeight: 40
                visible: root.busy || root.menu.length > 0
                Spinner {
                    objectName: "memberBusy"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: root.busy
                }
                IconButton {
                    objectName: "memberMenu"
                    anchors.centerIn: parent
                    visible: !root.busy && root.menu.length > 0
                    icon: "more_vert"
                    tooltip: TeamManageTexts.options
                    color: Theme.onSurfaceVariant
                    onClicked: root.openMenu()
                }
            }
        }

        AppText {
            objectName: "memberInvitation"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.member.invitationLine || ""
            textStyle: "bodySmall"
            color: root.member.statusTone === BadgeTone.Sale ? Theme.error : Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "memberLastSeen"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.member.lastSeenLine || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.showSwitch
            spacing: 8
            AppText {
                Layout.fillWidth: true
                text: TeamManageTexts.smsSwitch
                textStyle: "bodyMedium"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppSwitch {
                id: smsSwitch
                objectName: "memberSms"
                enabled: !root.busy
                checked: root.member.notifySms === true
                Accessible.name: TeamManageTexts.smsSwitch
                // The switch shows the server's value: a flip asks for the other one and
                // puts the shown value back until the reload brings it.
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => root.member.notifySms === true)
                    root.smsToggled(wanted)
                }
                Keys.onReturnPressed: root.smsToggled(!checked)
                Keys.onEnterPressed: root.smsToggled(!checked)
            }
        }
    }
}
