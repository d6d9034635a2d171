import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's shipping methods ("/s/shipping"): the note of who ships (the platform's
// note in amber, or the warning that no method is active), then one card per method
// in the server's order with its switch and menu, or the empty state that leads to a
// first method. The bar's button opens the shipping settings; the floating button the
// form for a new method. The list reloads after every change and after a saved form.
//
// Keys: Tab reaches the settings button, each card with its switch and menu, and the
// floating button; Enter or Space runs them; the arrows, PageUp/PageDown and the
// wheel scroll; F5 or Ctrl+R reloads; Esc closes an open sheet (or leaves the page).
SellerPage {
    id: root
    objectName: "shippingMethodsScreen"
    title: ShippingTexts.methodsTitle
    property bool refreshing: false

    function refresh() {
        if (refreshing)
            return
        refreshing = true
        const done = () => { root.refreshing = false }
        const promise = page.reload()
        if (promise)
            promise.then(done, done)
        else
            done()
    }

    ShippingMethodsState {
        id: page
        objectName: "shippingMethodsState"
        view: root
    }

    actions: [
        SellerAppBarButton {
            objectName: "shippingSettingsButton"
            icon: "tune"
            tooltip: ShippingTexts.settingsAction
            onClicked: Router.push("/s/shipping/settings")
        }
    ]

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "shippingMethodNew"
        visible: page.loaded
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: ShippingTexts.newMethod
        onClicked: page.create()
    }

    Item {
        anchors.fill: parent

        SkeletonList {
            objectName: "shippingMethodsSkeleton"
            anchors.fill: parent
            visible: page.loading
            rowCount: 4
        }
        ErrorView {
            objectName: "shippingMethodsError"
            anchors.fill: parent
            visible: page.failed
            error: page.error
            retryCallback: () => page.reload()
        }
        ScrollPage {
            id: list
            objectName: "shippingMethodsList"
            anchors.fill: parent
            visible: page.loaded
            leftPadding: 16
            rightPadding: 16
            topPadding: page.methods.length > 0 ? 12 : 16
            bottomPadding: page.methods.length > 0 ? 96 : 16
            maxContentWidth: 900
            refreshable: page.methods.length > 0
            refreshing: root.refreshing
            onRefresh: root.refresh()

            ColumnLayout {
                spacing: 0
                NoteBox {
                    objectName: "shippingMethodsNote"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                    visible: (page.note.text || "") !== ""
                    text: page.note.text || ""
                    tone: page.note.platform === true ? "#D97706" : "#2563EB"
                    icon: page.note.platform === true ? "warning" : "info_outline"
                }
                Repeater {
                    model: page.methods
                    delegate: ShippingMethodCard {
                        id: card
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        busy: page.busyIds.indexOf(card.modelData.id) >= 0
                        onEditRequested: page.edit(card.modelData.id)
                        onActiveRequested: active => page.setActive(card.modelData.id, active)
                        onMenuChosen: value => page.choose(card.modelData.id, value)
                    }
                }
                Item {
                    visible: page.methods.length === 0
                    Layout.preferredHeight: 24
                }
                EmptyState {
                    objectName: "shippingMethodsEmpty"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    visible: page.methods.length === 0
                    icon: "local_shipping"
                    title: ShippingTexts.emptyTitle
                    message: ShippingTexts.emptyMessage
                    actionLabel: ShippingTexts.emptyAction
                    actionCallback: () => page.create()
                }
            }
        }
        Shortcut {
            sequences: ["F5", "Ctrl+R"]
            enabled: page.loaded && page.methods.length === 0
            onActivated: root.refresh()
        }
    }
}
