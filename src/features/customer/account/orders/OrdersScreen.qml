import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's orders in five status tabs with their counts. A tab's list lives
// while it is shown; coming back to a tab loads it again from the first page.
AppScaffold {
    id: root
    objectName: "ordersScreen"
    title: OrderTexts.ordersTitle

    // The route's "status" query: the tab to open first.
    property var status: null
    property int current: {
        const tabs = OrderTexts.tabs
        for (let i = 0; i < tabs.length; ++i)
            if (tabs[i].value === status)
                return i
        return 0
    }

    OrderCounts { id: counts }
    OrderPayer { id: payer; context: root }

    tabBar: Item {
        objectName: "ordersTabBar"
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
            // The tabs start at the leading edge; the bar scrolls when they do not fit.
            Row {
                id: tabRow
                width: Math.max(implicitWidth, tabFlick.width)
                height: tabFlick.height
                Repeater {
                    model: OrderTexts.tabs
                    delegate: Item {
                        id: tab
                        objectName: "ordersTab"
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.current === index
                        readonly property int count: counts.counts[modelData.value] || 0
                        width: tabContent.implicitWidth + 32
                        height: tabRow.height
                        RowLayout {
                            id: tabContent
                            anchors.centerIn: parent
                            spacing: 6
                            AppText {
                                objectName: "ordersTabLabel"
                                text: tab.modelData.label
                                textStyle: "labelLarge"
                                color: tab.selected ? Theme.primary : Theme.onSurfaceVariant
                                tight: true
                            }
                            Rectangle {
                                objectName: "ordersTabCount"
                                visible: tab.count > 0
                                radius: height / 2
                                color: AppColors.alpha(Theme.primary, 0.12)
                                implicitWidth: countText.implicitWidth + 12
                                implicitHeight: countText.implicitHeight + 2
                                AppText {
                                    id: countText
                                    objectName: "ordersTabCountText"
                                    anchors.centerIn: parent
                                    text: Fmt.number(tab.count)
                                    size: 11
                                    color: Theme.primary
                                    tight: true
                                }
                            }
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
                            accessibleName: tab.modelData.label
                            onActivated: root.current = tab.index
                        }
                    }
                }
            }
        }
    }

    Loader {
        objectName: "ordersTabPage"
        // A new tab is a new list: the one left behind is let go.
        sourceComponent: tabPage
        property int shownTab: root.current
        onShownTabChanged: { active = false; active = true }
    }

    Component {
        id: tabPage
        Item {
            id: page
            readonly property string key: OrderTexts.tabs[root.current].value
            AccountList { id: orders; kind: "orders"; status: page.key }
            PagedListView {
                objectName: "ordersList"
                anchors.fill: parent
                list: orders.model
                emptyTitle: OrderTexts.emptyTitle
                emptyMessage: page.key === "all" ? OrderTexts.emptyAll : OrderTexts.emptyStatus
                emptyIcon: "receipt_long"
                emptyActionLabel: page.key === "all" ? OrderTexts.startShopping : ""
                emptyAction: page.key === "all" ? () => Router.go("/c/home") : null
                delegate: OrderCardTile {
                    property var modelData
                    property int index
                    order: modelData || ({})
                    payAction: {
                        if (!modelData || !modelData.actions || modelData.actions.pay !== true)
                            return null
                        const number = modelData.number
                        // Card-to-card orders show their transfer details on the order page;
                        // others are paid through the gateway choice, then the tab reloads.
                        if (modelData.isBankTransfer)
                            return () => Router.push(Routes.orderPath(number))
                        const list = orders.model
                        return () => payer.start(number, () => list.refresh())
                    }
                }
            }
        }
    }
}
