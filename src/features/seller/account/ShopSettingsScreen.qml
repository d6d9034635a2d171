import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's own settings ("/s/shop-settings"): seven cards, each saved by its own
// button (the notifications at each switch): identity with logo and banner, contact,
// legal identity and public display, bank account, notifications, vacation and order
// preparation; then the note on locked data. The web panel's page opens from the bar
// (http and https addresses only).
//
// Keys: Tab walks each section's fields and its save button; Enter presses a focused
// button; the wheel and arrows scroll; F5 or Ctrl+R reloads, the sections keeping what
// was typed.
SellerPage {
    id: root
    objectName: "shopSettingsScreen"
    title: ShopSettingsTexts.title
    subtitle: shop.phase === "data" ? shop.settings.shopName : ""

    ShopSettingsState {
        id: shop
        objectName: "shopSettingsState"
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: shop.refresh()
    }

    actions: [
        IconButton {
            objectName: "openPanel"
            visible: shop.phase === "data" && shop.settings.panelUrl !== ""
            icon: "open_in_new"
            tooltip: ShopSettingsTexts.openPanel
            color: Theme.onSurface
            onClicked: shop.openPanel()
        }
    ]

    ColumnLayout {
        objectName: "shopSettingsLoading"
        visible: shop.phase === "loading"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 16
        width: Math.min(parent.width - 40, 720)
        spacing: 14
        ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 260; radius: 20 }
        ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 220; radius: 20 }
    }

    FinErrorOrLocked {
        objectName: "shopSettingsError"
        visible: shop.phase === "error"
        anchors.fill: parent
        anchors.topMargin: 60
        error: shop.error
        retryCallback: () => shop.retry()
    }

    ScrollPage {
        id: scroller
        objectName: "shopSettingsPage"
        anchors.fill: parent
        visible: shop.phase === "data"
        maxContentWidth: 760
        refreshable: true
        refreshing: shop.reloading
        onRefresh: shop.refresh()

        ColumnLayout {
            spacing: 14
            Loader {
                Layout.fillWidth: true
                active: shop.phase === "data"
                sourceComponent: ColumnLayout {
                    spacing: 14
                    ShopIdentitySection { Layout.fillWidth: true; page: shop }
                    ShopContactSection { Layout.fillWidth: true; page: shop }
                    ShopLegalSection { Layout.fillWidth: true; page: shop }
                    ShopBankSection { Layout.fillWidth: true; page: shop }
                    ShopNotificationsSection { Layout.fillWidth: true; page: shop }
                    ShopVacationSection { Layout.fillWidth: true; page: shop }
                    ShopPreparationSection { Layout.fillWidth: true; page: shop }
                    NoteBox {
                        objectName: "lockedNote"
                        Layout.fillWidth: true
                        icon: "info_outline"
                        text: ShopSettingsTexts.lockedNote
                    }
                }
            }
        }
    }
}
