import QtQuick
import QtQuick.Layouts
import Kelvaro

// The one screen of a paged product list: all products, search results, and the
// products of a category, brand, shop or promotion. Scope header, pinned toolbar,
// applied chips, sponsored shelf, then the products as a grid or a list that loads
// the next page near its end.
Item {
    id: screen
    objectName: "productListScreen"
    // Route arguments.
    property var queryItems: []
    property string scope: "products"
    property string slug
    property string title
    property bool embedded: false

    // The scope's content: the header, and the title when the opener gave none.
    ScopeHeaderModel {
        id: scopeContent
        kind: screen.embedded ? "" : screen.scope
        slug: screen.slug
    }

    ProductListPage {
        id: listPage
        queryItems: screen.queryItems
        scope: screen.scope
        scopeSlug: screen.slug
        title: screen.title !== "" ? screen.title : scopeContent.title
        embedded: screen.embedded
        onFilterApplied: {
            grid.positionViewAtBeginning()
            list.positionViewAtBeginning()
        }
    }

    function openFilters() {
        Sheets.showAppSheet(screen, filterSheet, { scrollable: false, properties: { filter: listPage.filter } })
            .then(result => { if (result !== undefined && result !== null) listPage.applyFilter(result) })
    }

    Component {
        id: filterSheet
        FilterSheet {}
    }

    // What the header of the scrolling view holds: the scope header, room for the
    // pinned toolbar, the chips, then the state of the list or the sponsored shelf.
    Component {
        id: headerComponent
        Column {
            id: head
            // The views keep their own side margins; the header spans the whole width.
            x: -screen.activeView.leftMargin
            width: screen.width
            readonly property real toolbarY: scopeHeader.height
            ScopeHeader {
                id: scopeHeader
                width: parent.width
                model: scopeContent
            }
            Item { width: parent.width; height: 100 }
            AppliedChips {
                width: parent.width
                height: implicitHeight
                page: listPage
            }
            Item {
                id: stateBox
                readonly property bool shown: listPage.loading || listPage.isEmpty || (listPage.error !== undefined && listPage.items.count === 0)
                width: parent.width
                height: shown ? Math.max(360, screen.activeView.height - 100 - 44) : 0
                visible: shown
                Loader {
                    anchors.fill: parent
                    active: stateBox.shown
                    sourceComponent: listPage.loading ? skeleton : listPage.isEmpty ? emptyView : errorView
                }
            }
            Item {
                width: parent.width
                height: shelf.visible ? shelf.implicitHeight : 0
                ProductShelf {
                    id: shelf
                    width: parent.width
                    visible: !stateBox.shown && listPage.sponsored.length > 0
                    title: ListTexts.sponsoredTitle
                    subtitle: ListTexts.sponsoredSubtitle
                    products: listPage.sponsored
                    heroScope: "sponsored-list"
                    cardWidth: 150
                    animated: false
                }
            }
            Item { width: parent.width; height: stateBox.shown ? 0 : 8 }
        }
    }
    Component {
        id: skeleton
        SkeletonGrid { itemCount: 6; padding: 20; aspectRatio: 0.6 }
    }
    Component {
        id: emptyView
        EmptyState {
            objectName: "listEmpty"
            icon: "search_off"
            title: ListTexts.emptyTitle
            message: listPage.emptyMessage
            actionLabel: listPage.activeCount > 0 ? ListTexts.clearFilters : ""
            actionCallback: () => listPage.clearFilters()
        }
    }
    Component {
        id: errorView
        ErrorView {
            objectName: "listError"
            error: listPage.error
            // The scope's content comes back with the list when it failed too.
            retryCallback: () => {
                scopeContent.retry()
                listPage.refresh()
            }
        }
    }
    Component {
        id: footerComponent
        ProductListFooter { x: -screen.activeView.leftMargin; width: screen.width; page: listPage; visible: listPage.items.count > 0 }
    }

    readonly property Flickable activeView: listPage.gridView ? grid : list

    function nearEnd(view) {
        if (view.contentHeight > 0 && view.contentY + view.height >= view.originY + view.contentHeight - 600)
            listPage.loadMore(true)
    }

    AppScaffold {
        id: frame
        anchors.fill: parent
        visible: !screen.embedded
        title: listPage.titleText
        actions: [
            IconButton {
                objectName: "searchAction"
                icon: "search"
                tooltip: ListTexts.searchTooltip
                onClicked: Links.push("/c/search")
            },
            CountBadge {
                count: BadgeCounters.cart
                IconButton {
                    objectName: "cartAction"
                    icon: "shopping_bag"
                    tooltip: ListTexts.cartTooltip
                    onClicked: Links.go("/c/cart")
                }
            }
        ]
    }

    Item {
        id: body
        parent: screen.embedded ? screen : frame.bodyItem
        anchors.fill: parent

        ProductGrid {
            id: grid
            objectName: "productListGrid"
            anchors.fill: parent
            visible: listPage.gridView
            interactive: true
            items: listPage.items
            showSeller: listPage.showSeller
            header: headerComponent
            footer: footerComponent
            onContentYChanged: if (visible) screen.nearEnd(grid)
        }
        AppListView {
            id: list
            objectName: "productListList"
            anchors.fill: parent
            visible: !listPage.gridView
            model: listPage.gridView ? null : listPage.items
            spacing: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            header: headerComponent
            footer: footerComponent
            onContentYChanged: if (visible) screen.nearEnd(list)
            delegate: Item {
                required property var modelData
                required property int index
                width: list.width
                height: tile.implicitHeight
                // Each row lies over the shadow of the row above it.
                z: 1 + index
                ProductListTile {
                    id: tile
                    x: 20
                    width: parent.width - 40
                    card: parent.modelData
                }
            }
        }

        // The toolbar stays at the top once the scope header has scrolled away.
        ListToolbar {
            id: toolbar
            page: listPage
            width: parent.width
            height: 100
            z: 2
            readonly property real headerTop: screen.activeView.headerItem ? screen.activeView.headerItem.toolbarY : 0
            y: Math.max(0, headerTop - (screen.activeView.contentY - screen.activeView.originY))
            onOpenFilters: screen.openFilters()
        }

        PullToRefresh {
            anchors.fill: parent
            flickable: screen.activeView
            refreshing: listPage.refreshing
            onRefresh: listPage.refresh()
        }
    }
}
