import QtQuick
import Kelvaro

// A lazily built grid of product cards: columns of at most 220 (14 apart) in the
// width left inside 20 of inset at each side; a cell is as high as its square picture
// and the card's text below it. Give it `items` (a
// list of product maps) and, inside a page that scrolls, `interactive: false` with
// its own height from `contentHeight`.
AppGridView {
    id: grid
    objectName: "productGrid"
    property var items: []
    property bool showSeller: false
    readonly property real inner: Math.max(1, width - 40)
    readonly property int columns: Math.max(1, Math.ceil(inner / (220 + 14)))
    readonly property real cellW: (inner - 14 * (columns - 1)) / columns
    // Name, rating, price with its discount line, and the shop when shown.
    readonly property real cardH: cellW + 142 + (showSeller ? 18 : 0)

    model: items
    leftMargin: 20
    rightMargin: 20
    cellWidth: cellW + 14
    cellHeight: cardH + 14
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    delegate: Item {
        required property var modelData
        width: grid.cellWidth
        height: grid.cellHeight
        ProductCardTile {
            width: grid.cellW
            height: grid.cardH
            card: parent.modelData
            heroTag: "list"
            showSeller: grid.showSeller
        }
    }
}
