import QtQuick
import QtQuick.Layouts
import Kelvaro

// A shop's reviews by its customers, page by page; read afresh each time the tab is
// shown.
Item {
    id: root
    objectName: "sellerReviewsTab"
    property string slug

    ShopReviews {
        id: reviews
        slug: root.slug
    }

    PagedListView {
        objectName: "sellerReviewsList"
        anchors.fill: parent
        list: reviews.model
        loadAhead: 300
        leftPadding: Math.max(20, (width - 760) / 2)
        rightPadding: leftPadding
        skeletonRows: 4
        skeletonThumbnail: 40
        emptyIcon: "rate_review"
        emptyTitle: ContentTexts.reviewsEmptyTitle
        emptyMessage: ContentTexts.reviewsEmptyMessage
        delegate: Rectangle {
            id: box
            objectName: "sellerReview"
            property var modelData: ({})
            property int index
            implicitHeight: content.implicitHeight + 28
            radius: 16
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
            ColumnLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 14
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    RatingStars {
                        rating: box.modelData.rating || 0
                        starSize: 15
                    }
                    AppText {
                        objectName: "sellerReviewAuthor"
                        Layout.fillWidth: true
                        text: box.modelData.userName || ""
                        textStyle: "labelLarge"
                        weight: 700
                        elide: Text.ElideRight
                        tight: true
                    }
                    AppText {
                        visible: text !== ""
                        text: box.modelData.timeText || ""
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                        tight: true
                    }
                }
                AppText {
                    objectName: "sellerReviewBody"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: box.modelData.body || ""
                    lineHeight: 1.8 / Theme.naturalLineRatio
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
