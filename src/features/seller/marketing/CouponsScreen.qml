import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's discount codes ("/s/coupons"): under the title bar the status tabs with
// their counts (the server's statuses, else the built-in four, after "همه"), the
// search by code or title, and under them the chosen tab's coupons page by page as
// cards; the floating button opens the form for a new code. A search reloads every
// tab from its first page.
//
// Keys: Tab reaches the tabs, the search, each card with its code, switch and menu, and
// the floating button; Enter or Space runs them; Left and Right move between tabs; Esc
// closes an open sheet (or leaves the page); F5 or Ctrl+R reloads the tab's list.
SellerPage {
    id: root
    objectName: "couponsScreen"
    title: MarketingTexts.couponsTitle
    subtitle: MarketingTexts.couponsSubtitle
    property int current: 0
    readonly property var tabs: page.tabs
    readonly property string currentKey: tabs.length > 0 ? tabs[Math.min(current, tabs.length - 1)].key : ""

    CouponsState {
        id: page
        objectName: "couponsState"
        view: root
        // New statuses from the server keep the chosen tab when it is still there.
        property string chosenKey: ""
        onTabsChanged: {
            for (let i = 0; i < tabs.length; ++i)
                if (tabs[i].key === chosenKey) {
                    root.current = i
                    return
                }
            root.current = 0
        }
    }

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "couponNew"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: MarketingTexts.newCoupon
        onClicked: page.create()
    }

    ColumnLayout {
        spacing: 0

        StatusTabBar {
            Layout.fillWidth: true
            objectName: "couponTabBar"
            tabs: root.tabs
            counts: page.counts
            current: root.current
            countStyle: "inline"
            namePrefix: "coupon"
            onActivated: index => {
                root.current = index
                page.chosenKey = root.tabs[index].key
            }
        }

        SellerSearchField {
            id: search
            objectName: "couponSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 900
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 4
            hint: MarketingTexts.couponSearchHint
            clearCallback: page.query !== "" ? () => page.setQuery("") : null
            onSubmitted: text => page.setQuery(text)
        }

        Loader {
            objectName: "couponTabPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A new tab is a new list: the one left behind is let go.
            sourceComponent: tabPage
            property string shownKey: root.currentKey
            onShownKeyChanged: {
                active = false
                active = true
            }
        }
    }

    Component {
        id: tabPage
        Item {
            id: tab
            readonly property string key: root.currentKey
            CouponList {
                id: coupons
                objectName: "couponList"
                status: tab.key
                view: tab
            }
            Shortcut {
                sequences: ["F5", "Ctrl+R"]
                onActivated: coupons.model.refresh()
            }
            PagedListView {
                objectName: "couponListView"
                anchors.fill: parent
                list: coupons.model
                emptyIcon: "confirmation_number"
                emptyTitle: coupons.query !== "" ? MarketingTexts.noResult : MarketingTexts.couponsEmptyTitle
                emptyMessage: coupons.query !== "" ? "" : MarketingTexts.couponsEmptyMessage
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 8
                bottomPadding: 96
                separatorHeight: 12
                delegate: CouponCard {
                    id: card
                    busy: coupons.busyIds.indexOf(card.row.id) >= 0
                    onEditRequested: coupons.edit(card.row.id)
                    onActiveRequested: active => coupons.setActive(card.row.id, active)
                    onCopyRequested: coupons.copy(card.row.code)
                    onMenuChosen: value => coupons.choose(card.row.id, value)
                }
            }
        }
    }
}
