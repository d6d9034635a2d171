import QtQuick
import QtQuick.Layouts
import Kelvaro

// Buyers' ratings of the shop ("/s/shop-reviews"): the number still unanswered under
// the title, the shop's average once the first page has come, the filter bar, and the
// ratings page by page, approved ones answerable. When the marketplace has not
// switched shop ratings on, the page says so and offers nothing else.
//
// Keys: Tab reaches the filter chips, then each card's reply or edit button; Enter or
// Space runs them; Ctrl+Enter sends a reply, Esc closes its editor (or leaves the
// page); F5 or Ctrl+R reloads the list.
SellerPage {
    id: root
    objectName: "shopReviewsScreen"
    title: ReviewTexts.shopReviewsTitle
    subtitle: page.featureDisabled ? "" : page.subtitle

    ReviewsState {
        id: page
        objectName: "reviewsState"
        shop: true
        view: root
    }
    Shortcut {
        enabled: !page.featureDisabled
        sequences: ["F5", "Ctrl+R"]
        onActivated: page.model.refresh()
    }

    Item {
        FeatureDisabledView {
            anchors.fill: parent
            visible: page.featureDisabled
            message: ReviewTexts.shopRatingsOff
            icon: "reviews"
        }
        ColumnLayout {
            anchors.fill: parent
            visible: !page.featureDisabled
            spacing: 0
            ShopReviewsSummaryHeader {
                Layout.fillWidth: true
                Layout.maximumWidth: 900
                Layout.alignment: Qt.AlignHCenter
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 4
                visible: page.hasMeta
                summary: page.summary
            }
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
                emptyIcon: "reviews"
                emptyTitle: page.emptyTitle
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 8
                bottomPadding: 32
                separatorHeight: 12
                delegate: ShopReviewCard {
                    id: card
                    send: text => page.reply(card.row.id, text)
                }
            }
        }
    }
}
