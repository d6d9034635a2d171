import QtQuick
import QtQuick.Layouts
import Kelvaro

// A product on the wishlist: picture, name, rating and price, with the buy button
// (to the product page, where the variant is chosen) and the remove button.
SoftCard {
    id: tile
    objectName: "wishlistTile"
    property var card
    signal removeRequested()

    padding: 10
    shadow: true
    interactive: true
    onClicked: Router.push(Routes.productPath(card.slug))

    FontMetrics {
        id: nameMetrics
        font: name.font
    }

    ColumnLayout {
        // The whole tile: the price and the buy button keep to its foot.
        height: parent ? parent.height : implicitHeight
        spacing: 8
        AppImage {
            objectName: "wishlistTileImage"
            Layout.fillWidth: true
            Layout.preferredHeight: width
            url: tile.card.imageUrl
            fit: NetworkImage.Contain
            radius: 14
            fallbackIcon: "image"
            background: Theme.surfaceContainerLow
            IconButton {
                objectName: "wishlistTileRemove"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 6
                width: 34
                height: 34
                icon: "delete_outline"
                iconSize: 20
                color: Theme.error
                tooltip: WishlistTexts.remove
                onClicked: tile.removeRequested()
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    radius: width / 2
                    color: AppColors.alpha(Theme.surface, 0.92)
                }
            }
            BadgeChip {
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.margins: 6
                visible: !!(tile.card.promotion && tile.card.promotion.badge)
                label: visible ? tile.card.promotion.badge : ""
                explicitColor: AppColors.parse(visible ? tile.card.promotion.color : "", "#F59E0B")
                solid: true
                small: true
            }
        }
        AppText {
            id: name
            objectName: "wishlistTileName"
            Layout.fillWidth: true
            // Two lines are kept for every name, so that the tiles of a row line up.
            Layout.preferredHeight: Math.ceil(nameMetrics.height * lineHeight * 2)
            text: tile.card.name
            textStyle: "titleSmall"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        RatingChip {
            visible: tile.card.rating && tile.card.rating.count > 0
            rating: tile.card.rating ? tile.card.rating.avg : 0
            reviewCount: tile.card.rating ? tile.card.rating.count : 0
        }
        Item { Layout.fillHeight: true }
        PriceText {
            objectName: "wishlistTilePrice"
            Layout.fillWidth: true
            size: PriceSize.Medium
            price: tile.card.price
            oldPrice: tile.card.compare_price !== undefined && tile.card.compare_price !== null ? tile.card.compare_price : undefined
            discountPercent: tile.card.percent !== undefined && tile.card.percent !== null ? tile.card.percent : undefined
            available: tile.card.in_stock !== false
        }
        PrimaryButton {
            objectName: "wishlistTileBuy"
            Layout.fillWidth: true
            buttonHeight: 40
            gradient: false
            label: WishlistTexts.buy
            icon: "shopping_cart"
            onClicked: Router.push(Routes.productPath(tile.card.slug))
        }
    }
}
