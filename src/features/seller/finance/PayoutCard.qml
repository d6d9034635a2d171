import QtQuick
import QtQuick.Layouts
import Kelvaro

// One payout: the amount with its status chip at the end, the receipt number, the
// filing time (and whether it was automatic), the four steps it goes through (a
// rejected one shows only the first as done, then "رد شده"), the bank's tracking code
// and the marketplace's note when present, and the receipt and cancel buttons when the
// server allows them. The card's buttons do nothing while one of its actions runs.
SoftCard {
    id: root
    objectName: "payoutCard"
    // PayoutRules::row
    property var modelData: ({})
    property int index: -1
    property bool working: false
    readonly property var row: modelData || ({})
    signal receiptAsked()
    signal cancelAsked()
    padding: 14

    ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "payoutAmount"
                Layout.fillWidth: true
                text: root.row.amount || ""
                textStyle: "titleMedium"
                weight: 800
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "payoutStatus"
                small: true
                label: root.row.status || ""
                tone: BadgeTone.fromName(root.row.tone || "")
            }
        }

        AppText {
            objectName: "payoutMeta"
            Layout.fillWidth: true
            // (It may hold no Persian letter: the mark keeps the line right to left.)
            text: "\u200F" + (root.row.meta || "")
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        Flow {
            objectName: "payoutTimeline"
            Layout.fillWidth: true
            spacing: 4
            Repeater {
                model: root.row.steps || []
                delegate: Row {
                    id: step
                    required property var modelData
                    required property int index
                    spacing: 4
                    AppIcon {
                        visible: step.index > 0
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron_left"
                        size: 16
                        color: Theme.onSurfaceVariant
                    }
                    BadgeChip {
                        objectName: "payoutStep"
                        property bool done: step.modelData.done
                        small: true
                        label: step.modelData.label
                        tone: done ? BadgeTone.Success : BadgeTone.Neutral
                        icon: done ? "check" : ""
                        HoverTip {
                            text: step.modelData.tip
                            shown: stepHover.hovered && text !== ""
                        }
                        HoverHandler { id: stepHover }
                    }
                }
            }
            Row {
                visible: root.row.rejected === true
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_left"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                BadgeChip {
                    objectName: "payoutRejectedStep"
                    small: true
                    label: FinanceTexts.rejected
                    tone: BadgeTone.Sale
                    icon: "close"
                }
            }
        }

        KeyValueRow {
            objectName: "payoutTracking"
            Layout.fillWidth: true
            visible: (root.row.trackingCode || "") !== ""
            label: FinanceTexts.trackingCode
            value: root.row.trackingCode || ""
            leftToRight: true
        }

        NoteBox {
            objectName: "payoutNote"
            Layout.fillWidth: true
            visible: (root.row.note || "") !== ""
            text: root.row.note || ""
            tone: root.row.rejected ? "#DC2626" : "#2563EB"
            icon: root.row.rejected ? "info_outline" : "notes"
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.row.canReceipt === true || root.row.canCancel === true
            spacing: 10
            SecondaryButton {
                objectName: "payoutReceipt"
                Layout.fillWidth: true
                visible: root.row.canReceipt === true
                buttonHeight: 40
                icon: "receipt_long"
                label: FinanceTexts.receipt
                enabled: !root.working
                onClicked: root.receiptAsked()
            }
            SecondaryButton {
                objectName: "payoutCancel"
                Layout.fillWidth: true
                visible: root.row.canCancel === true
                buttonHeight: 40
                icon: "close"
                tint: Theme.error
                label: FinanceTexts.cancelRequest
                enabled: !root.working
                onClicked: root.cancelAsked()
            }
        }
    }
}
