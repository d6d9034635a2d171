import QtQuick
import QtQuick.Layouts
import Kelvaro

// The commission report ("/s/commissions"): a clearable Jalali date range (open at
// first: every line), the range's totals and the last twelve months once the first
// page has arrived, then every sold line with the platform's share of it, page by page.
//
// Keys: Tab reaches the range's buttons; Enter or Space opens the day dialog; Esc
// leaves the page (or closes the dialog); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "commissionsScreen"
    title: CommissionTexts.commissionsTitle

    CommissionsState {
        id: page
        objectName: "commissionsState"
        view: root
    }

    PagedListView {
        id: listView
        objectName: "commissionsList"
        anchors.fill: parent
        list: page.model
        emptyIcon: "percent"
        emptyTitle: CommissionTexts.commissionsEmpty
        readonly property real columnWidth: Math.min(width - 40, 900)
        leftPadding: Math.max(20, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 32
        separatorHeight: 10
        // Until the reader scrolls, the list stays at its top while the summaries
        // above the lines take their height.
        property bool readerMoved: false
        Connections {
            target: listView.flickable
            function onMovementStarted() { listView.readerMoved = true }
        }
        header: Component {
            ColumnLayout {
                spacing: 0
                onImplicitHeightChanged: {
                    if (!listView.readerMoved && listView.flickable)
                        Qt.callLater(() => { const f = listView.flickable; f.contentY = f.originY - f.topMargin })
                }
                FinDateRangeBar {
                    objectName: "commissionsRange"
                    Layout.fillWidth: true
                    fromKey: page.fromKey
                    toKey: page.toKey
                    clearable: true
                    onRangeChanged: (from, to) => page.setRange(from, to)
                }
                CommissionTotalsCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    visible: Object.keys(page.totals).length > 0
                    totals: page.totals
                }
                CommissionMonthlyStrip {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    visible: page.monthly.length > 0
                    months: page.monthly
                }
                Item { Layout.preferredHeight: 8 }
            }
        }
        delegate: CommissionLineCard {}
    }
}
