import QtQuick
import QtQuick.Layouts
import Kelvaro

// One buyer's review of a product the seller sells: the product with the status chip,
// the stars, the buyer and when, the "خریدار" chip of a verified purchase, the title,
// the text, the pros and cons, whether the buyer recommends it, the marketplace's
// answer, and at the foot the reply box, or, on another seller's product, the main
// seller's answer and the note that only that seller may answer. The buyer's texts are
// plain text.
SoftCard {
    id: root
    objectName: "reviewCard"
    // ReviewRules::productRow of the review.
    property var modelData: ({})
    property int index: -1
    // Takes the reply text; returns the send promise.
    property var send: null
    readonly property var row: modelData || ({})
    readonly property color green: Theme.dark ? "#6EE7B7" : "#047857"
    readonly property color red: Theme.dark ? "#FCA5A5" : "#DC2626"

    padding: 12
    shadow: true
    Accessible.name: root.row.productName || root.row.byline || ""

    Column {
        width: parent.width
        spacing: 0

        RowLayout {
            objectName: "reviewProduct"
            width: parent.width
            visible: root.row.hasProduct === true
            spacing: 8
            AppImage {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                image: root.row.productImage
                radius: 10
                fallbackIcon: "image"
            }
            AppText {
                objectName: "reviewProductName"
                Layout.fillWidth: true
                text: root.row.productName || ""
                textStyle: "labelMedium"
                weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            BadgeChip {
                objectName: "reviewStatusChip"
                small: true
                label: root.row.statusLabel || ""
                tone: BadgeTone.fromName(root.row.statusColor || "")
                visible: label !== ""
            }
        }
        Item { width: 1; height: root.row.hasProduct === true ? 10 : 0 }
        RowLayout {
            width: parent.width
            spacing: 8
            RatingStars {
                objectName: "reviewStars"
                rating: root.row.rating || 0
                starSize: 16
            }
            AppText {
                objectName: "reviewByline"
                Layout.fillWidth: true
                text: root.row.byline || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            BadgeChip {
                objectName: "reviewVerified"
                visible: root.row.verified === true
                small: true
                tone: BadgeTone.Success
                icon: "verified"
                label: ReviewTexts.buyer
            }
        }
        AppText {
            objectName: "reviewTitle"
            width: parent.width
            visible: text !== ""
            topPadding: 8
            text: root.row.title || ""
            textStyle: "titleSmall"
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "reviewBody"
            width: parent.width
            visible: text !== ""
            topPadding: 4
            text: root.row.body || ""
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 8; visible: (root.row.pros || []).length + (root.row.cons || []).length > 0 }
        Repeater {
            model: (root.row.pros || []).map(t => ({ text: t, pro: true })).concat((root.row.cons || []).map(t => ({ text: t, pro: false })))
            RowLayout {
                required property var modelData
                objectName: modelData.pro ? "reviewPro" : "reviewCon"
                width: parent.width
                spacing: 6
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: modelData.pro ? "add_circle_outline" : "remove_circle_outline"
                    size: 16
                    color: modelData.pro ? root.green : root.red
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 2
                    text: modelData.text
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                }
            }
        }
        AppText {
            objectName: "reviewRecommendation"
            width: parent.width
            visible: root.row.recommendation === "yes" || root.row.recommendation === "no"
            topPadding: 6
            text: root.row.recommendation === "yes" ? ReviewTexts.recommends : ReviewTexts.doesNotRecommend
            textStyle: "labelSmall"
            color: root.row.recommendation === "yes" ? root.green : root.red
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 10 }
        Rectangle {
            objectName: "reviewStoreReply"
            width: parent.width
            visible: (root.row.storeReply || "") !== ""
            height: visible ? storeColumn.implicitHeight + 20 : 0
            radius: 12
            color: Theme.surfaceContainerLow
            Column {
                id: storeColumn
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 2
                AppText {
                    width: parent.width
                    text: ReviewTexts.marketplaceReply
                    textStyle: "labelMedium"
                    weight: Font.Bold
                }
                AppText {
                    objectName: "reviewStoreReplyText"
                    width: parent.width
                    text: root.row.storeReply || ""
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                }
            }
        }
        Item { width: 1; height: 10; visible: (root.row.storeReply || "") !== "" }
        MarketingReplyBox {
            width: parent.width
            visible: root.row.canReply === true
            reply: root.row.reply || ""
            replyTime: root.row.replyTime || ""
            maxLength: 2000
            hint: ReviewTexts.replyHint
            send: root.send
        }
        Column {
            objectName: "reviewNotAnswerable"
            width: parent.width
            visible: root.row.canReply !== true
            spacing: 8
            AppText {
                objectName: "reviewMainSellerReply"
                width: parent.width
                visible: (root.row.reply || "") !== ""
                text: ReviewTexts.mainSellerReply(root.row.reply || "")
                textStyle: "bodySmall"
                wrapMode: Text.Wrap
            }
            NoteBox {
                objectName: "reviewBuyBoxNote"
                width: parent.width
                text: ReviewTexts.buyBoxNote
            }
        }
    }
}
