import QtQuick
import Kelvaro

// The customers' tickets to the shop ("/s/tickets"), newest activity first, page by
// page. A row opens its thread above the list. Tickets are started by customers only.
SellerPage {
    id: root
    objectName: "sellerTicketsScreen"
    title: SellerSupportTexts.ticketsTitle

    SellerSupportQueue {
        id: queue
        kind: "tickets"
    }

    PagedListView {
        objectName: "sellerTicketsList"
        list: queue.model
        emptyIcon: "support_agent"
        emptyTitle: SellerSupportTexts.noTickets
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 12
        delegate: SellerSupportRow {
            id: row
            objectName: "sellerTicketRow"
            onOpened: Router.push(Routes.sellerTicketPath(row.row.number))
        }
    }
}
