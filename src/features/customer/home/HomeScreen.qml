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

    // How one of the first five entries comes in: it fades in over 320 ms after
    // 60 ms per place before it, sliding up from 4 % of its height. Later entries
    // are simply there.
    component HomeEntrance: Item {
        id: entranceItem
        property int position: 0
        readonly property bool animated: position < 5
        property real progress: animated ? 0 : 1

        opacity: progress
        transform: Translate { y: (1 - entranceItem.progress) * entranceItem.height * 0.04 }

        Component.onCompleted: if (animated) entrance.start()
        SequentialAnimation {
            id: entrance
            PauseAnimation { duration: 60 * entranceItem.position }
            NumberAnimation { target: entranceItem; property: "progress"; to: 1; duration: 320; easing.type: Easing.OutCubic }
        }
    }

    HomeFeed {
        id: feed
        onRefreshFailed: error => Toast.error(page, error)
    }

    Rectangle { anchors.fill: parent; color: Theme.pageBackground }

    // The bar stays at the top while the sections scroll under it: the brand with
    // the notifications, and the search bar.
    Rectangle {
        id: pinnedBar
        objectName: "homePinnedBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: barColumn.implicitHeight
        z: 2
        color: Theme.pageBackground
        ColumnLayout {
            id: barColumn
            width: parent.width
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
        }
        // A hairline once content has scrolled under the bar.
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: AppColors.alpha(Theme.outline, 0.5)
            visible: flick.contentY - flick.originY > 0
        }
    }

    // Sections are made as they come near the window, so a long home page costs
    // no more to open than its first screen: those within 320 pixels below it are made
    // ahead over the next frames (a section holds tens of cards and pictures; the
    // window keeps no more of them than it is about to show).
    AppListView {
        id: flick
        objectName: "homeList"
        anchors { left: parent.left; right: parent.right; top: pinnedBar.bottom; bottom: parent.bottom }
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        cacheBuffer: 320
        reuseItems: false
        ScrollBar.vertical: ScrollBar {}
        model: feed.sections
        // The keyboard focus is on something within the sections.
        readonly property bool keyboardInSections: {
            for (let item = Window.activeFocusItem; item; item = item.parent) {
                if (item === contentItem)
                    return true
            }
            return false
        }

        header: ColumnLayout {
            width: ListView.view.width
            spacing: 0
            OfflineBanner { Layout.fillWidth: true }

            // The skeleton and the error are made only while they show.
            Loader {
                active: feed.loading
                visible: active
                Layout.fillWidth: true
                sourceComponent: HomeSkeleton {}
            }
            Loader {
                active: feed.failed
                visible: active
                Layout.fillWidth: true
                Layout.preferredHeight: 360
                sourceComponent: ErrorView {
                    error: feed.error
                    retryCallback: () => feed.retry()
                }
            }
        }

        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            width: ListView.view.width
            spacing: 0
            // A section made ahead of the window is hidden until it reaches it, so that
            // it stays out of the scene graph that every frame walks. While the keyboard
            // is on something in the sections every section made shows, so that Tab goes
            // on into the next one (which then scrolls into view).
            visible: flick.keyboardInSections
                     || (y + height > ListView.view.contentY && y < ListView.view.contentY + ListView.view.height)
            // The trust strip after the first section is an entry of its own: the
            // sections after it come one place later.
            readonly property int position: index === 0 ? 0 : index + 1
            HomeEntrance {
                Layout.fillWidth: true
                Layout.preferredHeight: sectionView.implicitHeight
                position: entry.position
                HomeSectionView {
                    id: sectionView
                    width: parent.width
                    section: entry.modelData
                    windowWidth: page.width
                }
            }
            // Only the first section has the trust strip after it.
            Loader {
                active: entry.index === 0
                visible: active
                Layout.fillWidth: true
                sourceComponent: HomeEntrance {
                    implicitHeight: trust.implicitHeight
                    position: 1
                    HomeTrustStrip {
                        id: trust
                        width: parent.width
                    }
                }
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
