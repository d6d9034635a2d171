import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The product page: the gallery beside (in narrow windows above) the product's
// identity, variant selector, buy box and highlights; the section shortcuts and the
// description, properties, reviews and questions; related and recently viewed
// products; and the bottom bar with the main buying action. Everything shown follows
// the page's state holder (ProductPage).
AppScaffold {
    id: root
    objectName: "productScreen"

    // From the route; `heroTag` names the card the buyer came from, whose picture
    // flies to the gallery once the product is here.
    property string slug
    property string heroTag
    property var offerId
    property var variantId

    readonly property var product: page.product
    // Read from the product itself, so that no view sees the flag ahead of its data.
    readonly property bool ready: page.hasPage && product.id !== undefined
    readonly property bool wide: width >= 840
    readonly property real contentWidth: Math.min(width, 1280) - (wide ? 48 : 32)
    onReadyChanged: if (ready && heroTag !== "") Qt.callLater(takeHeroPicture)
    Component.onCompleted: if (ready && heroTag !== "") Qt.callLater(takeHeroPicture)
    function takeHeroPicture() {
        if (!ready)
            return
        for (let up = root.parent; up; up = up.parent) {
            if (up.objectName === "routerView") {
                up.heroArrive("product-" + product.id + "-" + heroTag, gallery.pictureArea)
                return
            }
        }
    }

    // Answers that arrive after the screen is gone change nothing.
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    // Once the name has scrolled away it shows in the bar.
    title: ready ? (flick.contentY > identity.mapToItem(flick.contentItem, 0, identity.height).y ? product.name : "") : ProductTexts.pageTitle
    backCallback: () => Router.canPop ? Router.pop() : Router.go("/c/home")

    ProductPage {
        id: page
        slug: root.slug
        initialOffer: typeof root.offerId === "number" ? root.offerId : 0
        initialVariant: typeof root.variantId === "number" ? root.variantId : 0
    }

    // Scrolls the section of a key into view, 5 % below the top.
    function jump(key) {
        const target = ({ desc: descSection, specs: propertiesSection, reviews: reviewsSection, qa: questionsSection })[key]
        if (!target || !target.visible)
            return
        const y = target.mapToItem(flick.contentItem, 0, 0).y - flick.height * 0.05
        scrollAnimation.to = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
        scrollAnimation.restart()
    }

    function share() {
        if (!page.share()) {
            if (product.shareLink !== "")
                Toast.error(root, ProductTexts.shareFailed)
            return
        }
        Toast.show(root, ProductTexts.shareCopied, "content_copy")
    }

    function toggleCompare() {
        const added = CompareList.toggleCard(product.card)
        if (added === null || added === undefined) {
            Toast.warning(root, ProductTexts.compareFull(4))
        } else if (added) {
            Toast.show(root, ProductTexts.compareAdded, "compare_arrows", {
                actionLabel: ProductTexts.compareAction,
                onAction: () => Router.push("/c/compare"),
                target: "/c/compare"
            })
        }
    }

    actions: [
        CountBadge {
            objectName: "productCartAction"
            visible: root.ready
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            count: BadgeCounters.cart
            IconButton {
                icon: "shopping_bag"
                tooltip: ProductTexts.cartTooltip
                onClicked: Router.go("/c/cart")
            }
        },
        IconButton {
            objectName: "productCompareAction"
            readonly property bool inList: root.ready && CompareList.ids.indexOf(root.product.id) >= 0
            visible: root.ready
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            icon: inList ? "library_add_check" : "library_add"
            color: inList ? Theme.primary : Theme.onSurface
            tooltip: inList ? ProductTexts.compareRemove : ProductTexts.compareAdd
            onClicked: root.toggleCompare()
        },
        IconButton {
            objectName: "productShareAction"
            visible: root.ready
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            icon: "share"
            tooltip: ProductTexts.share
            onClicked: root.share()
        },
        WishlistHeart {
            objectName: "productHeart"
            visible: root.ready
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            card: root.ready ? root.product.card : undefined
            size: 40
        }
    ]

    property Item barItem: ProductBottomBar { page: page }
    bottomBar: ready ? barItem : null

    Item {
        ProductSkeleton {
            objectName: "productSkeleton"
            anchors.fill: parent
            visible: !page.hasPage && !page.failed
        }

        ErrorView {
            objectName: "productError"
            anchors.fill: parent
            visible: page.failed
            error: page.error
            retryCallback: () => page.retry()
        }

        AppFlickable {
            id: flick
            objectName: "productFlick"
            anchors.fill: parent
            visible: root.ready
            contentHeight: body.implicitHeight + 24
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            opacity: root.ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250 } }

            NumberAnimation {
                id: scrollAnimation
                target: flick
                property: "contentY"
                duration: 350
                easing.type: Easing.OutCubic
            }

            ColumnLayout {
                id: body
                width: root.contentWidth
                x: (flick.width - width) / 2
                y: root.wide ? 20 : 8
                spacing: 18

                // The gallery beside the buying column, or above it.
                GridLayout {
                    Layout.fillWidth: true
                    columns: root.wide ? 2 : 1
                    columnSpacing: 32
                    rowSpacing: 18

                    // In one column the gallery heads the page: it stays in place while
                    // the page scrolls up over it, and grows when the page is pulled down.
                    // Beside the buying column it scrolls with the page.
                    Item {
                        id: galleryHeader
                        objectName: "productGalleryHeader"
                        Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                        Layout.preferredWidth: root.wide ? Math.min(520, root.contentWidth * 0.46) : Math.min(560, root.contentWidth)
                        Layout.preferredHeight: gallery.implicitHeight + (root.wide ? 0 : 8)
                        clip: !root.wide
                        readonly property real scrolled: flick.contentY - flick.originY
                        ProductGallery {
                            id: gallery
                            objectName: "productGallery"
                            width: parent.width
                            y: root.wide ? 0 : Math.max(0, Math.min(galleryHeader.scrolled - body.y, galleryHeader.height))
                            scale: root.wide ? 1 : 1 + Math.max(0, -galleryHeader.scrolled) / Math.max(1, width)
                            transformOrigin: Item.Top
                            images: root.ready ? root.product.images : []
                            colourKey: root.ready ? root.product.colourKey : undefined
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 16

                        ColumnLayout {
                            id: identity
                            Layout.fillWidth: true
                            spacing: 6

                            // Brand and category.
                            RowLayout {
                                objectName: "productBrandLine"
                                Layout.fillWidth: true
                                spacing: 0
                                visible: root.ready && (root.product.brandName !== "" || root.product.categoryName !== "")
                                LinkText {
                                    objectName: "productBrand"
                                    visible: root.ready && root.product.brandName !== ""
                                    text: root.ready ? root.product.brandName : ""
                                    color: Theme.primary
                                    onActivated: Router.push(Routes.brandPath(root.product.brandSlug))
                                }
                                AppText {
                                    objectName: "productBrandSeparator"
                                    visible: root.ready && root.product.brandName !== "" && root.product.categoryName !== ""
                                    text: "  ·  "
                                    textStyle: "labelLarge"
                                    color: Theme.onSurfaceVariant
                                }
                                LinkText {
                                    objectName: "productCategory"
                                    Layout.fillWidth: true
                                    visible: root.ready && root.product.categoryName !== ""
                                    text: root.ready ? root.product.categoryName : ""
                                    color: Theme.onSurfaceVariant
                                    onActivated: Router.push(Routes.categoryPath(root.product.categorySlug))
                                }
                                Item { Layout.fillWidth: true; visible: !(root.ready && root.product.categoryName !== "") }
                            }

                            AppText {
                                objectName: "productName"
                                Layout.fillWidth: true
                                text: root.ready ? root.product.name : ""
                                textStyle: "headlineSmall"
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                objectName: "productNameEn"
                                Layout.fillWidth: true
                                visible: root.ready && root.product.nameEn !== ""
                                text: root.ready ? root.product.nameEn : ""
                                textStyle: "bodySmall"
                                // Latin, laid out left to right, kept at the name's side.
                                horizontalAlignment: Text.AlignRight
                                LayoutMirroring.enabled: false
                                wrapMode: Text.Wrap
                            }

                            Flow {
                                Layout.fillWidth: true
                                Layout.topMargin: 2
                                spacing: 14
                                AppText {
                                    objectName: "productNoRating"
                                    visible: root.ready && root.product.ratingCount < 1
                                    text: ProductTexts.noRating
                                    textStyle: "bodySmall"
                                }
                                RatingStars {
                                    objectName: "productRating"
                                    visible: root.ready && root.product.ratingCount >= 1
                                    rating: root.ready ? root.product.ratingAverage : 0
                                    reviewCount: root.ready ? root.product.ratingCount : 0
                                    starSize: 14
                                    showValue: true
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                                    TapHandler { onTapped: root.jump("reviews") }
                                }
                                AppText {
                                    objectName: "productSold"
                                    visible: root.ready && root.product.soldCount > 0
                                    text: root.ready ? ProductTexts.sold(root.product.soldCount) : ""
                                    textStyle: "bodySmall"
                                }
                                BadgeChip {
                                    objectName: "productDigitalBadge"
                                    visible: root.ready && root.product.isDigital
                                    label: ProductTexts.digitalBadge
                                    tone: BadgeTone.Info
                                    small: true
                                }
                            }
                        }

                        VariantSelector {
                            objectName: "variantSelector"
                            Layout.fillWidth: true
                            attributes: root.ready ? root.product.selector : []
                            switching: page.switching
                            onChosen: (attributeId, valueId) => page.selectValue(attributeId, valueId)
                        }

                        BuyBoxCard {
                            Layout.fillWidth: true
                            page: page
                        }

                        HighlightsCard {
                            Layout.fillWidth: true
                            highlights: root.ready ? root.product.highlights : []
                        }
                    }
                }

                // Section shortcuts, from the reading start (the list mirrors itself).
                AppListView {
                    // The page around it answers the scrolling keys.
                    DesktopScroll.keys: false
                    objectName: "productSectionNav"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    Layout.preferredHeight: 42
                    orientation: ListView.Horizontal
                    spacing: 8
                    // Room for the focus ring of the chips at the ends.
                    leftMargin: 4
                    rightMargin: 4
                    model: [
                        { key: "desc", label: ProductTexts.sectionDescription, icon: "subject" },
                        { key: "specs", label: ProductTexts.sectionSpecs, icon: "list_alt" },
                        { key: "reviews", label: ProductTexts.chipReviews, icon: "rate_review" },
                        { key: "qa", label: ProductTexts.sectionQuestions, icon: "forum" }
                    ]
                    delegate: Item {
                        required property var modelData
                        width: navChip.implicitWidth
                        height: 42
                        AppChip {
                            id: navChip
                            objectName: "productNavChip"
                            anchors.verticalCenter: parent.verticalCenter
                            label: parent.modelData.label
                            icon: parent.modelData.icon
                            onClicked: root.jump(parent.modelData.key)
                        }
                    }
                }

                SectionFrame {
                    id: descSection
                    objectName: "section:desc"
                    title: ProductTexts.sectionDescription
                    DescriptionSection {
                        Layout.fillWidth: true
                        product: root.product
                    }
                }
                SectionFrame {
                    id: propertiesSection
                    objectName: "section:specs"
                    title: ProductTexts.sectionSpecs
                    PropertiesSection {
                        Layout.fillWidth: true
                        product: root.product
                    }
                }
                SectionFrame {
                    id: reviewsSection
                    objectName: "section:reviews"
                    title: ProductTexts.sectionReviews
                    ReviewsSection {
                        Layout.fillWidth: true
                        product: root.product
                        wide: root.wide
                    }
                }
                SectionFrame {
                    id: questionsSection
                    objectName: "section:qa"
                    title: ProductTexts.sectionQuestions
                    QuestionsSection {
                        Layout.fillWidth: true
                        product: root.product
                    }
                }

                ProductShelf {
                    objectName: "relatedShelf"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    title: ProductTexts.related
                    products: root.ready ? root.product.related : []
                    heroScope: "related-" + (root.ready ? root.product.id : "")
                    cardWidth: 160
                    animated: false
                }

                RecentlyViewed { id: recentlyViewed }
                ProductShelf {
                    objectName: "recentShelf"
                    Layout.fillWidth: true
                    title: ProductTexts.recentlyViewed
                    products: root.ready ? recentlyViewed.products : []
                    heroScope: "recent"
                    cardWidth: 160
                    animated: false
                }
            }
        }
    }

    // A section: a title with a short primary bar, then its content.
    component SectionFrame: SoftCard {
        id: frame
        default property alias sectionContent: frameColumn.data
        property string title
        Layout.fillWidth: true
        padding: root.wide ? 24 : 16
        visible: root.ready
        ColumnLayout {
            id: frameColumn
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: 20
                    radius: 2
                    color: Theme.primary
                }
                AppText {
                    objectName: "sectionTitle"
                    Layout.fillWidth: true
                    text: frame.title
                    textStyle: "titleLarge"
                }
            }
        }
    }

    // A one-line text that opens something.
    component LinkText: AppText {
        id: link
        signal activated()
        textStyle: "labelLarge"
        elide: Text.ElideRight
        maximumLineCount: 1
        font.underline: linkArea.containsMouse
        TapLayer {
            id: linkArea
            onActivated: link.activated()
        }
    }
}
