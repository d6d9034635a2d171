import QtQuick
import QtQuick.Layouts
import Kelvaro

// One delivery of an event: its name in bold with the status chip, the facts (the
// answer's HTTP code, the time taken, the attempts, when), the error on one line, and
// "ارسال دوباره" at the end when it may be queued again. Tapping it (Enter and Space
// too) opens its sheet.
SoftCard {
    id: root
    objectName: "deliveryTile"
    // WebhookRules::delivery, as the paged list hands it over.
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    property bool canRedeliver: false
    signal tapped()
    signal redeliverAsked()
    interactive: true
    padding: 14
    onClicked: root.tapped()

    RowLayout {
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "deliveryTitle"
                    Layout.fillWidth: true
                    text: root.row.title || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "deliveryStatus"
                    small: true
                    label: root.row.status || ""
                    tone: BadgeTone.fromName(root.row.tone || "")
                }
            }
            AppText {
                objectName: "deliveryFacts"
                Layout.fillWidth: true
                text: "\u200F" + (root.row.facts || "")
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "deliveryError"
                Layout.fillWidth: true
                visible: (root.row.error || "") !== ""
                text: root.row.error || ""
                textStyle: "bodySmall"
                color: AppColors.readable(Theme.error, Theme.surface)
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
        }
        IconButton {
            objectName: "deliveryRedeliver"
            visible: root.canRedeliver
            icon: "replay"
            tooltip: WebhookTexts.redeliver
            onClicked: root.redeliverAsked()
        }
    }
}
