import QtQuick
import QtQuick.Layouts
import Kelvaro

// The notification inbox: the server's notifications page by page, unread ones
// tinted; opening one marks it read and goes to what it is about.
AppScaffold {
    id: root
    objectName: "notificationsScreen"
    title: AccountScreenTexts.notifications

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    // Whether a loaded notification is unread (read again whenever the list changes).
    readonly property bool anyUnread: {
        const model = inbox.model
        const count = model.count
        for (let i = 0; i < count; ++i)
            if (!model.at(i).read)
                return true
        return false
    }

    function openNotification(n) {
        inbox.markRead(n.id)
        const where = AccountHub.notificationTarget(n.targetType, n.targetId, n.url)
        if (where.push !== undefined)
            Router.push(where.push)
        else if (where.outside !== undefined) {
            if (!Links.openOutside(where.outside))
                Toast.error(root, AccountScreenTexts.linkFailed)
        } else if (where.failed)
            Toast.error(root, AccountScreenTexts.linkFailed)
    }

    AccountList {
        id: inbox
        kind: "notifications"
    }

    actions: [
        TextButton {
            objectName: "notificationsMarkAll"
            visible: root.anyUnread
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            label: AccountScreenTexts.markAllRead
            compact: true
            onClicked: {
                const life = root.life
                const done = inbox.markAllRead()
                if (done)
                    done.catch(error => { if (life.alive) Toast.error(root, error) })
            }
        }
    ]

    PagedListView {
        anchors.fill: parent
        list: inbox.model
        separatorHeight: 8
        emptyTitle: AccountScreenTexts.noNotifications
        emptyMessage: AccountScreenTexts.noNotificationsMessage
        emptyIcon: "notifications_none"
        delegate: NotificationTile {}
    }

    component NotificationTile: SoftCard {
        id: tile
        objectName: "notificationTile"
        property var modelData
        property int index
        readonly property bool unread: modelData ? !modelData.read : false
        readonly property string icon: {
            switch (modelData ? modelData.targetType : "") {
            case "order": return "receipt_long"
            case "ticket": return "support_agent"
            case "dispute": return "gavel"
            case "product": return "local_offer"
            case "wallet": return "account_balance_wallet"
            default: return "notifications"
            }
        }
        interactive: true
        color: tile.unread ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.05)) : Theme.surface
        onClicked: root.openNotification(tile.modelData)
        RowLayout {
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                color: AppColors.alpha(Theme.primary, 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 20
                    color: Theme.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Rectangle {
                        objectName: "notificationUnreadDot"
                        visible: tile.unread
                        Layout.preferredWidth: 8
                        Layout.preferredHeight: 8
                        radius: 4
                        color: Theme.primary
                    }
                    AppText {
                        objectName: "notificationTitle"
                        Layout.fillWidth: true
                        text: tile.modelData ? tile.modelData.title : ""
                        textStyle: "titleSmall"
                        weight: tile.unread ? 700 : 500
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                AppText {
                    objectName: "notificationBody"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.modelData ? tile.modelData.body : ""
                    textStyle: "bodySmall"
                    lineHeight: 1.6
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "notificationTime"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.modelData ? tile.modelData.createdAt : ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
