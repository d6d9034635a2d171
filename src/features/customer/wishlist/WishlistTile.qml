import QtQuick
import QtQuick.Layouts
import Kelvaro

// A product on the wishlist: the product card itself, and under it the buy button
// (to the product page, where the variant is chosen; disabled when out of stock)
// and the outlined remove button.
Item {
    id: tile
    objectName: "wishlistTile"
    // A product card map (CatalogVariants::card).
    property var card: ({})
    readonly property bool inStock: card.inStock !== false
    signal removeRequested()

    implicitWidth: 180
    implicitHeight: 340

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        ProductCardTile {
            objectName: "wishlistTileCard"
            Layout.fillWidth: true
            Layout.fillHeight: true
            card: tile.card
            heroTag: "wishlist"
            showSeller: false
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            // Tonal: the secondary container, not the page's main gradient.
            PrimaryButton {
                objectName: "wishlistTileBuy"
                Layout.fillWidth: true
                buttonHeight: 38
                gradient: false
                color: Theme.secondaryContainer
                // The body text colour: the container's own text colour is too light on it.
                foregroundColor: Theme.onSurface
                labelSize: 12
                iconSize: 16
                icon: "add_shopping_cart"
                enabled: tile.inStock
                label: tile.inStock ? WishlistTexts.buy : WishlistTexts.outOfStock
                onClicked: Links.push(Routes.productPath(tile.card.slug, "wishlist"))
            }
            IconButton {
                objectName: "wishlistTileRemove"
                Layout.preferredWidth: 38
                Layout.preferredHeight: 38
                icon: "delete"
                iconSize: 18
                color: Theme.onSurfaceVariant
                tooltip: WishlistTexts.remove
                onClicked: tile.removeRequested()
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.outline
                }
            }
        }
    }
}
