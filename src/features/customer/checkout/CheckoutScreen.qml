import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The checkout page: the order's lines, the delivery address and shipping (for a
// physical order), payment, options and totals, with the place bar at the bottom.
// Everything shown follows the checkout controller through CheckoutPage.
AppScaffold {
    id: root
    objectName: "checkoutScreen"
    title: CheckoutTexts.title

    readonly property var view: checkout.view
    readonly property bool filled: checkout.hasState && !view.cartEmpty
    readonly property bool wide: width >= 900
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    // The page stays while its order is being placed.
    BackRule.allowed: root.view.placing !== true

    CheckoutPage {
        id: checkout
        objectName: "checkoutPage"
    }

    // Each notice of the controller is shown once.
    property int shownNotice: 0
    Connections {
        target: checkout
        function onNoticeSeqChanged() {
            if (checkout.noticeSeq > root.shownNotice && checkout.notice !== "")
                Toast.warning(root, checkout.notice)
            root.shownNotice = checkout.noticeSeq
        }
    }

    function placeOrder() {
        const life = root.life
        checkout.place().then(outcome => {
            if (!life.alive || !outcome)
                return
            if (outcome.next === "payment") {
                Router.go(Routes.paymentPath(outcome.uuid))
            } else if (outcome.next === "order") {
                Toast.warning(root, CheckoutTexts.payLinkMissing)
                Router.go(Routes.orderPath(outcome.orderNumber))
            } else {
                Router.goWith(Routes.orderSuccessPath(outcome.orderNumber), outcome.result)
            }
        }).catch(error => {
            if (life.alive)
                Toast.error(root, error)
        })
    }

    property Item placeBarItem: PlaceBar {}
    bottomBar: root.filled ? placeBarItem : null

    Item {
        SkeletonList {
            objectName: "checkoutSkeleton"
            anchors.fill: parent
            visible: checkout.loading
            rowCount: 4
        }

        ErrorView {
            objectName: "checkoutError"
            anchors.fill: parent
            visible: checkout.failed && !checkout.hasState
            error: checkout.error
            retryCallback: () => checkout.retry()
        }

        EmptyState {
            objectName: "checkoutEmpty"
            anchors.fill: parent
            visible: checkout.hasState && root.view.cartEmpty
            icon: "shopping_bag"
            title: CheckoutTexts.emptyTitle
            actionLabel: CheckoutTexts.backToShop
            actionCallback: () => Router.go("/c/home")
        }

        AppFlickable {
            id: flick
            objectName: "checkoutContent"
            anchors.fill: parent
            visible: root.filled
            contentHeight: page.implicitHeight + 40
            ScrollBar.vertical: ScrollBar {}

            GridLayout {
                id: page
                width: Math.min(flick.width - 32, root.wide ? 1120 : 720)
                x: (flick.width - width) / 2
                y: 16
                columns: root.wide ? 2 : 1
                columnSpacing: 20
                rowSpacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 0

                    DigitalGoodsNotice {
                        objectName: "checkoutDigitalNotice"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 14
                        visible: root.filled && CartController.digitalGoodsBlocked && root.view.hasDigitalItems
                    }
                    ItemsStrip { view: root.view }
                    CheckoutAddressSection {
                        visible: root.filled && !root.view.digitalOnly
                        view: root.view
                        page: checkout
                    }
                    CheckoutShippingSection {
                        visible: root.filled && !root.view.digitalOnly
                        view: root.view
                        page: checkout
                    }
                    CheckoutPaymentSection {
                        view: root.view
                        page: checkout
                    }
                    CheckoutExtrasSection {
                        view: root.view
                        page: checkout
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: !root.wide
                    Layout.preferredWidth: root.wide ? 360 : -1
                    Layout.alignment: Qt.AlignTop
                    CartSummaryCard {
                        objectName: "checkoutTotals"
                        Layout.fillWidth: true
                        title: CheckoutTexts.summaryTitle
                        summary: root.view.summary
                        shipping: root.view.hasQuote ? root.view.shippingTotal : undefined
                        tax: root.view.hasQuote ? root.view.taxTotal : undefined
                        total: root.view.hasQuote ? root.view.grandTotal : undefined
                        wallet: root.view.hasQuote && root.view.useWallet ? root.view.walletApplicable : undefined
                        payable: root.view.hasQuote ? root.view.payable : undefined
                    }
                }
            }
        }
    }

    // The order's lines as small pictures.
    component ItemsStrip: SectionCard {
        id: strip
        property var view
        objectName: "checkoutItems"
        icon: "shopping_bag"
        title: CheckoutTexts.itemsTitle(view && view.cartCount ? view.cartCount : 0)
        trailing: TextButton {
            objectName: "checkoutEditCart"
            label: CheckoutTexts.edit
            compact: true
            onClicked: Router.go("/c/cart")
        }
        AppListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 70
            orientation: ListView.Horizontal
            spacing: 8
            DesktopScroll.keys: false
            model: strip.view ? strip.view.items : []
            delegate: Rectangle {
                required property var modelData
                width: 70
                height: 70
                radius: 14
                color: Theme.surfaceContainerLow
                clip: true
                AppImage {
                    anchors.fill: parent
                    anchors.margins: 4
                    url: parent.modelData.image
                    fit: NetworkImage.Contain
                }
                Rectangle {
                    visible: parent.modelData.qty > 1
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.margins: 4
                    width: Math.max(20, qtyText.implicitWidth + 8)
                    height: 20
                    radius: 10
                    color: Theme.primary
                    AppText {
                        id: qtyText
                        anchors.centerIn: parent
                        text: Fmt.number(parent.parent.modelData.qty)
                        color: "white"
                        weight: 700
                        textStyle: "labelSmall"
                    }
                }
            }
        }
    }

    // The amount to pay and the place button.
    component PlaceBar: Rectangle {
        objectName: "checkoutPlaceBar"
        implicitHeight: 76
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outline
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            ColumnLayout {
                spacing: 2
                AppText {
                    text: CheckoutTexts.payableCaption
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "checkoutPayable"
                    text: Fmt.toman(root.view.payable)
                    textStyle: "titleMedium"
                    weight: 700
                }
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "checkoutPlaceButton"
                Layout.preferredWidth: 180
                buttonHeight: 50
                expand: false
                icon: "lock"
                label: root.view.placeLabel || CheckoutTexts.placeAndPay
                enabled: root.view.canPlace === true
                loading: root.view.placing === true
                onClicked: root.placeOrder()
            }
        }
    }
}
