import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The home tab: the brand bar with notifications, the search bar, and the server's
// sections (sponsored row merged in, the trust strip after the first section).
Item {
    id: page
    objectName: "homeScreen"
    // The sections are in (read by the start-up benchmark).
    readonly property bool ready: feed.sections.length > 0

    HomeFeed {
        id: feed
        onRefreshFailed: error => Toast.error(page, error)
    }

    Rectangle { anchors.fill: parent; color: Theme.pageBackground }

    // Sections are made as they come near the window, so a long home page costs
    // no more to open than its first screen.
    AppListView {
        id: flick
        objectName: "homeList"
        anchors.fill: parent
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        cacheBuffer: height
        reuseItems: false
        ScrollBar.vertical: ScrollBar {}
        model: feed.sections

        header: ColumnLayout {
            width: ListView.view.width
            spacing: 0
            RowLayout {
                objectName: "homeBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                BrandLockup { Layout.preferredHeight: 34 }
                Item { Layout.fillWidth: true }
                CountBadge {
                    count: BadgeCounters.unreadNotifications
                    IconButton {
                        objectName: "notificationsButton"
                        icon: "notifications"
                        tooltip: HomeTexts.notifications
                        onClicked: Links.push("/c/account/notifications")
                    }
                }
            }
            HomeSearchBar { Layout.fillWidth: true }
            OfflineBanner { Layout.fillWidth: true }

            HomeSkeleton {
                visible: feed.loading
                Layout.fillWidth: true
            }
            ErrorView {
                visible: feed.failed
                Layout.fillWidth: true
                Layout.preferredHeight: 360
                error: feed.error
                retryCallback: () => feed.retry()
            }
        }

        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            width: ListView.view.width
            spacing: 0
            opacity: index < 5 ? 0 : 1
            HomeSectionView {
                Layout.fillWidth: true
                section: entry.modelData
                windowWidth: page.width
            }
            HomeTrustStrip {
                visible: entry.index === 0
                Layout.fillWidth: true
            }
            Component.onCompleted: if (index < 5) fade.start()
            SequentialAnimation {
                id: fade
                PauseAnimation { duration: 60 * entry.index }
                NumberAnimation { target: entry; property: "opacity"; to: 1; duration: 320; easing.type: Easing.OutCubic }
            }
        }

        footer: Item { width: 1; height: 24 }
    }
    PullToRefresh {
        flickable: flick
        refreshing: feed.refreshing
        onRefresh: feed.refresh()
    }
    Shortcut { sequences: ["F5", "Ctrl+R"]; enabled: page.visible; onActivated: feed.refresh() }
}
