import QtQuick
import QtQuick.Layouts
import Kelvaro

// Buyers' reviews of the shop's products ("/s/reviews"), in the server's order: the
// number still unanswered under the title, the filter bar (unanswered, status, rating;
// each change reloads from page 1), and the reviews page by page as cards, each with
// its reply box where the seller may answer.
//
// Keys: Tab reaches the filter chips, then each card's reply or edit button; Enter or
// Space runs them; Ctrl+Enter sends a reply, Esc closes its editor (or leaves the
// page); F5 or Ctrl+R reloads the list.
SellerPage {
    id: root
    objectName: "sellerReviewsScreen"
    title: ReviewTexts.productReviewsTitle
    subtitle: page.subtitle

    ReviewsState {
        id: page
        objectName: "reviewsState"
        shop: false
        view: root
    }
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: page.model.refresh()
    }

    ColumnLayout {
        spacing: 0
        ReviewFilterBar {
            Layout.fillWidth: true
            Layout.maximumWidth: 932
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            Layout.preferredHeight: 44
            rating: page.rating
            unanswered: page.unanswered
            status: page.status
            statusLabel: page.statusLabel
            statuses: page.statuses
            onRatingChosen: rating => page.setRating(rating)
            onUnansweredChosen: on => page.setUnanswered(on)
            onStatusChosen: status => page.setStatus(status)
        }
        PagedListView {
            objectName: "reviewListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: page.model
            emptyIcon: "rate_review"
            emptyTitle: page.emptyTitle
            readonly property real columnWidth: Math.min(width - 32, 900)
            leftPadding: Math.max(16, (width - columnWidth) / 2)
            rightPadding: leftPadding
            topPadding: 8
            bottomPadding: 32
            separatorHeight: 12
            delegate: ProductReviewCard {
                id: card
                send: text => page.reply(card.row.id, text)
            }
        }
    }
}
