import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The wishlist tab: a sign-in invitation for guests; for a signed-in customer the
// products on the wishlist in a grid, with remove buttons and a way to clear it.
AppScaffold {
    id: root
    objectName: "wishlistScreen"
    title: WishlistTexts.title

    readonly property bool signedIn: WishlistController.signedIn
    readonly property int count: WishlistController.count
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function remove(card) {
        const context = root
        const life = root.life
        WishlistController.removeProduct(card.id).then(() => {}, error => {
            if (life.alive)
                Toast.error(context, error)
        })
    }

    function clear() {
        const context = root
        const life = root.life
        Sheets.showConfirmSheet(root, WishlistTexts.clearConfirmTitle, {
            message: WishlistTexts.clearConfirmMessage,
            icon: "cleaning_services",
            confirmLabel: WishlistTexts.clear,
            destructive: true
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            WishlistController.clearWishlist().then(() => {}, error => {
                if (life.alive)
                    Toast.error(context, error)
            })
        })
    }

    actions: [
        IconButton {
            objectName: "wishlistClear"
            visible: root.signedIn && root.count > 0
            icon: "cleaning_services"
            tooltip: WishlistTexts.clear
            onClicked: root.clear()
        }
    ]

    Item {
        EmptyState {
            objectName: "wishlistGuest"
            anchors.fill: parent
            visible: !root.signedIn
            icon: "favorite"
            title: WishlistTexts.guestTitle
            message: WishlistTexts.guestMessage
            actionLabel: WishlistTexts.guestAction
            actionCallback: () => Router.push(Routes.loginPath("/c/wishlist"))
        }

        SkeletonGrid {
            objectName: "wishlistSkeleton"
            anchors.fill: parent
            visible: root.signedIn && WishlistController.loading
            itemCount: 6
            minColumns: 2
            aspectRatio: 0.62
        }

        ErrorView {
            objectName: "wishlistError"
            anchors.fill: parent
            visible: root.signedIn && WishlistController.failed
            error: WishlistController.error
            retryCallback: () => WishlistController.reload()
        }

        EmptyState {
            objectName: "wishlistEmpty"
            anchors.fill: parent
            visible: root.signedIn && !WishlistController.loading && !WishlistController.failed && root.count === 0
            icon: "favorite_border"
            title: WishlistTexts.emptyTitle
            message: WishlistTexts.emptyMessage
            actionLabel: WishlistTexts.emptyAction
            actionCallback: () => Router.go("/c/home")
        }

        AppFlickable {
            id: flick
            objectName: "wishlistList"
            anchors.fill: parent
            visible: root.signedIn && root.count > 0
            contentHeight: column.implicitHeight + 40
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}

            // A plain column: the grid's height follows its width, which a layout
            // would feed back into itself.
            Column {
                id: column
                width: Math.min(flick.width - 32, 1200)
                x: (flick.width - width) / 2
                y: 16
                spacing: 14

                // At the reading start: the anchor follows layout mirroring.
                Row {
                    objectName: "wishlistCountLine"
                    anchors.left: parent.left
                    spacing: 8
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "favorite"
                        size: 18
                        color: "#E11D48"
                    }
                    AppText {
                        objectName: "wishlistCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: WishlistTexts.productCount(root.count)
                        textStyle: "titleSmall"
                        color: Theme.onSurfaceVariant
                    }
                }

                ResponsiveGrid {
                    objectName: "wishlistGrid"
                    width: parent.width
                    height: implicitHeight
                    model: WishlistController.tiles
                    itemWidth: 220
                    minColumns: 2
                    mainSpacing: 14
                    crossSpacing: 14
                    aspectRatio: 0.48
                    delegate: WishlistTile {
                        card: parent.modelData
                        onRemoveRequested: root.remove(card)
                    }
                }
            }
        }

        PullToRefresh {
            id: pull
            anchors.fill: parent
            flickable: flick
            enabled: root.signedIn
            onRefresh: {
                refreshing = true
                const life = root.life
                WishlistController.refreshList().then(() => {}, () => {}).then(() => {
                    if (life.alive)
                        pull.refreshing = false
                })
            }
        }
    }
}
