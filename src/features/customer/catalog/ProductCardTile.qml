import QtQuick
import QtQuick.Layouts
import Kelvaro

// The vertical product card of every grid, shelf and wishlist cell. `card` is a
// product map (CatalogVariants::card); a tap pushes the product page with the
// card's own image tag (`heroTag`: "list", "wishlist" or a shelf's scope).
Item {
    id: root
    objectName: "productCard:" + (card ? card.slug : "")
    property var card: ({})
    property string heroTag: "list"
    property bool showSeller: false
    readonly property bool inStock: card.inStock !== false

    implicitWidth: 160
    implicitHeight: 292

    CardShadow {
        objectName: "productCardShadow"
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

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                id: imageArea
                objectName: "productHeroTag:product-" + root.card.id + "-" + root.heroTag
                Layout.fillWidth: true
                Layout.preferredHeight: width
                // Only the card's top corners are round: the lower ones fall outside the
                // clip. (One piece, and not opaque: the software renderer paints what an
                // opaque piece covers of the pieces under it line by line around it, a
                // fifth of a scrolling grid's frame.)
                Item {
                    anchors.fill: parent
                    clip: true
                    Rectangle {
                        objectName: "productPictureBackdrop"
                        width: parent.width
                        height: parent.height + radius
                        radius: 20
                        color: Theme.surfaceContainerLow
                    }
                }
                AppImage {
                    id: picture
                    anchors.fill: parent
                    anchors.margins: 10
                    image: root.card.image
                    fit: NetworkImage.Contain
                    radius: 12
                    background: "transparent"
                }
                // The badges are made only for a card that has them.
                Loader {
                    active: !!root.card.promotionLabel
                    visible: active
                    anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
                    sourceComponent: BadgeChip {
                        small: true
                        // Solid: it sits on the picture, whatever the theme.
                        solid: true
                        label: root.card.promotionLabel || ""
                        explicitColor: AppColors.parse(root.card.promotionColor, "#F59E0B")
                    }
                }
                Loader {
                    active: root.card.sponsored === true
                    visible: active
                    anchors { right: parent.right; top: parent.top; margins: 8 }
                    sourceComponent: BadgeChip {
                        objectName: "sponsoredBadge"
                        small: true
                        solid: true
                        explicitColor: "#B31F2937"
                        label: HomeTexts.sponsoredBadge
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 8
                spacing: 4
                // Two lines of the name's style: the name's box is exactly this tall.
                AppText {
                    id: twoLines
                    visible: false
                    text: "ا\nا"
                    textStyle: "bodyMedium"
                    weight: Font.Medium
                }
                AppText {
                    objectName: "productName"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.ceil(twoLines.implicitHeight)
                    text: Fmt.rtl(root.card.name || "")
                    textStyle: "bodyMedium"
                    weight: Font.Medium
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignTop
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20
                    RatingChip {
                        visible: root.card.ratingCount >= 1
                        rating: root.card.ratingAverage || 0
                        reviewCount: root.card.ratingCount || 0
                    }
                    AppText {
                        objectName: "soldLine"
                        visible: !(root.card.ratingCount >= 1) && root.card.soldCount > 0
                        text: Fmt.number(root.card.soldCount || 0) + HomeTexts.sold
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                    Item { Layout.fillWidth: true }
                    AppIcon {
                        visible: root.card.digital === true
                        name: "cloud_download"
                        size: 15
                        color: Theme.onSurfaceVariant
                    }
                }
                PriceText {
                    Layout.fillWidth: true
                    price: root.card.price || 0
                    oldPrice: root.card.comparePrice
                    discountPercent: root.card.percent
                    size: PriceSize.Small
                    available: root.inStock
                }
                AppText {
                    visible: root.showSeller && !!root.card.sellerName
                    Layout.fillWidth: true
                    text: root.card.sellerName || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
    TapLayer {
        objectName: "productCardTap"
        radius: 20
        accessibleName: root.card.name || ""
        onActivated: {
            // The picture flies on to the product page's gallery.
            for (let up = root.parent; up; up = up.parent) {
                if (up.objectName === "routerView") {
                    up.heroDepart("product-" + root.card.id + "-" + root.heroTag, root.card.image, picture)
                    break
                }
            }
            Links.push(Routes.productPath(root.card.slug, root.heroTag))
        }
    }
    // Above the card's own tap area, on a corner of the picture.
    WishlistHeart {
        anchors { left: parent.left; top: parent.top; margins: 8 }
        visible: root.card.id !== undefined
        card: root.card
        background: true
    }
    // A product that cannot be bought: the topmost layer of the picture, over the
    // heart and the badges (it takes no clicks, so the heart still answers). Made
    // only for such a product.
    Loader {
        id: wash
        objectName: "outOfStockWash"
        active: !root.inStock
        visible: active
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: imageArea.height
        sourceComponent: Item {
            // One layer in one tone: a box whose lower corners reach below the picture's
            // area and are cut off there, so that no strip of the picture is washed twice.
            Item {
                anchors.fill: parent
                clip: true
                Rectangle {
                    objectName: "outOfStockVeil"
                    width: parent.width
                    height: parent.height + radius
                    radius: 20
                    color: AppColors.alpha(Theme.surface, 0.45)
                }
            }
            BadgeChip {
                objectName: "outOfStockBadge"
                anchors.centerIn: parent
                solid: true
                explicitColor: "#B31F2937"
                label: HomeTexts.outOfStock
            }
        }
    }
}
