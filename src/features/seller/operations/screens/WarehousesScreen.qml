import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's warehouses ("/s/warehouses"): the count under the title, then a card a
// warehouse (skeleton rows while the list loads, the error with a retry, or the
// invitation to add the first one); the floating button opens the form for a new
// warehouse. Pull to refresh (or F5 / Ctrl+R) loads the list again.
//
// Keys: Tab reaches each card with its switch and menu, then the floating button;
// Enter or Space runs them; Esc closes an open sheet (or leaves the page).
SellerPage {
    id: root
    objectName: "warehousesScreen"
    title: warehouses.texts.title
    subtitle: warehouses.subtitle

    WarehousesState {
        id: warehouses
        objectName: "warehousesState"
        view: root
    }

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "warehouseNew"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: warehouses.texts.newWarehouse
        onClicked: warehouses.create()
    }

    Item {
        SkeletonList {
            objectName: "warehousesSkeleton"
            anchors.fill: parent
            visible: warehouses.status === "loading"
            rowCount: 4
            thumbnailSize: 42
        }
        ErrorView {
            objectName: "warehousesError"
            anchors.fill: parent
            visible: warehouses.status === "error"
            error: warehouses.error
            retryCallback: () => warehouses.retry()
        }
        EmptyState {
            objectName: "warehousesEmpty"
            anchors.fill: parent
            visible: warehouses.status === "empty"
            icon: "warehouse"
            title: warehouses.texts.emptyTitle
            message: warehouses.texts.emptyMessage
            actionLabel: warehouses.texts.addWarehouse
            actionCallback: () => warehouses.create()
        }
        ScrollPage {
            objectName: "warehousesList"
            anchors.fill: parent
            visible: warehouses.status === "items"
            maxContentWidth: 900
            topPadding: 12
            // Room for the floating button under the last card.
            bottomPadding: 96
            refreshable: true
            refreshing: warehouses.refreshing
            onRefresh: warehouses.refresh()
            ColumnLayout {
                spacing: 10
                Repeater {
                    model: warehouses.items
                    delegate: WarehouseCard {
                        id: card
                        required property var modelData
                        Layout.fillWidth: true
                        warehouse: modelData
                        texts: warehouses.texts
                        busy: warehouses.busyIds.indexOf(card.row.id) >= 0
                        onEditRequested: warehouses.edit(card.row.id)
                        onActiveRequested: active => warehouses.setActive(card.row.id, active)
                        onMenuChosen: value => warehouses.choose(card.row.id, value)
                    }
                }
            }
        }
    }
}
