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
    // A cell holds its card and the 14 after it, so the last cell's space and 6 more
    // make the inset at the end: 20 at both sides, in either direction. (A hair less
    // than 6, so that rounding never leaves the view one column short.)
    leftMargin: 20
    rightMargin: 5.99
    cellWidth: cellW + 14
    cellHeight: cardH + 14
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    delegate: Item {
        required property var modelData
        required property int index
        width: grid.cellWidth
        height: grid.cellHeight
        // Each card lies over the shadows of the cards above it.
        z: 1 + index
        ProductCardTile {
            width: grid.cellW
            height: grid.cardH
            card: parent.modelData
            heroTag: "list"
            showSeller: grid.showSeller
        }
    }
}
