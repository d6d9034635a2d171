import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The offers sheet: every seller's offer for the chosen variant, each with "انتخاب"
// (make it the page's buy box) and "افزودن" (put it straight into the cart).
ColumnLayout {
    id: root
    objectName: "offersList"
    property var sheet
    property ProductPage page
    property var productId: 0
    property var variantId: 0
    readonly property bool canAdd: !(page && page.product.isDigital && page.digitalBlocked)
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 10

    ProductOffers {
        id: offers
        productId: root.productId
        variantId: root.variantId
    }

    SkeletonList {
        objectName: "offersSkeleton"
        Layout.fillWidth: true
        Layout.preferredHeight: 3 * (44 + 24)
        visible: offers.loading
        rowCount: 3
        thumbnailSize: 44
        padding: 0
    }
    ErrorView {
        objectName: "offersError"
        Layout.fillWidth: true
        visible: offers.failed
        compact: true
        error: offers.error
    }
    AppText {
        objectName: "offersEmpty"
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        visible: !offers.loading && !offers.failed && offers.offers.length === 0
        text: ProductTexts.noOffers
        horizontalAlignment: Text.AlignHCenter
        color: Theme.onSurfaceVariant
    }

    Repeater {
        model: offers.offers
        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: "offerRow"
            property bool adding: false
            Layout.fillWidth: true
            implicitHeight: rowColumn.implicitHeight + 28
            radius: 16
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant

            function choose() {
                const page = root.page
                const id = row.modelData.listingVariantId
                root.sheet.closeWith(undefined)
                page.selectOffer(id)
            }
            function add() {
                adding = true
                const life = root.life
                const sheet = root.sheet
                root.page.addOffer(row.modelData).then(() => {
                    if (!life.alive)
                        return
                    Toast.success(root, ProductTexts.addedToCart)
                    sheet.closeWith(true)
                }, error => {
                    if (!life.alive)
                        return
                    row.adding = false
                    Toast.error(root, error)
                })
            }

            ColumnLayout {
                id: rowColumn
                anchors.fill: parent
                anchors.margins: 14
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppText {
                        objectName: "offerSeller"
                        text: row.modelData.sellerName
                        textStyle: "titleMedium"
                        weight: 700
                        elide: Text.ElideRight
                        Layout.maximumWidth: rowColumn.width * 0.6
                    }
                    AppText {
                        visible: row.modelData.sellerScore !== ""
                        text: row.modelData.sellerScore
                        textStyle: "labelMedium"
                        color: Theme.success
                    }
                    Item { Layout.fillWidth: true }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 12
                    visible: row.modelData.preparation !== "" || row.modelData.warranty !== ""
                    AppText {
                        visible: row.modelData.preparation !== ""
                        text: row.modelData.preparation
                        textStyle: "bodySmall"
                    }
                    AppText {
                        visible: row.modelData.warranty !== ""
                        text: row.modelData.warranty
                        textStyle: "bodySmall"
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    PriceText {
                        objectName: "offerPrice"
                        price: row.modelData.price
                        oldPrice: row.modelData.comparePrice
                        discountPercent: row.modelData.percent
                        available: row.modelData.inStock
                    }
                    Item { Layout.fillWidth: true }
                    TextButton {
                        objectName: "offerChoose"
                        label: ProductTexts.chooseOffer
                        onClicked: row.choose()
                    }
                    PrimaryButton {
                        objectName: "offerAdd"
                        expand: false
                        buttonHeight: 40
                        label: ProductTexts.addOffer
                        icon: "add_shopping_cart"
                        loading: row.adding
                        enabled: row.modelData.inStock && root.canAdd
                        onClicked: row.add()
                    }
                }
            }
        }
    }
}
