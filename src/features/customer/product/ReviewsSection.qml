import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The rating summary, the way to write a review and the reviews page by page, each
// with the buyer's helpful and unhelpful votes.
ColumnLayout {
    id: root
    objectName: "reviewsSection"
    property var product: ({})
    property bool wide: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 16

    ProductReviews {
        id: reviews
        productId: root.product.id || 0
    }

    function write() {
        if (!ProductForms.signedIn()) {
            Router.push(Routes.loginPath(Routes.productPath(root.product.slug)))
            return
        }
        const life = root.life
        Sheets.showAppSheet(root, reviewSheet, {
            title: ProductTexts.reviewSheetTitle,
            properties: { productId: root.product.id }
        }).then(sent => {
            if (life.alive && sent === true)
                reviews.refresh()
        })
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.wide ? 2 : 1
        columnSpacing: 32
        rowSpacing: 14

        // Summary: the average, its stars and count; the bars per star.
        RowLayout {
            objectName: "reviewSummary"
            Layout.fillWidth: true
            Layout.maximumWidth: root.wide ? 520 : -1
            spacing: 20
            ColumnLayout {
                spacing: 4
                AppText {
                    objectName: "reviewAverage"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.product.ratingAverageText || ""
                    size: 40
                    weight: 700
                    tight: true
                }
                RatingStars {
                    Layout.alignment: Qt.AlignHCenter
                    rating: root.product.ratingAverage || 0
                    starSize: 16
                }
                AppText {
                    objectName: "reviewCount"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.product.ratingCountText || ""
                    textStyle: "bodySmall"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.product.ratingRows || []
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "ratingBar"
                        Layout.fillWidth: true
                        spacing: 6
                        AppText {
                            text: Fmt.digits(modelData.star)
                            textStyle: "labelMedium"
                            Layout.preferredWidth: 10
                        }
                        AppIcon { name: "star"; size: 13; color: "#F59E0B" }
                        AppProgressBar {
                            objectName: "ratingBar"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 6
                            value: modelData.fraction
                            fillColor: "#F59E0B"
                            color: Theme.surfaceContainerHigh
                        }
                        AppText {
                            text: Fmt.digits(modelData.count)
                            textStyle: "labelMedium"
                            color: Theme.onSurfaceVariant
                            Layout.preferredWidth: 24
                        }
                    }
                }
            }
        }

        SecondaryButton {
            objectName: "reviewWrite"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: root.wide ? 320 : -1
            visible: root.product.reviewsAllowed === true
            buttonHeight: 46
            icon: "rate_review"
            label: ProductTexts.writeReview
            onClicked: root.write()
        }
    }

    SkeletonList {
        objectName: "reviewsSkeleton"
        Layout.fillWidth: true
        Layout.preferredHeight: 3 * (40 + 24)
        visible: reviews.loading
        rowCount: 3
        thumbnailSize: 40
        padding: 0
    }
    ErrorView {
        objectName: "reviewsError"
        Layout.fillWidth: true
        visible: reviews.failed
        compact: true
        error: reviews.error
        retryCallback: () => reviews.refresh()
    }
    AppText {
        objectName: "reviewsEmpty"
        visible: reviews.empty
        text: ProductTexts.noReviews
        textStyle: "bodySmall"
    }

    Repeater {
        objectName: "reviewTiles"
        model: reviews.model
        delegate: ReviewTile {
            required property var modelData
            Layout.fillWidth: true
            review: modelData
        }
    }

    TextButton {
        objectName: "reviewsMore"
        Layout.alignment: Qt.AlignHCenter
        visible: reviews.model.count > 0 && reviews.hasMore
        enabled: !reviews.loadingMore
        label: reviews.loadingMore ? "" : ProductTexts.moreReviews
        onClicked: reviews.loadMore()
        Spinner {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: reviews.loadingMore
        }
    }

    // One review.
    component ReviewTile: Rectangle {
        id: tile
        property var review: ({})
        objectName: "reviewTile"
        implicitHeight: tileColumn.implicitHeight + 28
        radius: 18
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant

        function vote(which) {
            if (!ProductForms.signedIn()) {
                Toast.info(tile, ProductTexts.signInToVote)
                return
            }
            const life = root.life
            reviews.vote(tile.review.id, which).catch(error => {
                if (life.alive)
                    Toast.error(root, error)
            })
        }

        ColumnLayout {
            id: tileColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                RatingStars {
                    rating: tile.review.rating || 0
                    starSize: 15
                }
                AppText {
                    objectName: "reviewHeadline"
                    Layout.fillWidth: true
                    text: tile.review.headline || ""
                    weight: 700
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                BadgeChip {
                    objectName: "reviewVerified"
                    visible: tile.review.verified === true
                    label: ProductTexts.verifiedBuyer
                    tone: BadgeTone.Success
                    small: true
                }
            }
            AppText {
                objectName: "reviewByline"
                text: tile.review.byline || ""
                textStyle: "bodySmall"
            }
            AppText {
                objectName: "reviewBody"
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.review.body || ""
                lineHeight: 1.8 / Theme.naturalLineRatio
                wrapMode: Text.Wrap
            }
            Repeater {
                model: tile.review.pros || []
                delegate: ProCon { required property string modelData; text: modelData; pro: true }
            }
            Repeater {
                model: tile.review.cons || []
                delegate: ProCon { required property string modelData; text: modelData; pro: false }
            }
            RowLayout {
                objectName: "reviewRecommendation"
                visible: tile.review.recommended === 1 || tile.review.recommended === 0
                spacing: 6
                readonly property bool yes: tile.review.recommended === 1
                AppIcon {
                    name: parent.yes ? "thumb_up" : "thumb_down"
                    size: 16
                    color: parent.yes ? Theme.success : Theme.error
                }
                AppText {
                    text: parent.yes ? ProductTexts.recommends : ProductTexts.doesNotRecommend
                    textStyle: "labelMedium"
                    color: parent.yes ? Theme.success : Theme.error
                }
            }
            Reply {
                visible: (tile.review.sellerReply || "") !== ""
                heading: ProductTexts.sellerReply
                body: tile.review.sellerReply || ""
            }
            Reply {
                visible: (tile.review.storeReply || "") !== ""
                heading: ProductTexts.storeReply
                body: tile.review.storeReply || ""
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    Layout.fillWidth: true
                    text: ProductTexts.wasHelpful
                    textStyle: "bodySmall"
                }
                VoteButton {
                    objectName: "voteUp"
                    icon: "thumb_up"
                    count: tile.review.helpful || 0
                    active: tile.review.myVote === "up"
                    onClicked: tile.vote("up")
                }
                VoteButton {
                    objectName: "voteDown"
                    icon: "thumb_down"
                    count: tile.review.unhelpful || 0
                    active: tile.review.myVote === "down"
                    onClicked: tile.vote("down")
                }
            }
        }
    }

    component ProCon: RowLayout {
        property alias text: proConText.text
        property bool pro: true
        objectName: pro ? "reviewPro" : "reviewCon"
        Layout.fillWidth: true
        spacing: 6
        AppIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: parent.pro ? "add_circle_outline" : "remove_circle_outline"
            size: 16
            color: parent.pro ? Theme.success : Theme.error
        }
        AppText {
            id: proConText
            Layout.fillWidth: true
            textStyle: "bodySmall"
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
    }

    component Reply: Rectangle {
        property string heading
        property string body
        Layout.fillWidth: true
        implicitHeight: replyColumn.implicitHeight + 24
        radius: 12
        color: AppColors.alpha(Theme.primary, 0.07)
        ColumnLayout {
            id: replyColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4
            AppText {
                text: parent.parent.heading
                weight: 700
                color: Theme.primary
                textStyle: "labelLarge"
            }
            AppText {
                Layout.fillWidth: true
                text: parent.parent.body
                textStyle: "bodySmall"
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
        }
    }

    component VoteButton: Rectangle {
        id: voteButton
        property string icon
        property int count: 0
        property bool active: false
        signal clicked()
        implicitWidth: voteRow.implicitWidth + 20
        implicitHeight: 30
        radius: 15
        color: active ? Theme.primaryContainer : (voteArea.containsMouse ? Theme.surfaceContainer : Theme.surfaceContainerLow)
        Row {
            id: voteRow
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: voteButton.icon
                size: 15
                color: voteButton.active ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
            }
            AppText {
                objectName: voteButton.objectName + "Count"
                anchors.verticalCenter: parent.verticalCenter
                text: Fmt.number(voteButton.count)
                textStyle: "labelMedium"
                color: voteButton.active ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                tight: true
            }
        }
        TapLayer {
            id: voteArea
            onActivated: voteButton.clicked()
        }
    }

    Component {
        id: reviewSheet
        WriteReviewForm {}
    }
}
