import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The categories tab: the root categories in a rail at the start side, the chosen
// root's subcategories beside it; every category opens its product list.
AppScaffold {
    id: page
    objectName: "categoriesScreen"
    title: HomeTexts.categoriesTitle
    actions: IconButton {
        objectName: "categoriesSearch"
        icon: "search"
        tooltip: HomeTexts.searchText()
        onClicked: Links.push("/c/search")
    }

    CategoryTree {
        id: tree
        onRefreshFailed: error => Toast.error(page, error)
    }

    Item {
        anchors.fill: parent

        // Loading placeholder: a rail of grey entries beside a grid of grey tiles.
        RowLayout {
            objectName: "categoriesSkeleton"
            visible: tree.loading
            anchors.fill: parent
            spacing: 0
            Column {
                Layout.preferredWidth: 104
                Layout.fillHeight: true
                topPadding: 12
                spacing: 16
                Repeater {
                    model: 7
                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        ShimmerBox { width: 44; height: 44; radius: 22; anchors.horizontalCenter: parent.horizontalCenter }
                        ShimmerBox { width: 60; height: 10; radius: 5 }
                    }
                }
            }
            SkeletonGrid {
                Layout.fillWidth: true
                Layout.fillHeight: true
                itemCount: 9
                minColumns: 3
                aspectRatio: 0.82
            }
        }
        ErrorView {
            visible: tree.failed
            anchors.fill: parent
            error: tree.error
            retryCallback: () => tree.retry()
        }
        EmptyState {
            objectName: "categoriesEmpty"
            visible: !tree.loading && !tree.failed && tree.roots.length === 0
            anchors.fill: parent
            icon: "grid_view"
            title: HomeTexts.categoriesEmptyText()
        }
        RowLayout {
            visible: tree.roots.length > 0
            anchors.fill: parent
            spacing: 0

            CategoryRail {
                Layout.preferredWidth: 104
                Layout.fillHeight: true
                roots: tree.roots
                selectedIndex: tree.shownIndex
                onSelected: index => tree.selectedIndex = index
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                CategoryChildren {
                    id: children
                    anchors.fill: parent
                    root: tree.selectedRoot
                }
                PullToRefresh {
                    flickable: children
                    refreshing: tree.refreshing
                    onRefresh: tree.refresh()
                }
            }
        }
        Shortcut { sequences: ["F5", "Ctrl+R"]; enabled: page.visible; onActivated: tree.refresh() }
    }
}
