import QtQuick
import QtQuick.Layouts
import Kelvaro

// One parcel of the orders list: its number with the late and status chips, a muted
// line of facts, the items, the cash to collect at the door, and the shop's share
// with the running deadline. The whole card opens the order.
SoftCard {
    id: root
    objectName: "vendorOrderTile"
    // {number, title, late, statusLabel, statusColor, meta, itemsLine, codText,
    //  share, hasDeadline, deadline, deadlineLabel}
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal opened()
    interactive: true
    padding: 14
    onClicked: root.opened()

    ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "vendorOrderTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "vendorOrderLate"
                small: true
                visible: root.row.late === true
                label: VendorOrderTexts.late
                icon: "timer_off"
                tone: BadgeTone.Sale
            }
            BadgeChip {
                objectName: "vendorOrderStatus"
                small: true
                label: root.row.statusLabel || ""
                tone: BadgeTone.fromName(root.row.statusColor || "")
                visible: label !== ""
            }
        }
        AppText {
            objectName: "vendorOrderMeta"
            Layout.fillWidth: true
            text: root.row.meta || ""
            textStyle: "labelSmall"
            color: Theme.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "vendorOrderItems"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.row.itemsLine || ""
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        BadgeChip {
            objectName: "vendorOrderCod"
            visible: (root.row.codText || "") !== ""
            small: true
            icon: "payments"
            label: root.row.codText || ""
            tone: BadgeTone.Warning
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "vendorOrderShare"
                Layout.fillWidth: true
                text: VendorOrderTexts.yourSharePrefix + (root.row.share || "")
                textStyle: "bodyMedium"
                weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
            }
            DeadlineChip {
                objectName: "vendorOrderDeadline"
                visible: root.row.hasDeadline === true
                deadline: root.row.hasDeadline === true ? root.row.deadline : new Date(NaN)
                label: root.row.deadlineLabel || ""
            }
        }
    }
}
