import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The shop's ledger ("/s/transactions"): above the list, the withdrawable and held
// balances (when the server sends them; the first drawn in the warning look while the
// shop is in debt) and the filter's summary with its clear and filter buttons; below,
// the entries page by page. The download in the title bar saves the filtered list as
// CSV.
//
// Keys: Tab reaches the download, the filter buttons and the list; Enter or Space runs
// them; in the filter sheet Enter applies and Esc closes; F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "transactionsScreen"
    title: LedgerTexts.ledgerTitle
    subtitle: LedgerTexts.ledgerSubtitle

    TransactionsState {
        id: page
        objectName: "transactionsState"
        view: root
    }

    property bool filterOpen: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function openFilters() {
        if (filterOpen)
            return
        filterOpen = true
        const life = root.life
        Sheets.showAppSheet(root, filterSheet, {
            title: LedgerTexts.filterTitle,
            objectName: "ledgerFilterSheet",
            properties: { filter: page.filter, typeOptions: page.typeOptions, bucketOptions: page.bucketOptions }
        }).then(chosen => {
            if (!life.alive)
                return
            root.filterOpen = false
            if (chosen && typeof chosen === "object")
                page.applyFilter(chosen.types, chosen.bucket, chosen.from, chosen.to)
        }, () => {
            if (life.alive)
                root.filterOpen = false
        })
    }

    Component {
        id: filterSheet
        LedgerFilterSheetContent {}
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: page.refresh()
    }

    actions: [
        SellerAppBarButton {
            objectName: "ledgerCsv"
            icon: "download"
            tooltip: LedgerTexts.csvTooltip
            onClicked: page.exportCsv()
        }
    ]

    PagedListView {
        id: listView
        objectName: "ledgerList"
        anchors.fill: parent
        list: page.model
        emptyIcon: "receipt_long"
        emptyTitle: LedgerTexts.ledgerEmpty
        emptyMessage: page.filterEmpty ? "" : LedgerTexts.ledgerEmptyFiltered
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 32
        separatorHeight: 10
        // Until the reader scrolls, the list stays at its top while the balance cards
        // above the entries take their height.
        property bool readerMoved: false
        Connections {
            target: listView.flickable
            function onMovementStarted() { listView.readerMoved = true }
        }
        header: Component {
            ColumnLayout {
                spacing: 12
                onImplicitHeightChanged: {
                    if (!listView.readerMoved && listView.flickable)
                        Qt.callLater(() => { const f = listView.flickable; if (f) f.contentY = f.originY - f.topMargin })
                }
                RowLayout {
                    objectName: "ledgerBalanceCards"
                    Layout.fillWidth: true
                    visible: page.balance.shown === true
                    spacing: 10
                    StatCard {
                        objectName: "ledgerWithdrawable"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: LedgerTexts.withdrawable
                        value: page.balance.available || ""
                        icon: "account_balance_wallet"
                        warning: page.balance.inDebt === true
                    }
                    StatCard {
                        objectName: "ledgerPendingCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: LedgerTexts.pending
                        value: page.balance.pending || ""
                        icon: "hourglass_empty"
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppText {
                        objectName: "ledgerSummary"
                        Layout.fillWidth: true
                        text: page.summary
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    TextButton {
                        objectName: "ledgerClearFilter"
                        visible: !page.filterEmpty
                        label: LedgerTexts.clearFilter
                        onClicked: page.clearFilter()
                    }
                    SecondaryButton {
                        objectName: "ledgerFilterButton"
                        Layout.fillWidth: false
                        buttonHeight: 40
                        icon: "tune"
                        label: LedgerTexts.filter
                        onClicked: root.openFilters()
                    }
                }
            }
        }
        delegate: LedgerTile {}
    }

    // A member without access to the money pages: the lock in place of the list's error.
    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
        visible: lockedView.locked && listView.presentation === "error"
        FinErrorOrLocked {
            id: lockedView
            anchors.fill: parent
            error: page.model.error
        }
    }
}
