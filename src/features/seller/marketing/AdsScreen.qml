import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's product ads ("/s/ads"): the wallet in the subtitle, the status tabs with
// their counts, and the chosen tab's ads page by page as cards. The floating button
// opens the purchase page while buying is on; when the server has switched buying
// off, an amber note says so and the history and the cancellations stay. A purchase
// made on that page reloads every tab.
//
// Keys: Tab reaches the tabs, each card's cancel button and the floating button;
// Enter or Space runs them; Left and Right move between tabs; Esc closes an open
// sheet (or leaves the page); F5 or Ctrl+R reloads the tab's list.
SellerPage {
    id: root
    objectName: "adsScreen"
    title: AdTexts.title
    subtitle: page.subtitle
    property int current: 0
    readonly property var tabs: page.tabs
    readonly property string currentKey: tabs.length > 0 ? tabs[Math.min(current, tabs.length - 1)].key : ""

    AdsState {
        id: page
        objectName: "adsState"
        view: root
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

    floatingButton: page.buyingOn ? buyButton : null
    property Item buyButton: PrimaryButton {
        objectName: "adBuy"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "campaign"
        label: AdTexts.buy
        visible: page.buyingOn
        onClicked: page.buy()
    }

    ColumnLayout {
        spacing: 0

        StatusTabBar {
            Layout.fillWidth: true
            objectName: "adTabBar"
            tabs: root.tabs
            counts: page.counts
            current: root.current
            countStyle: "inline"
            namePrefix: "ad"
            onActivated: index => {
                root.current = index
                page.chosenKey = root.tabs[index].key
            }
        }

        NoteBox {
            objectName: "adBuyingOff"
            visible: !page.buyingOn
            Layout.fillWidth: true
            Layout.maximumWidth: 900
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            tone: "#D97706"
            icon: "info_outline"
            text: AdTexts.buyingOff
        }

        Loader {
            objectName: "adTabPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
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
            AdList {
                id: ads
                objectName: "adList"
                status: tab.key
                view: tab
            }
            Shortcut {
                sequences: ["F5", "Ctrl+R"]
                onActivated: ads.model.refresh()
            }
            PagedListView {
                objectName: "adListView"
                anchors.fill: parent
                list: ads.model
                emptyIcon: "campaign"
                emptyTitle: AdTexts.emptyTitle
                emptyMessage: AdTexts.emptyMessage
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 12
                bottomPadding: 96
                separatorHeight: 12
                delegate: AdCard {
                    id: card
                    busy: ads.busyIds.indexOf(card.row.id) >= 0
                    onCancelRequested: ads.cancel(card.row.id)
                }
            }
        }
    }
}
