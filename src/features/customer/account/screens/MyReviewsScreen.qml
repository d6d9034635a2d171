import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's product reviews page by page, with their moderation status and the
// replies of the seller and of the marketplace; a review opens its product.
AppScaffold {
    id: root
    objectName: "myReviewsScreen"
    title: AccountScreenTexts.myReviews

    AccountList {
        id: reviews
        kind: "reviews"
    }

    PagedListView {
        anchors.fill: parent
        list: reviews.model
        separatorHeight: 12
        emptyTitle: AccountScreenTexts.noReviews
        emptyMessage: AccountScreenTexts.noReviewsMessage
        emptyIcon: "rate_review"
        delegate: ReviewCard {}
    }

    component ReviewCard: SoftCard {
        id: card
        objectName: "myReviewCard"
        property var modelData
        property int index
        readonly property bool opens: modelData !== undefined && modelData.productSlug !== ""
        shadow: true
        interactive: opens
        onClicked: Router.push(Routes.productPath(card.modelData.productSlug))
        ColumnLayout {
            spacing: 8
            RowLayout {
                spacing: 12
                AppImage {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    url: card.modelData.productImage
                    fit: NetworkImage.Contain
                    radius: 10
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    AppText {
                        objectName: "myReviewProduct"
                        Layout.fillWidth: true
                        text: card.modelData.productName !== "" ? card.modelData.productName : AccountScreenTexts.product
                        textStyle: "titleSmall"
                        weight: 700
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                    }
                    RatingStars {
                        rating: card.modelData.rating
                        starSize: 14
                        showValue: true
                    }
                }
                BadgeChip {
                    objectName: "myReviewStatus"
                    Layout.alignment: Qt.AlignTop
                    visible: card.modelData.statusLabel !== ""
                    label: card.modelData.statusLabel
                    tone: BadgeTone.fromName(card.modelData.status === "approved" ? "green"
                                             : card.modelData.status === "rejected" ? "red" : "amber")
                    small: true
                }
            }
            AppText {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.modelData.title
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.modelData.body
                textStyle: "bodyMedium"
                lineHeight: 1.7
                maximumLineCount: 4
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
            Repeater {
                model: card.modelData.pros
                delegate: Point { required property string modelData; text: modelData; positive: true }
            }
            Repeater {
                model: card.modelData.cons
                delegate: Point { required property string modelData; text: modelData; positive: false }
            }
            Reply {
                objectName: "myReviewSellerReply"
                visible: card.modelData.sellerReply !== ""
                label: AccountScreenTexts.sellerReply
                body: card.modelData.sellerReply
            }
            Reply {
                objectName: "myReviewStoreReply"
                visible: card.modelData.storeReply !== ""
                label: AccountScreenTexts.storeReply
                body: card.modelData.storeReply
            }
            AppText {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.modelData.createdAt
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    // A pro or a con.
    component Point: RowLayout {
        property string text
        property bool positive: true
        Layout.fillWidth: true
        spacing: 4
        AppIcon {
            name: parent.positive ? "add" : "remove"
            size: 14
            color: parent.positive ? "#047857" : "#E11D48"
        }
        AppText {
            Layout.fillWidth: true
            text: parent.text
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
        }
    }

    // A reply of the seller or of the marketplace.
    component Reply: Rectangle {
        property string label
        property string body
        Layout.fillWidth: true
        implicitHeight: replyColumn.implicitHeight + 20
        radius: 12
        color: Theme.surfaceContainerLow
        ColumnLayout {
            id: replyColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            spacing: 4
            AppText {
                Layout.fillWidth: true
                text: parent.parent.label
                textStyle: "labelMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                Layout.fillWidth: true
                text: parent.parent.body
                textStyle: "bodySmall"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
