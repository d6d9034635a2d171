import QtQuick
import QtQuick.Layouts
import Kelvaro

// One API token: the key icon (muted once the token no longer works), its name, the
// status chip, the beginning of its secret (never the whole), a chip per ability, the
// facts line and, when the server lets this user revoke it, "باطل کردن" at the end.
SoftCard {
    id: root
    objectName: "apiTokenCard"
    // ApiTokenRules::card
    property var token: ({})
    property bool working: false
    signal revokeAsked()
    padding: 14

    ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                name: "key"
                size: 22
                color: root.token.usable ? Theme.primary : Theme.onSurfaceVariant
            }
            AppText {
                objectName: "apiTokenName"
                Layout.fillWidth: true
                text: root.token.name || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "apiTokenStatus"
                small: true
                label: root.token.status || ""
                tone: root.token.tone !== undefined ? root.token.tone : BadgeTone.Neutral
            }
        }
        AppText {
            objectName: "apiTokenPrefix"
            Layout.fillWidth: true
            text: root.token.prefix || ""
            font.family: "monospace"
            textStyle: "bodyMedium"
            LayoutMirroring.enabled: false
            horizontalAlignment: Qt.application.layoutDirection === Qt.RightToLeft ? Text.AlignLeft : Text.AlignRight
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: (root.token.abilities || []).length > 0
            Repeater {
                model: root.token.abilities || []
                delegate: BadgeChip {
                    required property var modelData
                    objectName: "apiTokenAbility"
                    small: true
                    tone: BadgeTone.Info
                    label: modelData
                }
            }
        }
        AppText {
            objectName: "apiTokenFacts"
            Layout.fillWidth: true
            text: "\u200F" + (root.token.facts || "")
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        TextButton {
            objectName: "apiTokenRevoke"
            Layout.alignment: Qt.AlignRight
            visible: root.token.canRevoke === true
            enabled: !root.working
            icon: "block"
            label: ApiTokenTexts.revoke
            color: Theme.error
            onClicked: root.revokeAsked()
        }
    }
}
