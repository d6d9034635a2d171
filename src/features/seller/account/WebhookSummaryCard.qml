import QtQuick
import QtQuick.Layouts
import Kelvaro

// One webhook: the webhook icon (muted while inactive), its address left to right on
// one line, the state chip, a chip per event and the facts line (failures in a row,
// the last success and failure, when the server disabled it). Tappable (Enter and
// Space too) only when `tappable`.
SoftCard {
    id: root
    objectName: "webhookCard"
    // WebhookRules::card
    property var hook: ({})
    property bool tappable: false
    signal tapped()
    interactive: tappable
    padding: 14
    onClicked: if (tappable) root.tapped()

    ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                name: "webhook"
                size: 22
                color: root.hook.active ? Theme.primary : Theme.onSurfaceVariant
            }
            AppText {
                objectName: "webhookUrl"
                Layout.fillWidth: true
                text: root.hook.url || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "webhookStatus"
                small: true
                label: root.hook.status || ""
                tone: root.hook.tone !== undefined ? root.hook.tone : BadgeTone.Neutral
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: (root.hook.events || []).length > 0
            Repeater {
                model: root.hook.events || []
                delegate: BadgeChip {
                    required property var modelData
                    objectName: "webhookEvent"
                    small: true
                    tone: BadgeTone.Info
                    label: modelData
                }
            }
        }
        AppText {
            objectName: "webhookFacts"
            Layout.fillWidth: true
            visible: (root.hook.facts || "") !== ""
            text: "\u200F" + (root.hook.facts || "")
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
