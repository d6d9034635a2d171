import QtQuick
import Kelvaro

// The shop's return requests ("/s/returns"), page by page; a row opens the return
// above the queue, and rows waiting for a decision say so.
SellerPage {
    id: root
    objectName: "sellerReturnsScreen"
    title: SellerSupportTexts.returnsTitle

    SellerSupportQueue {
        id: queue
        kind: "returns"
    }

    PagedListView {
        objectName: "sellerReturnsList"
        list: queue.model
        emptyIcon: "assignment_return"
        emptyTitle: SellerSupportTexts.noReturns
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 12
        delegate: SellerReturnTile {
            id: tile
            onOpened: Router.push(Routes.sellerReturnPath(tile.row.id))
        }
    }
}
