import QtQuick
import QtQuick.Layouts
import Kelvaro

// One person of the team: the avatar (a violet star for the owner, else the first
// letter), the name with the status chip, the role chip, the mobile and the SMS mark,
// and the activity line.
SoftCard {
    id: root
    objectName: "teamMemberTile"
    // A row of SellerTeamView.members.
    property var member: ({})
    bordered: true

    RowLayout {
        spacing: 12

        Rectangle {
            objectName: "teamMemberAvatar"
            Layout.alignment: Qt.AlignTop
            width: 44
            height: 44
            radius: 12
            color: root.member.owner ? "transparent" : AppColors.alpha(Theme.primary, 0.1)
            PaintedRect {
                anchors.fill: parent
                visible: root.member.owner === true
                radius: 12
                gradientFrom: "#6D28D9"
                gradientTo: "#8B5CF6"
            }
            AppIcon {
                anchors.centerIn: parent
                visible: root.member.owner === true
                name: "star"
                size: 22
                color: "white"
            }
            AppText {
                objectName: "teamMemberInitial"
                anchors.centerIn: parent
                visible: root.member.owner !== true
                text: root.member.initial || ""
                textFormat: Text.PlainText
                textStyle: "titleMedium"
                weight: 700
                color: Theme.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "teamMemberName"
                    Layout.fillWidth: true
                    text: root.member.name || ""
                    textFormat: Text.PlainText
                    textStyle: "titleSmall"
                    weight: 700
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "teamMemberStatus"
                    small: true
                    label: root.member.status || ""
                    tone: root.member.tone !== undefined ? root.member.tone : BadgeTone.Neutral
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 8
                BadgeChip {
                    objectName: "teamMemberRole"
                    small: true
                    icon: "badge"
                    label: root.member.role || ""
                    tone: root.member.roleTone !== undefined ? root.member.roleTone : BadgeTone.Info
                }
                AppText {
                    objectName: "teamMemberMobile"
                    visible: text !== ""
                    text: root.member.mobile || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                }
                AppIcon {
                    objectName: "teamMemberSms"
                    visible: root.member.sms === true
                    name: "sms"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
            }

            AppText {
                objectName: "teamMemberActivity"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.member.activity || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
