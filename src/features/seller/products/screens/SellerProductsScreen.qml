import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The products tab ("/s/products"): the search with the filter button and the tools
// menu (or, while rows are selected, the selection bar with the bulk changes), the
// plan usage bar, the six status tabs with their counts and under the chosen tab its
// paged list; the "new product" button floats at the bottom. The filter and the
// selection are kept while the seller is elsewhere; a tab's list lives from its first
// showing with the screen.
//
// Keys: Esc empties the selection (a sheet takes its own Esc first); on a focused
// row Enter opens it, Space and Ctrl+click select it, the menu key opens its menu.
FocusScope {
    id: root
    objectName: "sellerProductsScreen"
    property int current: 0
    readonly property var tabs: tabState.tabs

    SellerProductsState {
        id: tabState
        objectName: "sellerProductsState"
        view: root
    }

    Keys.onEscapePressed: event => {
        event.accepted = tabState.selecting
        if (tabState.selecting)
            tabState.clearSelection()
    }

    function openTools() {
        const options = tabState.tools.map(t => ({ value: t.route, label: t.label }))
        if (options.length === 0)
            return
        Sheets.showOptionsSheet(root, options, ProductsScreenTexts.tools).then(route => {
            if (route)
                Router.push(route)
        })
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---------------------------------------------------------- search or selection
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            implicitHeight: 48

            RowLayout {
                id: searchBar
                objectName: "productsSearchBar"
                anchors.fill: parent
                visible: !tabState.selecting
                spacing: 8
                SellerSearchField {
                    id: search
                    objectName: "productsSearch"
                    Layout.fillWidth: true
                    hint: ProductsScreenTexts.searchHint
                    clearCallback: tabState.query !== "" ? () => { search.text = ""; tabState.setQuery("") } : null
                    onSubmitted: text => tabState.setQuery(text)
                }
                Item {
                    implicitWidth: 44
                    implicitHeight: 44
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: AppColors.alpha(Theme.primary, 0.12)
                    }
                    IconButton {
                        id: filterButton
                        objectName: "productsFilterButton"
                        anchors.fill: parent
                        icon: "tune"
                        color: Theme.primary
                        tooltip: ProductsScreenTexts.filter
                        onClicked: tabState.openFilters()
                    }
                    Rectangle {
                        objectName: "productsFilterBadge"
                        visible: tabState.filterCount > 0
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: -2
                        width: Math.max(18, badgeText.implicitWidth + 8)
                        height: 18
                        radius: 9
                        color: "#BE123C"
                        AppText {
                            id: badgeText
                            objectName: "productsFilterBadgeText"
                            anchors.centerIn: parent
                            text: Fmt.number(tabState.filterCount)
                            size: 11
                            weight: Font.Bold
                            color: "white"
                            tight: true
                        }
                    }
                }
                IconButton {
                    objectName: "productsToolsButton"
                    visible: tabState.tools.length > 0
                    icon: "more_vert"
                    tooltip: ProductsScreenTexts.tools
                    onClicked: root.openTools()
                }
            }

            Rectangle {
                id: selectionBar
                objectName: "productsSelectionBar"
                anchors.fill: parent
                visible: tabState.selecting
                radius: 14
                color: AppColors.alpha(Theme.primary, 0.12)
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    spacing: 4
                    IconButton {
                        objectName: "productsCancelSelection"
                        icon: "close"
                        tooltip: ProductsScreenTexts.cancelSelection
                        onClicked: tabState.clearSelection()
                    }
                    AppText {
                        objectName: "productsSelectionCount"
                        Layout.fillWidth: true
                        text: tabState.selectionText
                        textStyle: "titleSmall"
                        weight: Font.Bold
                        color: Theme.onSurface
                        elide: Text.ElideRight
                    }
                    IconButton {
                        objectName: "productsBulkPrice"
                        icon: "sell"
                        tooltip: ProductsScreenTexts.bulkPrice
                        enabled: !tabState.bulkRunning
                        onClicked: tabState.bulk("price")
                    }
                    IconButton {
                        objectName: "productsBulkStock"
                        visible: tabState.canManageInventory
                        icon: "inventory"
                        tooltip: ProductsScreenTexts.bulkStock
                        enabled: !tabState.bulkRunning
                        onClicked: tabState.bulk("stock")
                    }
                    IconButton {
                        objectName: "productsBulkDelete"
                        icon: "delete"
                        color: Theme.error
                        tooltip: ProductsScreenTexts.remove
                        enabled: !tabState.bulkRunning
                        onClicked: tabState.bulk("delete")
                    }
                }
            }
        }

        // ---------------------------------------------------------- plan usage
        Loader {
            objectName: "productsPlanBar"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 4
            active: tabState.planShown
            visible: active
            sourceComponent: PlanUsageBar {
                plan: tabState.plan
                onUpgradeClicked: Router.push("/s/plans")
            }
        }

        // ---------------------------------------------------------- status tabs
        Item {
            objectName: "productsTabBar"
            Layout.fillWidth: true
            implicitHeight: 48
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
            AppFlickable {
                id: tabFlick
                anchors.fill: parent
                contentWidth: tabRow.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: tabRow
                    width: Math.max(implicitWidth, tabFlick.width)
                    height: tabFlick.height
                    Repeater {
                        id: tabRepeater
                        model: root.tabs
                        delegate: Item {
                            id: tab
                            objectName: "productsTab"
                            required property var modelData
                            required property int index
                            readonly property bool selected: root.current === index
                            width: tabText.implicitWidth + 32
                            height: tabRow.height
                            onSelectedChanged: if (selected) tabFlick.ensureVisible(tab)
                            AppText {
                                id: tabText
                                objectName: "productsTabText"
                                anchors.centerIn: parent
                                text: tab.modelData.text
                                textStyle: "labelLarge"
                                weight: tab.selected ? Font.Bold : Font.Medium
                                color: tab.selected ? Theme.primary : Theme.onSurfaceVariant
                                tight: true
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: Theme.primary
                                visible: tab.selected
                            }
                            TapLayer {
                                anchors.fill: parent
                                accessibleName: tab.modelData.text
                                onActivated: root.current = tab.index
                            }
                        }
                    }
                }
                function ensureVisible(item) {
                    const x = item.mapToItem(tabRow, 0, 0).x
                    if (contentWidth <= width)
                        contentX = 0
                    else if (x < contentX)
                        contentX = x
                    else if (x + item.width > contentX + width)
                        contentX = Math.min(contentWidth - width, x + item.width - width)
                }
            }
        }

        // ---------------------------------------------------------- the lists
        StackLayout {
            id: pages
            objectName: "productsPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.current
            Repeater {
                model: root.tabs.length
                delegate: Loader {
                    id: pageLoader
                    required property int index
                    readonly property string key: root.tabs[index].key
                    // A tab's list starts when the tab is first shown.
                    property bool visited: false
                    active: visited || root.current === index
                    onActiveChanged: if (active) visited = true
                    sourceComponent: Item {
                        id: page
                        readonly property string key: pageLoader.key
                        SellerProductsList {
                            id: products
                            statusKey: page.key
                        }
                        PagedListView {
                            objectName: "productsList"
                            anchors.fill: parent
                            visible: root.current === pageLoader.index
                            list: products.model
                            emptyTitle: ProductsScreenTexts.emptyTitle
                            emptyMessage: tabState.canManageProducts ? ProductsScreenTexts.emptyMessage : ""
                            emptyIcon: "inventory_2"
                            readonly property real columnWidth: Math.min(width - 32, 900)
                            leftPadding: Math.max(16, (width - columnWidth) / 2)
                            rightPadding: leftPadding
                            topPadding: 12
                            bottomPadding: 96
                            separatorHeight: 10
                            delegate: SellerProductTile {
                                selecting: tabState.selecting
                                selected: tabState.selected[String(row.id)] === true
                                busy: tabState.busy[String(row.id)] === true
                                longPressEnabled: tabState.canManageProducts
                                menuEnabled: tabState.canManageProducts
                                mayManageStock: tabState.canManageInventory
                                onTapped: tabState.tap(products, row.id)
                                onLongPressed: tabState.toggle(row.id)
                                onActionChosen: action => tabState.rowAction(products, row.id, action)
                            }
                        }
                    }
                }
            }
        }
    }

    PrimaryButton {
        id: newButton
        objectName: "productsNewButton"
        visible: tabState.canManageProducts && !tabState.selecting
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: ProductsScreenTexts.newProduct
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: 20
        onClicked: tabState.newProduct()
    }
}
