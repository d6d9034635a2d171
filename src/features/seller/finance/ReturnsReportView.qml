import QtQuick
import QtQuick.Layouts
import Kelvaro

// The returns and cancellations report: four tiles (requests, refunded amount,
// cancelled lines, cancelled amount), then the requests by status and by reason and
// the returns and cancellations per product ("—" for an empty list).
ColumnLayout {
    id: root
    objectName: "returnsReportView"
    // ReportRules::returns
    property var returns: ({})
    spacing: 12

    component CountCard: SoftCard {
        id: countCard
        property string title
        property var entries: []
        property string namePrefix
        bordered: true
        ColumnLayout {
            spacing: 6
            FinCardTitle {
                title: countCard.title
            }
            AppText {
                objectName: countCard.namePrefix + "None"
                visible: countCard.entries.length === 0
                text: "—"
                color: Theme.onSurfaceVariant
            }
            Repeater {
                model: countCard.entries
                delegate: KeyValueRow {
                    required property var modelData
                    objectName: countCard.namePrefix + "Row"
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    bold: true
                }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        rowSpacing: 8
        columnSpacing: 8
        StatCard {
            objectName: "returnsRequests"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ReportTexts.requests
            value: root.returns.requests || ""
            icon: "assignment_return"
        }
        StatCard {
            objectName: "returnsRefunded"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ReportTexts.refunded
            value: root.returns.refunded || ""
            icon: "undo"
        }
        StatCard {
            objectName: "returnsCancelledLines"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ReportTexts.cancelledLines
            value: root.returns.cancelledLines || ""
            icon: "cancel"
        }
        StatCard {
            objectName: "returnsCancelledAmount"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ReportTexts.cancelledAmount
            value: root.returns.cancelledAmount || ""
            icon: "money_off"
        }
    }
    CountCard {
        objectName: "returnsByStatus"
        Layout.fillWidth: true
        title: ReportTexts.byStatus
        entries: root.returns.byStatus || []
        namePrefix: "returnsStatus"
    }
    CountCard {
        objectName: "returnsByReason"
        Layout.fillWidth: true
        title: ReportTexts.byReason
        entries: root.returns.byReason || []
        namePrefix: "returnsReason"
    }
    CountCard {
        objectName: "returnsProducts"
        Layout.fillWidth: true
        title: ReportTexts.products
        entries: root.returns.products || []
        namePrefix: "returnsProduct"
    }
}
