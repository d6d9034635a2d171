import QtQuick
import QtQuick.Layouts
import Kelvaro

// A report of rows (sales, views, stock): the totals card, the chart of the best
// sellers for the sales report, then one card per row with its place, name, code and
// the tab's columns (or the empty state when there are none).
ColumnLayout {
    id: root
    objectName: "rowsReportView"
    // ReportsView::report (its totals, rows and chart)
    property var report: ({})
    readonly property var totals: report.totals || []
    readonly property var rows: report.rows || []
    spacing: 12

    SoftCard {
        objectName: "reportTotals"
        Layout.fillWidth: true
        visible: root.totals.length > 0
        bordered: true
        ColumnLayout {
            spacing: 6
            FinCardTitle {
                title: ReportTexts.totals
                icon: "functions"
            }
            Repeater {
                model: root.totals
                delegate: KeyValueRow {
                    required property var modelData
                    objectName: "reportTotal_" + modelData.key
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    bold: modelData.bold
                }
            }
        }
    }
    SalesBarChart {
        Layout.fillWidth: true
        visible: !!root.report.chart
        chart: root.report.chart || ({})
    }
    EmptyState {
        objectName: "reportEmpty"
        Layout.fillWidth: true
        visible: root.rows.length === 0
        compact: true
        icon: "bar_chart"
        title: ReportTexts.empty
    }
    Repeater {
        model: root.rows
        delegate: SoftCard {
            id: card
            required property var modelData
            objectName: "reportRow"
            Layout.fillWidth: true
            bordered: true
            padding: 12
            ColumnLayout {
                spacing: 6
                AppText {
                    objectName: "reportRowName"
                    Layout.fillWidth: true
                    text: card.modelData.name
                    weight: Font.Bold
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "reportRowSku"
                    Layout.fillWidth: true
                    visible: card.modelData.sku !== ""
                    text: "\u2066" + card.modelData.sku + "\u2069"
                    textStyle: "bodySmall"
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 14
                    Repeater {
                        model: card.modelData.cells
                        delegate: Row {
                            required property var modelData
                            objectName: "reportCell_" + modelData.key
                            spacing: 0
                            bottomPadding: 2
                            AppText {
                                text: modelData.label
                                textStyle: "bodySmall"
                            }
                            AppText {
                                objectName: "reportCellValue"
                                text: modelData.value
                                textStyle: "bodySmall"
                                color: Theme.onSurface
                                weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }
}
