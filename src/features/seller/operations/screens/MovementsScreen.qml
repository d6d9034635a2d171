import QtQuick
import Kelvaro

// The movement history of one stock row ("/s/inventory/:id/movements"), newest
// first, page by page: the row's header above the list (the row the server sent
// with the latest page, else the row the page was opened with), and one timeline
// tile a movement. Pull to refresh (or F5) loads page 1 again.
SellerPage {
    id: root
    objectName: "movementsScreen"
    property int stockRowId: 0
    // The row the page was opened with; taken only when it is a stock row.
    property var stockRow: undefined

    title: RouterTexts.movementsTitle()
    subtitle: movements.header.title || ""

    StockMovements {
        id: movements
        rowId: root.stockRowId
        stockRow: root.stockRow
    }

    // The header comes with the first page: the list then starts above it, where the
    // list view would otherwise keep its first row at the top.
    readonly property bool hasHeader: movements.header.title !== undefined
    onHasHeaderChanged: if (hasHeader) Qt.callLater(() => {
        if (view.flickable && view.presentation === "items")
            view.flickable.positionViewAtBeginning()
    })

    PagedListView {
        id: view
        objectName: "movementsList"
        list: movements.model
        emptyIcon: "timeline"
        emptyTitle: movements.texts.emptyTitle
        emptyMessage: movements.texts.emptyMessage
        readonly property real columnWidth: Math.min(width - 32, 820)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        // With the header, its own top gap stands in for the padding: the view's start
        // then is the header's top whichever way it is reached.
        topPadding: root.hasHeader ? 0 : 16
        separatorHeight: 0
        header: root.hasHeader ? headerComponent : null
        delegate: MovementTile {
            last: index === movements.model.count - 1 && !movements.model.hasMore
        }
    }

    Component {
        id: headerComponent
        Item {
            implicitHeight: rowHeader.implicitHeight + 16 + 14
            MovementsRowHeader {
                id: rowHeader
                y: 16
                width: parent.width
                row: movements.header
                quantityCaption: movements.texts.quantityCaption
            }
        }
    }
}
