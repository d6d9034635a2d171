import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's reports ("/s/reports"): the tabs sales, views, returns and stock under
// the title; the three dated tabs share one range of Jalali days (the last 30 days at
// first, with the 7, 30 and 90 day chips), the stock tab has a note instead. The
// download in the title bar saves the visible tab's report as CSV.
//
// Keys: Tab reaches the download, the tabs (Left and Right move between them, Enter or
// Space chooses one), the range's chips and buttons and the chart (the arrows move its
// tooltip along the bars); the page scrolls with the wheel and the arrow keys; F5 or
// Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "reportsScreen"
    title: ReportTexts.title

    ReportsState {
        id: page
        objectName: "reportsState"
        view: root
    }

    readonly property var report: page.report
    readonly property bool stock: page.tab === "stock"

    actions: [
        SellerAppBarButton {
            objectName: "reportCsv"
            icon: "download"
            tooltip: LedgerTexts.csvTooltip
            onClicked: page.exportCsv()
        }
    ]

    bottomView: Rectangle {
        objectName: "reportTabArea"
        color: Theme.surface
        implicitHeight: tabBar.implicitHeight
        StatusTabBar {
            id: tabBar
            objectName: "reportTabBar"
            anchors.fill: parent
            tabs: page.tabs
            current: page.current
            namePrefix: "report"
            onActivated: index => page.setTab(index)
        }
    }

    ScrollPage {
        id: scroller
        anchors.fill: parent
        leftPadding: 20
        rightPadding: 20
        topPadding: 12
        bottomPadding: 32
        maxContentWidth: 900
        refreshable: true
        refreshing: page.refreshing
        onRefresh: page.reload()

        ColumnLayout {
            spacing: 12
            NoteBox {
                objectName: "reportStockNote"
                Layout.fillWidth: true
                visible: root.stock
                icon: "info_outline"
                text: ReportTexts.stockNote
            }
            FinDateRangeBar {
                objectName: "reportRange"
                Layout.fillWidth: true
                visible: !root.stock
                fromKey: page.fromKey
                toKey: page.toKey
                presets: [7, 30, 90]
                clearable: false
                onRangeChanged: (from, to) => page.setRange(from, to)
            }
            ColumnLayout {
                objectName: "reportLoading"
                Layout.fillWidth: true
                visible: root.report.state === "loading"
                spacing: 12
                ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 200 }
                ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 120 }
            }
            FinErrorOrLocked {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.report.state === "error"
                error: root.report.error || ({})
                retryCallback: () => page.reload()
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.report.state === "data"
                spacing: 10
                AppText {
                    objectName: "reportRangeLine"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.report.rangeLine || ""
                    textStyle: "bodySmall"
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                RowsReportView {
                    Layout.fillWidth: true
                    visible: page.tab !== "returns"
                    report: root.report.state === "data" && page.tab !== "returns" ? root.report : ({})
                }
                ReturnsReportView {
                    Layout.fillWidth: true
                    visible: page.tab === "returns"
                    returns: root.report.returns || ({})
                }
            }
        }
    }
}
