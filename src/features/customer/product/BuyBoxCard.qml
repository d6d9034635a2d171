import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Who sells the product, at what price, whether it is in stock, how soon it ships and
// under which warranty; and the way to the other sellers' offers. Dimmed while the
// page for a new choice is fetched.
SoftCard {
    id: root
    objectName: "buyBoxCard"
    property ProductPage page
    readonly property var box: page ? page.buyBox : ({})
    // Read from the box itself, so that no line sees a ready flag ahead of its box.
    readonly property bool ready: box !== undefined && box.hasPrice !== undefined
    shadow: true
    bordered: true
    visible: ready

    function openOffers() {
        Sheets.showAppSheet(root, offersSheet, {
            title: ProductTexts.offersTitle,
            properties: {
                page: root.page,
                productId: root.page.product.id,
                variantId: root.page.selectedVariantId
            }
        })
    }

    ColumnLayout {
        spacing: 12
        opacity: root.page && root.page.switching ? 0.55 : 1
        Behavior on opacity { NumberAnimation { duration: 200 } }

        // Seller.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 12
                color: AppColors.alpha(Theme.primary, Theme.tintAlpha)
                AppIcon {
                    anchors.centerIn: parent
                    name: "storefront"
                    size: 20
                    color: Theme.primary
                }
            }
            ColumnLayout {
                id: sellerBlock
                Layout.fillWidth: true
                spacing: 2
                readonly property bool linked: root.ready && root.box.sellerSlug !== ""
                AppText {
                    objectName: "buyBoxSeller"
                    Layout.fillWidth: true
                    text: root.ready ? root.box.sellerName : ""
                    textStyle: "titleMedium"
                    weight: 700
                    elide: Text.ElideRight
                    font.underline: sellerBlock.linked && sellerHover.hovered
                }
                Row {
                    spacing: 8
                    visible: root.ready && (root.box.sellerRating !== "" || root.box.sellerScore !== "")
                    Row {
                        spacing: 3
                        visible: root.ready && root.box.sellerRating !== ""
                        AppIcon { name: "star"; size: 14; color: "#F59E0B"; anchors.verticalCenter: parent.verticalCenter }
                        AppText {
                            objectName: "buyBoxSellerRating"
                            text: root.ready ? root.box.sellerRating : ""
                            textStyle: "labelMedium"
                        }
                    }
                    AppText {
                        objectName: "buyBoxSellerScore"
                        visible: root.ready && root.box.sellerScore !== ""
                        text: root.ready ? root.box.sellerScore : ""
                        textStyle: "labelMedium"
                        color: Theme.success
                    }
                }
                HoverHandler {
                    id: sellerHover
                    enabled: sellerBlock.linked
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    enabled: sellerBlock.linked
                    onTapped: Router.push(Routes.sellerPath(root.box.sellerSlug))
                }
            }
            BadgeChip {
                objectName: "buyBoxExact"
                visible: root.ready && root.box.exact
                label: ProductTexts.yourChoice
                tone: BadgeTone.Info
                small: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }

        // Price.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppText {
                objectName: "buyBoxUnavailable"
                visible: root.ready && !root.box.hasPrice
                text: ProductTexts.unavailable
                textStyle: "titleLarge"
                color: Theme.onSurfaceVariant
            }
            PriceText {
                objectName: "buyBoxPrice"
                visible: root.ready && root.box.hasPrice
                price: root.ready ? root.box.price : 0
                oldPrice: root.ready ? root.box.comparePrice : undefined
                discountPercent: root.ready ? root.box.percent : undefined
                size: PriceSize.Large
                available: root.ready && root.box.inStock
            }
            Item { Layout.fillWidth: true }
            BadgeChip {
                objectName: "buyBoxPromotion"
                visible: root.ready && root.box.promotionLabel !== ""
                label: root.ready ? root.box.promotionLabel : ""
                explicitColor: root.ready ? AppColors.parse(root.box.promotionColor, "#F59E0B") : undefined
                solid: true
                small: true
            }
        }

        Fact {
            objectName: "buyBoxStock"
            icon: root.ready && root.box.inStock ? "check_circle" : "remove_circle"
            text: root.ready ? root.box.stockText : ""
            tint: root.ready && root.box.inStock ? Theme.success : Theme.error
        }
        Fact {
            objectName: "buyBoxDelivery"
            icon: root.ready ? root.box.deliveryIcon : ""
            text: root.ready ? root.box.deliveryText : ""
        }
        Fact {
            objectName: "buyBoxWarranty"
            visible: root.ready && root.box.warranty !== ""
            icon: "verified_user"
            text: root.ready ? root.box.warranty : ""
        }

        SecondaryButton {
            objectName: "buyBoxOtherSellers"
            Layout.fillWidth: true
            visible: root.ready && root.box.otherOffersCount > 0
            buttonHeight: 44
            icon: "storefront"
            label: root.ready ? root.box.otherOffersLabel : ""
            onClicked: root.openOffers()
        }
    }

    // An icon and a line; a given colour tints both.
    component Fact: RowLayout {
        id: fact
        property string icon
        property string text
        property var tint: undefined
        readonly property bool tinted: tint !== undefined
        Layout.fillWidth: true
        spacing: 8
        AppIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: fact.icon
            size: 18
            color: fact.tinted ? fact.tint : Theme.onSurfaceVariant
        }
        AppText {
            objectName: fact.objectName + "Text"
            Layout.fillWidth: true
            text: fact.text
            textStyle: "bodyMedium"
            color: fact.tinted ? fact.tint : Theme.onSurface
            wrapMode: Text.Wrap
        }
    }

    Component {
        id: offersSheet
        OffersList {}
    }
}
