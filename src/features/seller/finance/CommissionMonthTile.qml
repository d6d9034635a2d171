import QtQuick
import QtQuick.Layouts
import Kelvaro

// One finished month: the invoice icon (a spinner while its invoice is fetched or
// shown), the month, its invoice's number and day (or that it is not issued yet) and
// its amounts, and at the end the issued chip with the invoice's total.
SoftCard {
    id: root
    objectName: "commissionMonthTile"
    // CommissionInvoiceRules::tile
    property var tile: ({})
    property bool busy: false
    signal opened()
    padding: 14
    interactive: !busy
    onClicked: root.opened()
    Accessible.name: (tile.label || "") + " " + (tile.badge || "")

    RowLayout {
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignTop
            radius: 12
            color: AppColors.alpha(Theme.primary, 0.1)
            Spinner {
                objectName: "commissionMonthBusy"
                anchors.centerIn: parent
                width: 22
                height: 22
                visible: root.busy
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !root.busy
                name: "receipt_long"
                size: 22
                color: Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                objectName: "commissionMonthName"
                Layout.fillWidth: true
                text: root.tile.label || ""
                textStyle: "titleSmall"
                weight: 700
            }
            AppText {
                objectName: "commissionMonthSub"
                Layout.fillWidth: true
                text: "\u200F" + (root.tile.sub || "")
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "commissionMonthAmounts"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.tile.amounts || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 6
            BadgeChip {
                objectName: "commissionMonthBadge"
                Layout.alignment: Qt.AlignLeft
                small: true
                label: root.tile.badge || ""
                tone: root.tile.issued ? BadgeTone.Success : BadgeTone.Neutral
            }
            AppText {
                objectName: "commissionMonthTotal"
                Layout.alignment: Qt.AlignLeft
                visible: text !== ""
                text: root.tile.total || ""
                textStyle: "titleSmall"
                weight: 800
            }
        }
    }
}
