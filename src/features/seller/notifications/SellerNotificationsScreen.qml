import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The shop's notifications ("/s/notifications"): newest first, page by page. Opening
// one marks it read and leads to its page; "خواندن همه" (shown while anything is
// unread) marks all of them read. Pull to refresh (or F5) reloads the list and the
// unread count.
SellerPage {
    id: root
    objectName: "sellerNotificationsScreen"
    title: SellerTexts.notificationsTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function markAll() {
        const context = root
        const life = root.life
        notifications.markAllRead().then(() => {
            if (life.alive)
                Toast.success(context, SellerTexts.allMarkedRead)
        }, error => {
            if (life.alive)
                Toast.error(context, error)
        })
    }

    actions: [
        TextButton {
            objectName: "sellerMarkAllRead"
            visible: SellerUnread.count > 0
            label: SellerTexts.markAllRead
            icon: "done_all"
            color: "white"
            onClicked: root.markAll()
        }
    ]

    SellerNotificationsList {
        id: notifications
    }

    Item {
        SkeletonList {
            objectName: "sellerNotificationsSkeleton"
            anchors.fill: parent
            visible: notifications.loading && notifications.items.length === 0
            thumbnailSize: 40
        }
        ErrorView {
            objectName: "sellerNotificationsError"
            anchors.fill: parent
            visible: notifications.failed
            error: notifications.error
            retryCallback: () => notifications.refresh()
        }
        EmptyState {
            objectName: "sellerNotificationsEmpty"
            anchors.fill: parent
            visible: notifications.empty
            icon: "notifications"
            title: SellerTexts.noNotifications
        }

        ListView {
            id: list
            objectName: "sellerNotificationsList"
            anchors.fill: parent
            visible: notifications.items.length > 0
            focus: true
            activeFocusOnTab: true
            keyNavigationEnabled: false
            topMargin: 16
            bottomMargin: 16
            spacing: 10
            boundsBehavior: Flickable.DragOverBounds
            model: notifications.items
            Keys.forwardTo: [scrollKeys]
            ScrollBar.vertical: ScrollBar {}
            readonly property real columnWidth: Math.min(width - 32, 900)

            delegate: SellerNotificationCard {
                required property var modelData
                x: (list.width - width) / 2
                width: list.columnWidth
                item: modelData
                onOpened: notifications.open(modelData.id)
            }
            footer: Item {
                width: list.width
                height: notifications.loadingMore || notifications.moreFailed ? 56 : 0
                Spinner {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: notifications.loadingMore
                }
                InlineError {
                    anchors.centerIn: parent
                    width: list.columnWidth
                    visible: notifications.moreFailed && !notifications.loadingMore
                    message: Errors.describe(notifications.error).message
                    retryCallback: () => notifications.loadMore()
                }
            }
            // The next page is asked for before the end is reached.
            onContentYChanged: maybeLoadMore()
            onContentHeightChanged: maybeLoadMore()
            function maybeLoadMore() {
                if (notifications.hasMore && !notifications.loadingMore && !notifications.moreFailed
                        && contentY + height > contentHeight - 320)
                    notifications.loadMore()
            }
        }
        SellerScrollKeys {
            id: scrollKeys
            flickable: list
        }
        PullToRefresh {
            id: pull
            anchors.fill: parent
            flickable: list
            onRefresh: {
                refreshing = true
                const life = root.life
                notifications.refresh().then(() => {
                    if (life.alive)
                        pull.refreshing = false
                })
            }
        }
    }
}
