import QtQuick
import QtQuick.Layouts
import Kelvaro

// One sold line: its name (and variant) with the settled chip (green when settled,
// amber otherwise, whatever its text), the order number, quantity and day, then the
// sale, the rate, the commission and the seller's share, and what a return took back
// from that share when anything was.
SoftCard {
    id: root
    objectName: "commissionLineCard"
    // CommissionRules::row
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    padding: 14

    ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "commissionLineTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            BadgeChip {
                objectName: "commissionSettled"
                Layout.alignment: Qt.AlignTop
                small: true
                label: root.row.badge || ""
                tone: root.row.settled ? BadgeTone.Success : BadgeTone.Warning
            }
        }
        AppText {
            objectName: "commissionLineMeta"
            Layout.fillWidth: true
            text: "\u200F" + (root.row.meta || "")
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.outline
        }
        KeyValueRow {
            objectName: "commissionSale"
            Layout.fillWidth: true
            label: CommissionTexts.saleAmount
            value: root.row.total || ""
        }
        KeyValueRow {
            objectName: "commissionRate"
            Layout.fillWidth: true
            label: CommissionTexts.commissionRate
            value: root.row.rate || ""
        }
        KeyValueRow {
            objectName: "commissionAmount"
            Layout.fillWidth: true
            label: CommissionTexts.commission
            value: root.row.commission || ""
        }
        KeyValueRow {
            objectName: "commissionShare"
            Layout.fillWidth: true
            label: CommissionTexts.sellerShare
            value: root.row.seller || ""
            bold: true
        }
        KeyValueRow {
            objectName: "commissionReversed"
            Layout.fillWidth: true
            visible: (root.row.reversed || "") !== ""
            label: CommissionTexts.reversedShare
            value: root.row.reversed || ""
            valueColor: Theme.error
        }
    }
}
