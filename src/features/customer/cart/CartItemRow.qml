import QtQuick
import QtQuick.Layouts
import Kelvaro

// One cart line (or saved-for-later line): picture, name, variant, chips, the
// quantity stepper, the price and the line's actions.
RowLayout {
    id: row
    objectName: saved ? "cartSavedRow" : "cartItemRow"
    property var item
    property bool saved: false
    readonly property bool busy: CartBusyItems.ids.indexOf(item.id) >= 0
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    spacing: 14

    // The screen's liveness: a removed line's row is gone at once, but its failure is
    // still shown while the screen is open (the line then comes back).
    property var screenLife: null

    // Runs an action and shows its failure while the row (or, for a removal, the
    // screen) is still there.
    function run(start, untilScreenCloses) {
        const win = row.Window.window
        const life = untilScreenCloses && row.screenLife ? row.screenLife : row.life
        start().then(() => {}, error => {
            if (life.alive && win)
                Toast.error(win, error)
        })
    }

    AppImage {
        objectName: "cartItemImage"
        Layout.preferredWidth: 84
        Layout.preferredHeight: 84
        Layout.alignment: Qt.AlignTop
        image: row.item.hasImage ? row.item.image : undefined
        fit: NetworkImage.Contain
        radius: 14
        fallbackIcon: "image"
        TapLayer { radius: 12; onActivated: Router.push(Routes.productPath(row.item.slug)) }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 6

        AppText {
            objectName: "cartItemName"
            Layout.fillWidth: true
            text: row.item.name
            textStyle: "titleSmall"
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        AppText {
            objectName: "cartItemVariant"
            Layout.fillWidth: true
            visible: text !== ""
            text: row.item.variantLabel
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            // From the line itself: a chip's own visible also follows this row's.
            visible: row.item.promotionLabel !== "" || row.item.lowStock || (!row.saved && row.item.outOfStock)
            BadgeChip {
                objectName: "cartItemPromotion"
                visible: row.item.promotionLabel !== ""
                label: row.item.promotionLabel
                tone: BadgeTone.Brand
                explicitColor: AppColors.parse(row.item.promotionColor, "#F59E0B")
                small: true
            }
            BadgeChip {
                objectName: "cartItemLowStock"
                visible: row.item.lowStock
                label: CartTexts.lowStock(row.item.available)
                tone: BadgeTone.Warning
                small: true
            }
            BadgeChip {
                objectName: "cartItemOutOfStock"
                visible: !row.saved && row.item.outOfStock
                label: CartTexts.outOfStock
                tone: BadgeTone.Sale
                small: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 12
            QuantityStepper {
                objectName: "cartItemStepper"
                visible: !row.saved
                compact: true
                value: row.item.qty
                minimum: row.item.minQty
                maximum: row.item.stepperMax
                busy: row.busy
                removeCallback: () => row.run(() => CartController.removeLine(row.item.id), true)
                onChanged: value => CartController.changeQty(row.item.id, value)
            }
            Item { Layout.fillWidth: true }
            PriceText {
                objectName: "cartItemPrice"
                size: PriceSize.Small
                endAligned: true
                price: row.saved ? row.item.unitPrice.amount : row.item.total.amount
                oldPrice: !row.item.hasComparePrice ? undefined
                          : row.saved ? row.item.comparePrice.amount : row.item.lineComparePrice.amount
            }
        }

        Row {
            spacing: 4
            TextButton {
                objectName: "cartItemSaveForLater"
                visible: !row.saved
                compact: true
                icon: "bookmark_border"
                label: CartTexts.saveForLater
                onClicked: row.run(() => CartController.saveLineForLater(row.item.id), false)
            }
            TextButton {
                objectName: "cartItemMoveToCart"
                visible: row.saved
                compact: true
                icon: "add_shopping_cart"
                label: CartTexts.moveToCart
                onClicked: row.run(() => CartController.moveSavedToCart(row.item.id), false)
            }
            TextButton {
                objectName: "cartItemRemoveSaved"
                visible: row.saved
                compact: true
                icon: "delete_outline"
                label: CartTexts.removeSaved
                color: Theme.error
                onClicked: row.run(() => CartController.removeSavedLine(row.item.id), false)
            }
        }
    }
}
