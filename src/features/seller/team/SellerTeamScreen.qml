import QtQuick
import QtQuick.Layouts
import Kelvaro

// Who works in the shop ("/s/team"), read-only: who may change the team, a warning
// when the plan has no team management, the people (the owner first) with their
// role, status and last activity, and the roles with their abilities. Pull down (or
// F5) to load it again. A role that may manage the team (the owner, or the ability
// "team") gets the team management body in place of the list.
SellerPage {
    id: root
    objectName: "sellerTeamScreen"
    title: SellerTeamTexts.title
    subtitle: team.shopName

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    SellerTeamView {
        id: team
        objectName: "sellerTeamView"
    }

    Loader {
        objectName: "sellerTeamManage"
        anchors.fill: parent
        active: team.canManage
        sourceComponent: TeamManageBody {}
    }

    Spinner {
        objectName: "sellerTeamLoading"
        visible: team.loading && !team.canManage
        anchors.centerIn: parent
        width: 32
        height: 32
    }

    ScrollPage {
        id: page
        objectName: "sellerTeamPage"
        anchors.fill: parent
        visible: !team.loading && !team.canManage
        maxContentWidth: 760
        refreshable: true
        onRefresh: {
            refreshing = true
            const life = root.life
            team.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
        }

        ColumnLayout {
            spacing: 0

            ErrorView {
                objectName: "sellerTeamError"
                Layout.fillWidth: true
                Layout.topMargin: 60
                Layout.preferredHeight: implicitHeight
                visible: team.failed
                error: team.error
                retryCallback: () => team.retry()
            }

            ColumnLayout {
                objectName: "teamList"
                Layout.fillWidth: true
                visible: team.loaded
                spacing: 10

                NoteBox {
                    objectName: "teamManagersNote"
                    Layout.fillWidth: true
                    text: SellerTeamTexts.whoManages
                }
                NoteBox {
                    objectName: "teamPlanNote"
                    Layout.fillWidth: true
                    visible: !team.teamEnabled
                    tone: "#D97706"
                    icon: "lock"
                    text: SellerTeamTexts.planWithoutTeam
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    AppText {
                        text: SellerTeamTexts.members
                        textStyle: "titleMedium"
                        weight: 700
                    }
                    Item { Layout.fillWidth: true }
                    AppText {
                        objectName: "teamCounts"
                        text: team.counts
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                    }
                }

                Repeater {
                    model: team.members
                    delegate: TeamMemberTile {
                        required property var modelData
                        Layout.fillWidth: true
                        member: modelData
                    }
                }
                EmptyState {
                    objectName: "teamEmpty"
                    Layout.fillWidth: true
                    visible: team.members.length === 0
                    compact: true
                    icon: "group"
                    title: SellerTeamTexts.emptyTitle
                    message: SellerTeamTexts.emptyMessage
                }

                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    visible: team.roles.length > 0
                    text: SellerTeamTexts.rolesTitle
                    textStyle: "titleMedium"
                    weight: 700
                    horizontalAlignment: Text.AlignLeft
                }
                SoftCard {
                    objectName: "teamRolesCard"
                    Layout.fillWidth: true
                    visible: team.roles.length > 0
                    ColumnLayout {
                        spacing: 12
                        Repeater {
                            model: team.roles
                            delegate: KeyValueRow {
                                required property var modelData
                                objectName: "teamRoleRow"
                                Layout.fillWidth: true
                                label: modelData.label
                                value: modelData.value
                            }
                        }
                    }
                }
            }
        }
    }
}
