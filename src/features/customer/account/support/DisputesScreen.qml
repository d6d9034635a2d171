import QtQuick
import Kelvaro

// The customer's disputes, newest first; a tile opens the dispute's page.
AppScaffold {
    id: root
    objectName: "disputesScreen"
    title: SupportTexts.disputesTitle

    AccountList { id: disputes; kind: "disputes" }

    PagedListView {
        objectName: "disputesList"
        list: disputes.model
        emptyTitle: SupportTexts.disputesEmptyTitle
        emptyMessage: SupportTexts.disputesEmptyMessage
        emptyIcon: "gavel"
        emptyActionLabel: SupportTexts.myOrders
        emptyAction: () => Router.push("/c/orders")
        delegate: TicketTile {
            property var modelData
            property int index
            number: modelData ? modelData.number : ""
            title: modelData ? (modelData.subject !== "" ? modelData.subject : SupportTexts.disputeFallbackTitle) : ""
            statusLabel: modelData ? modelData.statusLabel : ""
            statusColor: modelData ? modelData.statusColor : ""
            meta: modelData ? [modelData.sellerName,
                               modelData.orderNumber !== "" ? SupportTexts.orderPrefix + Fmt.ltr(Fmt.digits(modelData.orderNumber)) : "",
                               modelData.createdAgo] : []
            onClicked: Router.push(Routes.disputePath(modelData.number))
        }
    }
}
