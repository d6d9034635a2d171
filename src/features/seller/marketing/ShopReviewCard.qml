import QtQuick
import QtQuick.Layouts
import Kelvaro

// One buyer's rating of the shop: the stars, the buyer and when, the status chip, the
// order it followed, the text, and at the foot the reply box where the seller may
// answer, else the given reply read-only, else the note that only approved ratings
// may be answered. The buyer's text is plain text.
SoftCard {
    id: root
    objectName: "shopReviewCard"
    // ReviewRules::shopRow of the rating.
    property var modelData: ({})
    property int index: -1
    property var send: null
    readonly property var row: modelData || ({})

    padding: 12
    shadow: true
    Accessible.name: root.row.byline || ""

    Column {
        width: parent.width
        spacing: 0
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
                objectName: "reviewStatusChip"
                small: true
                label: root.row.statusLabel || ""
                tone: BadgeTone.fromName(root.row.statusColor || "")
                visible: label !== ""
            }
        }
        AppText {
            objectName: "reviewOrder"
            width: parent.width
            visible: text !== ""
            topPadding: 4
            text: root.row.orderNumber || ""
            textStyle: "labelSmall"
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "reviewBody"
            width: parent.width
            visible: text !== ""
            topPadding: 8
            text: root.row.body || ""
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 10 }
        MarketingReplyBox {
            width: parent.width
            visible: root.row.canReply === true
            reply: root.row.reply || ""
            replyTime: root.row.replyTime || ""
            maxLength: 1000
            hint: ReviewTexts.replyHint
            send: root.send
        }
        NoteBox {
            objectName: "reviewApprovedOnly"
            width: parent.width
            visible: root.row.canReply !== true && (root.row.reply || "") === ""
            text: ReviewTexts.approvedOnly
        }
        MarketingReplyBoxReadOnly {
            width: parent.width
            visible: root.row.canReply !== true && (root.row.reply || "") !== ""
            reply: root.row.reply || ""
        }
    }
}
