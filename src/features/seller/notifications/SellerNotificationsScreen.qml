import QtQuick
import Kelvaro

// The shop's notifications ("/s/notifications"): newest first, page by page in the
// shared paged list view. Opening one marks it read and leads to its page; "خواندن
// همه" (shown while anything is unread) marks all of them read. Pull to refresh (or
// F5) reloads the list and then the unread count.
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
            focusRingColor: "#FBBF24"
            onClicked: root.markAll()
        }
    ]

    SellerNotificationsList {
        id: notifications
    }

    PagedListView {
        objectName: "sellerNotificationsList"
        list: notifications.model
        emptyIcon: "notifications"
        emptyTitle: SellerTexts.noNotifications
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 10
        delegate: SellerNotificationCard {
            id: card
            onOpened: notifications.open(card.item.id)
        }
    }
}
