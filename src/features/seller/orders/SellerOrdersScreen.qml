import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The orders tab ("/s/orders", optionally with "tab"): the search with the late-only
// chip, the seven status tabs with their counts, and under the chosen tab its paged
// list of parcels; a parcel opens its order page above the list. The search and the
// late chip filter every tab and are kept while the seller is elsewhere; a tab's list
// lives while it is shown.
Item {
    id: root
    objectName: "sellerOrdersScreen"
    // The route's "tab" query: the tab to show (none or an unknown key: "new").
    property var initialTab: null
    property int current: indexOf(initialTab, 0)
    readonly property var tabs: VendorOrderTexts.tabs
    readonly property string currentKey: tabs[current].key

    function indexOf(key, fallback) {
        for (let i = 0; i < tabs.length; ++i)
            if (tabs[i].key === key)
                return i
        return fallback
    }
    // Opened again with another tab: a known key moves the bar there; others change nothing.
    onInitialTabChanged: current = indexOf(initialTab, current)

    VendorOrderFilterState {
        id: filter
        objectName: "vendorOrderFilter"
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            spacing: 10
            SellerSearchField {
                id: search
                objectName: "vendorOrderSearch"
                Layout.fillWidth: true
                hint: VendorOrderTexts.searchHint
                clearCallback: filter.query !== "" ? () => filter.setQuery("") : null
                onSubmitted: text => filter.setQuery(text)
            }
            Item {
                id: lateChip
                objectName: "vendorOrderLateChip"
                readonly property bool selected: filter.late
                readonly property color red: "#E11D48"
                readonly property color ink: AppColors.readable(Theme.dark ? Qt.tint(red, "#66FFFFFF") : red, Theme.surface)
                implicitHeight: 36
                implicitWidth: lateRow.implicitWidth + 26
                activeFocusOnTab: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: VendorOrderTexts.lateFilter
                Accessible.checked: selected
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        filter.toggleLate()
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: lateChip.selected ? lateChip.red : Theme.surface
                    border.width: lateChip.selected ? 0 : 1
                    border.color: lateChip.activeFocus ? Theme.primary : Theme.outline
                }
                FocusRing {
                    shown: lateChip.activeFocus
                    radius: height / 2
                }
                Row {
                    id: lateRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        name: lateChip.selected ? "check" : "timer_off"
                        size: 16
                        color: lateChip.selected ? "white" : lateChip.ink
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppText {
                        text: VendorOrderTexts.lateFilter
                        textStyle: "labelLarge"
                        color: lateChip.selected ? "white" : Theme.onSurface
                        tight: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                TapLayer {
                    anchors.fill: parent
                    radius: height / 2
                    accessibleName: VendorOrderTexts.lateFilter
                    onActivated: filter.toggleLate()
                }
                HoverTip {
                    text: VendorOrderTexts.lateFilterTip
                    shown: lateHover.hovered
                }
                HoverHandler {
                    id: lateHover
                }
            }
        }

        StatusTabBar {
            objectName: "vendorOrderTabBar"
            Layout.fillWidth: true
            tabs: root.tabs
            counts: filter.counts
            current: root.current
            countStyle: "badge"
            alertKey: "new"
            namePrefix: "vendorOrder"
            onActivated: index => root.current = index
        }

        Loader {
            objectName: "vendorOrderTabPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A new tab is a new list: the one left behind is let go.
            sourceComponent: tabPage
            property int shownTab: root.current
            onShownTabChanged: {
                active = false
                active = true
            }
        }
    }

    Component {
        id: tabPage
        Item {
            id: page
            readonly property string key: root.currentKey
            VendorOrderList {
                id: orders
                tab: page.key
            }
            PagedListView {
                objectName: "vendorOrderList"
                anchors.fill: parent
                list: orders.model
                emptyTitle: VendorOrderTexts.emptyTitle
                emptyMessage: page.key === "new" ? VendorOrderTexts.emptyNew : ""
                emptyIcon: "receipt_long"
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 12
                separatorHeight: 12
                delegate: VendorOrderTile {
                    id: tile
                    onOpened: Router.push(Routes.sellerOrderPath(tile.row.number))
                }
            }
        }
    }
}
