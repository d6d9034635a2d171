import QtQuick
import QtQuick.Layouts
import Kelvaro

// The commission invoices ("/s/commission-invoices"): a note on when invoices are
// issued (with the tax percent when known), then one tile per finished month. Opening
// a tile fetches its invoice (issuing it when it was not yet) and shows it as a PDF;
// while one is fetched or shown, the other tiles do nothing.
//
// Keys: Tab moves between the months; Enter or Space opens one; Esc leaves the page;
// F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "commissionInvoicesScreen"
    title: CommissionTexts.invoicesTitle

    CommissionInvoicesState {
        id: page
        objectName: "commissionInvoicesState"
        view: root
    }

    readonly property var list: page.list
    readonly property bool locked: list.state === "error" && !!list.error
                                   && (list.error.code === "forbidden" || list.error.code === "ability_missing")

    SkeletonList {
        anchors.fill: parent
        visible: root.list.state === "loading"
        rowCount: 6
        padding: 20
        thumbnailSize: 44
    }

    ScrollPage {
        anchors.fill: parent
        visible: root.list.state !== "loading"
        topPadding: 12
        maxContentWidth: 900
        refreshable: true
        refreshing: false
        onRefresh: page.reload()

        ColumnLayout {
            spacing: 0
            Item {
                visible: root.list.state === "error"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
            }
            EmptyState {
                objectName: "invoicesLocked"
                Layout.fillWidth: true
                visible: root.locked
                icon: "lock"
                title: CommissionTexts.noAccess
                message: root.locked && root.list.error.message ? root.list.error.message : ""
            }
            ErrorView {
                objectName: "invoicesError"
                Layout.fillWidth: true
                visible: root.list.state === "error" && !root.locked
                error: root.list.error
                retryCallback: () => page.reload()
            }
            NoteBox {
                objectName: "invoicesNote"
                Layout.fillWidth: true
                visible: root.list.state === "data"
                text: root.list.note || ""
                icon: "info_outline"
            }
            EmptyState {
                objectName: "invoicesEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: root.list.state === "data" && (root.list.months || []).length === 0
                compact: true
                icon: "receipt_long"
                title: CommissionTexts.invoicesEmpty
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: root.list.state === "data"
                spacing: 10
                Repeater {
                    model: root.list.months || []
                    delegate: CommissionMonthTile {
                        required property var modelData
                        Layout.fillWidth: true
                        tile: modelData
                        busy: page.busyMonth !== "" && page.busyMonth === modelData.month
                        onOpened: page.open(modelData.month)
                    }
                }
            }
        }
    }
}
