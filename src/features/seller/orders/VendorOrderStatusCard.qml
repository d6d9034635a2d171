import QtQuick
import QtQuick.Layouts
import Kelvaro

// The order page's status card: the status with the late and unpaid chips, the
// archive note, the running deadline, the order's times, the seller's note and
// whether the platform's warehouse ships it.
SoftCard {
    id: root
    objectName: "vendorOrderStatusCard"
    property var order: ({})
    padding: 16

    ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            BadgeChip {
                objectName: "vendorOrderDetailStatus"
                label: root.order.statusLabel || ""
                tone: BadgeTone.fromName(root.order.statusColor || "")
                visible: label !== ""
            }
            BadgeChip {
                objectName: "vendorOrderDetailLate"
                small: true
                visible: root.order.late === true
                label: VendorOrderTexts.lateChip
                tone: BadgeTone.Sale
            }
            Item {
                Layout.fillWidth: true
            }
            BadgeChip {
                objectName: "vendorOrderUnpaid"
                small: true
                visible: root.order.unpaid === true
                label: VendorOrderTexts.unpaid
                tone: BadgeTone.Neutral
            }
        }
        Rectangle {
            objectName: "vendorOrderArchived"
            Layout.fillWidth: true
            visible: root.order.archived === true
            implicitHeight: archivedRow.implicitHeight + 20
            radius: 12
            color: Theme.surfaceContainerHigh
            RowLayout {
                id: archivedRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                AppIcon {
                    name: "archive"
                    size: 18
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "vendorOrderArchivedText"
                    Layout.fillWidth: true
                    text: root.order.archivedText || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        DeadlineChip {
            objectName: "vendorOrderDetailDeadline"
            visible: root.order.hasDeadline === true
            large: true
            deadline: root.order.hasDeadline === true ? root.order.deadline : new Date(NaN)
            label: root.order.deadlineLabel || ""
        }
        Repeater {
            model: root.order.timeline || []
            delegate: KeyValueRow {
                required property var modelData
                objectName: "vendorOrderTimelineRow"
                Layout.fillWidth: true
                label: modelData.label
                value: modelData.value
            }
        }
        NoteBox {
            objectName: "vendorOrderNote"
            Layout.fillWidth: true
            visible: (root.order.note || "") !== ""
            text: root.order.note || ""
            icon: "sticky_note_2"
        }
        AppText {
            objectName: "vendorOrderPlatform"
            Layout.fillWidth: true
            visible: root.order.platformFulfils === true
            text: VendorOrderTexts.platformFulfils
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
