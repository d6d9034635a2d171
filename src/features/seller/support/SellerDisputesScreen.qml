import QtQuick
import Kelvaro

// The disputes about the shop's parcels ("/s/disputes"), page by page. A row opens
// its thread above the list; disputes are opened and closed by others.
SellerPage {
    id: root
    objectName: "sellerDisputesScreen"
    title: SellerSupportTexts.disputesTitle

    SellerSupportQueue {
        id: queue
        kind: "disputes"
    }

    PagedListView {
        objectName: "sellerDisputesList"
        list: queue.model
        emptyIcon: "gavel"
        emptyTitle: SellerSupportTexts.noDisputes
        emptyMessage: SellerSupportTexts.noDisputesMessage
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 12
        delegate: SellerSupportRow {
            id: row
            objectName: "sellerDisputeRow"
            onOpened: Router.push(Routes.sellerDisputePath(row.row.number))
        }
    }
}
