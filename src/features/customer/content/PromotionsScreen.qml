import QtQuick
import QtQuick.Layouts
import Kelvaro

// What the marketplace runs now: the public discount codes, each with a copy button,
// then the active promotions as coloured cards that open their products.
AppScaffold {
    id: root
    objectName: "promotionsScreen"
    title: ContentTexts.offersTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: offers.loading ? "skeleton" : offers.failed ? "error"
        : offers.empty ? "empty" : "offers"

    OffersPage {
        id: offers
        onRefreshFailed: error => {
            if (root.life.alive)
                Toast.error(root, error)
        }
    }

    function copy(code) {
        if (offers.copy(code))
            Toast.success(root, ContentTexts.codeCopied)
    }

    Item {
        Column {
            objectName: "offersSkeleton"
            readonly property real contentWidth: Math.min(760, width - 40)
            anchors.fill: parent
            anchors.topMargin: 16
            visible: root.presentation === "skeleton"
            spacing: 14
            Repeater {
                model: 4
                ShimmerBox {
                    x: (parent.width - parent.contentWidth) / 2
                    width: parent.contentWidth
                    height: 150
                    radius: 22
                }
            }
        }

        ErrorView {
            objectName: "offersError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: offers.error
            retryCallback: () => offers.retry()
        }

        ScrollPage {
            objectName: "offersPage"
            anchors.fill: parent
            visible: root.presentation === "offers" || root.presentation === "empty"
            refreshable: true
            refreshing: offers.refreshing
            onRefresh: offers.refresh()

            ColumnLayout {
                spacing: 14

                EmptyState {
                    objectName: "offersEmpty"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 420
                    visible: root.presentation === "empty"
                    icon: "local_offer"
                    title: ContentTexts.offersEmptyTitle
                    message: ContentTexts.offersEmptyMessage
                }

                AppText {
                    objectName: "couponsHeading"
                    Layout.fillWidth: true
                    visible: offers.coupons.length > 0
                    text: ContentTexts.couponsHeading
                    textStyle: "titleMedium"
                    weight: 700
                }
                Repeater {
                    model: offers.coupons
                    delegate: CouponCard {
                        required property var modelData
                        Layout.fillWidth: true
                        coupon: modelData
                        onCopyRequested: code => root.copy(code)
                    }
                }
                Repeater {
                    model: offers.promotions
                    delegate: PromotionCard {
                        required property var modelData
                        Layout.fillWidth: true
                        promotion: modelData
                    }
                }
            }
        }
    }

    // One public discount code: the code to copy, its label, title, conditions, the
    // one shop it is limited to and until when it holds.
    component CouponCard: SoftCard {
        id: couponCard
        objectName: "couponCard"
        property var coupon: ({})
        signal copyRequested(string code)
        readonly property color green: Theme.dark ? "#34D399" : "#047857"
        bordered: true

        ColumnLayout {
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    implicitWidth: codeText.implicitWidth + 24
                    implicitHeight: 38
                    radius: 10
                    color: "transparent"
                    border.width: 1.2
                    border.color: Theme.primary
                    // Codes are Latin: written left to right, a little spaced.
                    Text {
                        id: codeText
                        objectName: "couponCode"
                        anchors.centerIn: parent
                        text: couponCard.coupon.code || ""
                        textFormat: Text.PlainText
                        font: {
                            const f = Theme.styledFont("titleMedium", -1, 700)
                            f.letterSpacing = 1
                            return f
                        }
                        color: Theme.primary
                        LayoutMirroring.enabled: false
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                IconButton {
                    objectName: "couponCopy"
                    icon: "content_copy"
                    iconSize: 20
                    tooltip: ContentTexts.copyCode
                    color: Theme.primary
                    onClicked: couponCard.copyRequested(couponCard.coupon.code)
                }
                AppText {
                    objectName: "couponLabel"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: couponCard.coupon.label || ""
                    textStyle: "labelLarge"
                    weight: 700
                    color: couponCard.green
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    tight: true
                }
            }
            AppText {
                objectName: "couponTitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: couponCard.coupon.title || ""
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
            }
            Repeater {
                model: couponCard.coupon.conditions || []
                delegate: AppText {
                    required property var modelData
                    objectName: "couponCondition"
                    Layout.fillWidth: true
                    text: "• " + modelData
                    textStyle: "bodySmall"
                    lineHeight: 1.6 / Theme.naturalLineRatio
                    wrapMode: Text.Wrap
                }
            }
            Item {
                objectName: "couponShop"
                Layout.fillWidth: true
                visible: (couponCard.coupon.shopName || "") !== ""
                readonly property bool linked: (couponCard.coupon.shopSlug || "") !== ""
                implicitHeight: shopText.implicitHeight
                AppText {
                    id: shopText
                    objectName: "couponShopText"
                    width: Math.min(implicitWidth, parent.width)
                    text: ContentTexts.onlyForShop(couponCard.coupon.shopName || "")
                    textStyle: "labelLarge"
                    weight: 700
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                TapLayer {
                    id: shopTap
                    objectName: "couponShopLink"
                    anchors.fill: shopText
                    visible: parent.linked
                    enabled: parent.linked
                    radius: 6
                    accessibleName: shopText.text
                    onActivated: Router.push(Routes.sellerPath(couponCard.coupon.shopSlug))
                }
            }
            AppText {
                objectName: "couponEnd"
                Layout.fillWidth: true
                visible: text !== ""
                text: couponCard.coupon.endText || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
            }
        }
    }
}
