import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The shop's stock ("/s/inventory"): the search with the scan button, the low and
// out-of-stock chips, one chip a warehouse (when the shop has more than one) and
// "clear", then the stock rows page by page. A row opens its sheet; a scanned or typed
// code finds its row (or asks which warehouse's). The bar's store button leads to the
// warehouses. Every visit starts with an empty filter.
//
// Keys: Tab reaches the search, the scan button, the chips, the rows; Enter or Space
// runs them; Esc closes a sheet or the scanner (or leaves the page); F5 or Ctrl+R
// reloads the list.
SellerPage {
    id: root
    objectName: "inventoryScreen"
    title: inventory.texts.title

    InventoryState {
        id: inventory
        objectName: "inventoryState"
        view: root
    }

    actions: [
        SellerAppBarButton {
            objectName: "inventoryWarehouses"
            icon: "store"
            tooltip: inventory.texts.warehouses
            onClicked: Router.push("/s/warehouses")
        }
    ]

    function scan() {
        if (inventory.busy)
            return
        scanner.scan(inventory.texts.scannerTitle, inventory.texts.scannerHint)
    }

    ColumnLayout {
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 44 + 12 + 4
            SellerSearchField {
                id: search
                objectName: "inventorySearch"
                y: 12
                x: Math.max(16, (parent.width - width) / 2)
                width: Math.min(parent.width - 32, 900)
                hint: inventory.texts.searchHint
                clearCallback: inventory.query !== "" ? () => { search.text = ""; inventory.setQuery("") } : null
                onSubmitted: text => inventory.setQuery(text)
                trailing: [
                    Item {
                        implicitWidth: 44
                        implicitHeight: 44
                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: inventory.busy ? AppColors.alpha(Theme.primary, 0.12) : Theme.primary
                        }
                        IconButton {
                            objectName: "inventoryScan"
                            anchors.fill: parent
                            visible: !inventory.busy
                            enabled: !inventory.busy
                            icon: "qr_code_scanner"
                            color: Theme.onPrimary
                            tooltip: inventory.texts.scan
                            onClicked: root.scan()
                        }
                        Spinner {
                            objectName: "inventoryScanBusy"
                            anchors.centerIn: parent
                            width: 22
                            height: 22
                            visible: inventory.busy
                            running: inventory.lookingUp
                        }
                    }
                ]
            }
        }

        Flickable {
            id: chipsFlick
            objectName: "inventoryChips"
            Layout.fillWidth: true
            Layout.preferredHeight: chipsRow.implicitHeight + 20
            contentWidth: Math.max(chipsRow.implicitWidth + 32, width)
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipsRow
                x: Math.max(16, (chipsFlick.width - Math.min(chipsFlick.width - 32, 900)) / 2)
                y: 10
                spacing: 8
                AppChip {
                    objectName: "inventoryLowChip"
                    label: inventory.texts.lowChip
                    icon: "warning"
                    selected: inventory.low
                    Accessible.role: Accessible.CheckBox
                    onClicked: inventory.toggleLow()
                }
                AppChip {
                    objectName: "inventoryOutChip"
                    label: inventory.texts.outChip
                    icon: "remove_shopping_cart"
                    selected: inventory.out
                    Accessible.role: Accessible.CheckBox
                    onClicked: inventory.toggleOut()
                }
                Repeater {
                    model: inventory.warehouses
                    delegate: AppChip {
                        required property var modelData
                        objectName: "inventoryWarehouseChip"
                        label: modelData.name
                        icon: "warehouse"
                        selected: inventory.warehouseId === modelData.id
                        Accessible.role: Accessible.RadioButton
                        onClicked: inventory.chooseWarehouse(modelData.id)
                    }
                }
                TextButton {
                    objectName: "inventoryClear"
                    visible: !inventory.filterEmpty
                    anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    label: inventory.texts.clear
                    onClicked: {
                        search.text = ""
                        inventory.clear()
                    }
                }
            }
        }

        PagedListView {
            id: list
            objectName: "inventoryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: inventory.model
            emptyIcon: "warehouse"
            emptyTitle: inventory.emptyTitle
            readonly property real columnWidth: Math.min(width - 32, 900)
            leftPadding: Math.max(16, (width - columnWidth) / 2)
            rightPadding: leftPadding
            topPadding: 4
            bottomPadding: 32
            separatorHeight: 10
            delegate: StockTile {
                id: tile
                onTapped: inventory.open(tile.row.id)
            }
        }
    }

    BarcodeScanPopup {
        id: scanner
        onScanned: code => inventory.lookup(code)
    }
}
