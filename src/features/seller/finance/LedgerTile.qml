import QtQuick
import QtQuick.Layouts
import Kelvaro

// One ledger entry: its type and bucket chips with the signed amount at the end ("—"
// for a memo), the description, the release line (a clock until released, then an open
// lock), the time with the balance after it, and the held balance after it when any.
SoftCard {
    id: root
    objectName: "ledgerTile"
    // LedgerRules::row
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    padding: 14

    ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            BadgeChip {
                objectName: "ledgerType"
                small: true
                label: root.row.type || ""
                tone: BadgeTone.fromName(root.row.tone || "")
            }
            BadgeChip {
                objectName: "ledgerBucket"
                small: true
                label: root.row.bucket || ""
                visible: label !== ""
                tone: BadgeTone.fromName(root.row.bucketTone || "")
            }
            Item { Layout.fillWidth: true }
            AppText {
                objectName: "ledgerMemo"
                visible: root.row.memo === true
                text: "—"
                textStyle: "titleSmall"
                color: Theme.onSurfaceVariant
            }
            FinAmount {
                objectName: "ledgerAmount"
                visible: root.row.memo !== true
                amount: root.row.amountRials || 0
                sign: root.row.sign || ""
            }
        }

        AppText {
            objectName: "ledgerDescription"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.row.description || ""
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        RowLayout {
            Layout.fillWidth: true
            visible: (root.row.release || "") !== ""
            spacing: 6
            AppIcon {
                objectName: "ledgerReleaseIcon"
                name: root.row.released ? "lock_open" : "schedule"
                size: 16
                color: Theme.primary
            }
            AppText {
                objectName: "ledgerRelease"
                Layout.fillWidth: true
                text: root.row.release || ""
                textStyle: "bodySmall"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "ledgerTime"
                Layout.fillWidth: true
                text: "\u200F" + (root.row.time || "")
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "ledgerBalance"
                text: root.row.balance || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
        }

        AppText {
            objectName: "ledgerPending"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.row.pending || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignRight
        }
    }
}
