import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's promotions and flash sales ("/s/promotions"): under the title bar (with the
// flash-sales-only filter as its action) the status tabs with their counts (the server's
// statuses, else the built-in four, after "همه"), the search by name, and under them the
// chosen tab's promotions page by page as cards; the floating button opens the form for
// a new one. The filter and a search reload every tab from its first page.
//
// Keys: Tab reaches the filter, the tabs, the search, each card with its switch, items
// chip and menu, and the floating button; Enter or Space runs them; Left and Right move
// between tabs; Esc closes an open sheet (or leaves the page); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "promotionsScreen"
    title: PromotionTexts.title
    subtitle: PromotionTexts.subtitle
    property int current: 0
    readonly property var tabs: page.tabs
    readonly property string currentKey: tabs.length > 0 ? tabs[Math.min(current, tabs.length - 1)].key : ""

    PromotionsState {
        id: page
        objectName: "promotionsState"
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

    actions: [
        SellerAppBarButton {
            objectName: "promotionFlashFilter"
            icon: page.flashOnly ? "flash_on" : "flash_off"
            tooltip: page.flashOnly ? PromotionTexts.showAll : PromotionTexts.flashOnly
            onClicked: page.toggleFlashOnly()
        }
    ]

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "promotionNew"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: PromotionTexts.newPromotion
        onClicked: page.create()
    }

    ColumnLayout {
        spacing: 0

        StatusTabBar {
            Layout.fillWidth: true
            objectName: "promotionTabBar"
            tabs: root.tabs
            counts: page.counts
            current: root.current
            countStyle: "inline"
            namePrefix: "promotion"
            onActivated: index => {
                root.current = index
                page.chosenKey = root.tabs[index].key
            }
        }

        SellerSearchField {
            objectName: "promotionSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 900
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 4
            hint: PromotionTexts.searchHint
            clearCallback: page.query !== "" ? () => page.setQuery("") : null
            onSubmitted: text => page.setQuery(text)
        }

        Loader {
            objectName: "promotionTabPage"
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
            PromotionList {
                id: promotions
                objectName: "promotionList"
                status: tab.key
                view: tab
            }
            Shortcut {
                sequences: ["F5", "Ctrl+R"]
                onActivated: promotions.model.refresh()
            }
            PagedListView {
                objectName: "promotionListView"
                anchors.fill: parent
                list: promotions.model
                emptyIcon: "celebration"
                emptyTitle: promotions.query !== "" ? MarketingTexts.noResult : PromotionTexts.emptyTitle
                emptyMessage: promotions.query !== "" ? "" : PromotionTexts.emptyMessage
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 8
                bottomPadding: 96
                separatorHeight: 12
                delegate: SellerPromotionCard {
                    id: card
                    busy: promotions.busyIds.indexOf(card.row.id) >= 0
                    onEditRequested: promotions.edit(card.row.id)
                    onActiveRequested: active => promotions.setActive(card.row.id, active)
                    onItemsRequested: promotions.openItems(card.row.id)
                    onMenuChosen: value => promotions.choose(card.row.id, value)
                }
            }
        }
    }
}
