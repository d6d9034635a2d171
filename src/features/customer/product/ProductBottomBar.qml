import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The bar under the product page: the price and the one main action that fits, from
// the back-in-stock notice, buying on the web site and adding to the cart to the
// quantity of the line already in the cart.
Item {
    id: root
    objectName: "productBottomBar"
    property ProductPage page
    readonly property var bar: page ? page.bottomBar : ({})
    readonly property var line: page ? page.cartLine : ({})
    readonly property bool hasLine: line.id !== undefined
    property bool adding: false
    // In wide windows the action keeps a button's width at the end of the bar.
    readonly property bool wide: width >= 840
    readonly property real buttonWidth: 340
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    // At most 72 high: 12 above and below the 48 of its buttons.
    implicitHeight: 72

    function add() {
        if (!root.bar.cartVariantId)
            return
        adding = true
        const life = root.life
        page.addToCart().then(() => {
            if (!life.alive)
                return
            Toast.show(root, ProductTexts.addedToCart, "check_circle", {
                actionLabel: ProductTexts.viewCart,
                onAction: () => Router.go("/c/cart"),
                target: "/c/cart"
            })
        }, error => {
            if (life.alive)
                Toast.error(root, error)
        }).then(() => {
            if (life.alive)
                root.adding = false
        })
    }

    function openAlert() {
        Sheets.showAppSheet(root, alertSheet, {
            title: ProductTexts.alertTitle,
            properties: {
                productId: page.product.id,
                productName: page.product.name,
                variantId: root.bar.cartVariantId
            }
        })
    }

    SoftShadow {
        anchors.fill: strip
        anchors.margins: -blur
        blur: 16
        offsetY: -4
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.3 : 0.06)
        radius: 0
    }
    Rectangle {
        id: strip
        anchors.fill: parent
        color: Theme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: Theme.outlineVariant
        }
    }

    RowLayout {
        width: Math.min(parent.width, 1280) - 40
        x: (parent.width - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        PriceText {
            objectName: "bottomBarPrice"
            visible: root.bar.showPrice === true
            price: root.bar.price !== undefined ? root.bar.price : 0
            oldPrice: root.bar.comparePrice
            size: PriceSize.Large
        }
        Item {
            Layout.fillWidth: true
            visible: root.bar.showPrice === true
        }

        Item {
            Layout.fillWidth: true
            visible: root.bar.showPrice !== true && root.wide
        }
        PrimaryButton {
            objectName: "bottomBarNotify"
            buttonHeight: 48
            visible: root.bar.action === "alert"
            expand: false
            Layout.fillWidth: !root.wide
            Layout.preferredWidth: root.buttonWidth
            label: ProductTexts.notifyMe
            icon: "notifications_active"
            gradient: false
            color: Theme.secondary
            foregroundColor: Theme.onSecondary
            onClicked: root.openAlert()
        }
        PrimaryButton {
            objectName: "bottomBarSite"
            buttonHeight: 48
            visible: root.bar.action === "site"
            expand: false
            Layout.fillWidth: !root.wide
            Layout.preferredWidth: root.buttonWidth
            label: ProductTexts.buyOnSite
            icon: "open_in_new"
            onClicked: Links.openProductOnSite(root, root.bar.siteUrl)
        }
        PrimaryButton {
            objectName: "bottomBarAdd"
            buttonHeight: 48
            visible: root.bar.action === "add" && !root.hasLine
            expand: false
            Layout.fillWidth: !root.wide
            Layout.preferredWidth: root.buttonWidth
            label: ProductTexts.addToCart
            icon: "add_shopping_cart"
            loading: root.adding
            enabled: !(root.page && root.page.switching)
            onClicked: root.add()
        }
        RowLayout {
            visible: root.bar.action === "add" && root.hasLine
            spacing: 10
            QuantityStepper {
                objectName: "bottomBarStepper"
                value: root.hasLine ? root.line.qty : 1
                minimum: root.hasLine ? root.line.minimum : 1
                maximum: root.hasLine ? root.line.maximum : 99
                busy: root.hasLine && root.line.busy
                removeCallback: () => {
                    const life = root.life
                    root.page.removeLine().catch(error => {
                        if (life.alive)
                            Toast.error(root, error)
                    })
                }
                onChanged: value => root.page.changeQuantity(value)
            }
            SecondaryButton {
                objectName: "bottomBarViewCart"
                Layout.fillWidth: false
                buttonHeight: 48
                label: ProductTexts.viewCart
                icon: "shopping_bag"
                onClicked: Router.go("/c/cart")
            }
        }
    }

    Component {
        id: alertSheet
        StockAlertForm {}
    }
}
