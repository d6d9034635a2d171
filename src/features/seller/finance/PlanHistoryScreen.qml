import QtQuick
import Kelvaro

// The payments of the shop's plan purchases ("/s/plans/history"), page by page: each
// with its plan, amount, status, method, date, card, description and its reference,
// which may be selected and copied.
//
// Keys: Tab walks the copy buttons; Enter or Space copies; the wheel and the arrows
// scroll; Esc leaves the page; F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "planHistoryScreen"
    title: PlanTexts.historyTitle

    PlanHistoryState {
        id: history
        objectName: "planHistoryState"
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: history.refresh()
    }

    PagedListView {
        objectName: "planHistoryList"
        anchors.fill: parent
        list: history.model
        emptyIcon: "receipt"
        emptyTitle: PlanTexts.historyEmpty
        emptyMessage: PlanTexts.historyEmptyMessage
        readonly property real columnWidth: Math.min(width - 40, 900)
        leftPadding: Math.max(20, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 32
        separatorHeight: 12
        delegate: PlanPaymentCard {
            onCopyAsked: (ref, wallet) => history.copyRef(ref, wallet)
        }
    }
}
