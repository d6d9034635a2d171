import QtQuick
import QtQuick.Layouts
import Kelvaro

// One invitation to a shop's team, as InvitationRules::invitationMap gives it: the shop,
// the role on an amber pill, the role's abilities and the end of its validity, white on
// the violet of invitations.
Rectangle {
    id: card
    objectName: "invitationCard"
    property var invitation: ({})
    // White at 70 % where the text is quiet; it reads at 4.5:1 on the darker violet.
    readonly property color quiet: Qt.rgba(1, 1, 1, 0.7)

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48
    radius: 24
    gradient: Gradient {
        orientation: Gradient.Horizontal
        // Violet from the bottom left (#7C3AED) to the top right (#4C1D95), as far as
        // a horizontal sweep goes on a right-to-left card.
        GradientStop { position: 0; color: "#6D28D9" }
        GradientStop { position: 1; color: "#4C1D95" }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "storefront"
            size: 36
            color: "white"
        }
        AppText {
            objectName: "invitationInvitedTo"
            Layout.fillWidth: true
            text: SecurityTexts.invitedTo
            textStyle: "bodySmall"
            color: card.quiet
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "invitationShop"
            Layout.fillWidth: true
            text: card.invitation.shopName || ""
            textStyle: "headlineSmall"
            weight: Font.ExtraBold
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: roleText.implicitWidth + 28
            implicitHeight: roleText.implicitHeight + 10
            radius: height / 2
            color: "#FBBF24"
            AppText {
                id: roleText
                objectName: "invitationRole"
                anchors.centerIn: parent
                text: card.invitation.role || ""
                textStyle: "labelLarge"
                weight: Font.Bold
                color: "#1E1B4B"
            }
        }
        ColumnLayout {
            objectName: "invitationAbilities"
            Layout.alignment: Qt.AlignHCenter
            visible: (card.invitation.abilities || []).length > 0
            spacing: 6
            Repeater {
                model: card.invitation.abilities || []
                delegate: RowLayout {
                    required property string modelData
                    spacing: 8
                    AppIcon { name: "check"; size: 16; color: "white" }
                    AppText {
                        objectName: "invitationAbility"
                        text: modelData
                        textStyle: "bodyMedium"
                        color: "white"
                    }
                }
            }
        }
        AppText {
            objectName: "invitationValidUntil"
            Layout.fillWidth: true
            visible: text !== ""
            text: card.invitation.validUntil || ""
            textStyle: "labelSmall"
            color: card.quiet
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
