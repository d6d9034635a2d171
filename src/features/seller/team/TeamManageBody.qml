import QtQuick
import QtQuick.Layouts
import Kelvaro

// The body of the team management page, shown by its own page and, for a role with
// the "team" ability, by the workspace's team page in place of its read-only list: the
// note when the plan has no team management, the heading with the count against the
// plan's maximum and "دعوت عضو", the owner's row, a row per member with its menu and
// text-message switch, or the note that nobody is invited yet. Pull down (or F5) to
// load the roles and the team again.
Item {
    id: root
    objectName: "teamManageBody"

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    TeamManageState {
        id: team
        objectName: "teamManageState"
        view: root
    }
    readonly property var page: team.page

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: scroll.refresh()
    }

    SkeletonList {
        objectName: "teamManageLoading"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.page.state === "loading"
        rowCount: 5
    }

    ScrollPage {
        id: scroll
        objectName: "teamManageScroll"
        anchors.fill: parent
        visible: root.page.state !== "loading"
        topPadding: 12
        maxContentWidth: 900
        refreshable: true
        onRefresh: {
            refreshing = true
            const life = root.life
            team.refresh().then(() => {}, () => {}).then(() => { if (life.alive) scroll.refreshing = false })
        }

        ColumnLayout {
            spacing: 12

            FinErrorOrLocked {
                objectName: "teamManageError"
                Layout.fillWidth: true
                Layout.topMargin: 60
                visible: root.page.state === "error"
                error: root.page.error || ({})
                retryCallback: () => team.retry()
            }
            NoteBox {
                objectName: "teamManagePlanNote"
                Layout.fillWidth: true
                visible: root.page.state === "data" && root.page.enabled === false
                tone: "#D97706"
                icon: "lock"
                text: TeamManageTexts.planWithoutTeam
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.page.state === "data"
                spacing: 12
                AppText {
                    objectName: "teamManageHeading"
                    Layout.fillWidth: true
                    text: root.page.heading || ""
                    textStyle: "titleMedium"
                    weight: Font.Bold
                    horizontalAlignment: Text.AlignLeft
                }
                PrimaryButton {
                    objectName: "teamInvite"
                    expand: false
                    buttonHeight: 44
                    icon: "person_add"
                    label: TeamManageTexts.inviteButton
                    enabled: root.page.canInvite === true && !team.inviting
                    onClicked: team.invite()
                }
            }
            MemberTile {
                objectName: "teamOwnerTile"
                Layout.fillWidth: true
                visible: root.page.state === "data" && !!root.page.owner
                member: root.page.owner || ({})
                showMenu: false
            }
            Repeater {
                model: root.page.state === "data" ? root.page.members : []
                delegate: MemberTile {
                    required property var modelData
                    Layout.fillWidth: true
                    member: modelData
                    busy: team.running.indexOf(modelData.id) >= 0
                    showSwitch: modelData.canSms === true
                    onActionChosen: key => team.act(modelData.id, key)
                    onSmsToggled: on => team.setSms(modelData.id, on)
                }
            }
            AppText {
                objectName: "teamManageEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 24
                visible: root.page.state === "data" && (root.page.members || []).length === 0
                text: TeamManageTexts.empty
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
