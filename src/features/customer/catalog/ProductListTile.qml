import QtQuick
import QtQuick.Layouts
import Kelvaro

// The horizontal product row of a product list in list view: picture, name, rating,
// promotion and shop, and the price. A tap pushes the product page (image tag "list").
Item {
    id: root
    objectName: "productListTile:" + (card ? card.slug : "")
    property var card: ({})
    readonly property bool inStock: card.inStock !== false

    implicitWidth: 480
    implicitHeight: 128

    CardShadow {
        objectName: "productListTileShadow"
        anchors.fill: shell
        radius: 20
        hollow: true
    }

    Rectangle {
        id: shell
        anchors.fill: parent
        radius: 20
        color: Theme.surface
        border.width: Theme.dark ? 1 : 0
        border.color: AppColors.alpha(Theme.outline, 0.6)

        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Rectangle {
                objectName: "productHeroTag:product-" + root.card.id + "-list"
                Layout.preferredWidth: 104
                Layout.preferredHeight: 104
                radius: 16
                color: Theme.surfaceContainerLow
                AppImage {
                    anchors.fill: parent
                    anchors.margins: 6
                    image: root.card.image
                    fit: NetworkImage.Contain
                    background: "transparent"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 4
                AppText {
                    Layout.fillWidth: true
                    text: Fmt.rtl(root.card.name || "")
                    weight: Font.Medium
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    RatingChip {
                        visible: root.card.ratingCount > 0
                        rating: root.card.ratingAverage || 0
                        reviewCount: root.card.ratingCount || 0
                    }
                    BadgeChip {
                        visible: !!root.card.promotionLabel
                        small: true
                        label: root.card.promotionLabel || ""
                        explicitColor: AppColors.parse(root.card.promotionColor, "#F59E0B")
                    }
                    AppText {
                        visible: !!root.card.sellerName
                        text: root.card.sellerName || ""
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                }
                Item { Layout.fillHeight: true }
                RowLayout {
                    id: priceRow
                    Layout.fillWidth: true
                    spacing: 8
                    PriceText {
                        Layout.fillWidth: true
                        price: root.card.price || 0
                        oldPrice: root.card.comparePrice
                        discountPercent: root.card.percent
                        size: PriceSize.Medium
                        available: root.inStock
                    }
                    // The heart's place; the heart itself lies above the row's tap area.
                    Item {
                        Layout.preferredWidth: 34
                        Layout.preferredHeight: 34
                    }
                }
            }
        }
    }
    TapLayer { radius: 20; onActivated: Links.push(Routes.productPath(root.card.slug, "list")) }
    // Above the row's own tap area, at the end of the price row.
    WishlistHeart {
        objectName: "listTileHeart"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 12 }
        anchors.bottomMargin: 12 + (priceRow.height - height) / 2
        visible: root.card.id !== undefined
        card: root.card
        size: 34
        background: false
    }
}
