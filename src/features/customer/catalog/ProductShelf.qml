import QtQuick
import QtQuick.Layouts
import Kelvaro

// A horizontal shelf of product cards under a section header (nothing at all
// without products). `seeAll` is the location the header's see-all pushes (none when
// empty); `heroScope` tags the cards' images, unique per shelf on a page.
ColumnLayout {
    id: shelf
    objectName: "productShelf"
    property string title
    property string subtitle
    property var products: []
    property string seeAll
    property string heroScope: "shelf"
    property real cardWidth: 160
    property bool animated: true
    property bool showHeader: true
    property color titleColor: Theme.onSurface

    visible: products.length > 0
    spacing: 0

    SectionHeader {
        visible: shelf.showHeader
        Layout.fillWidth: true
        title: shelf.title
        subtitle: shelf.subtitle
        seeAllCallback: shelf.seeAll !== "" ? (() => Links.push(shelf.seeAll)) : null
    }
    AppListView {
        // The page around it answers the scrolling keys.
        DesktopScroll.keys: false
        id: list
        objectName: "shelfList"
        // The cards stand 4 below the header with 28 under them. The list reaches 8
        // further up, under the header, and the cards stand 12 down in it, so that what
        // it clips leaves room for their shadows.
        Layout.fillWidth: true
        Layout.preferredHeight: 12 + 292 + 28
        Layout.topMargin: -8
        z: -1
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 20
        rightMargin: 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: shelf.products
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            width: shelf.cardWidth
            height: list.height
            ProductCardTile {
                id: tile
                y: 12
                width: shelf.cardWidth
                height: 292
                card: slot.modelData
                heroTag: shelf.heroScope
                // The first six cards fade in one after another, sliding into place
                // from 6 % of their width to the left.
                property real entering: shelf.animated && slot.index < 6 ? 0 : 1
                opacity: entering
                transform: Translate { x: -(1 - tile.entering) * tile.width * 0.06 }
                Component.onCompleted: if (shelf.animated && slot.index < 6) enter.start()
                SequentialAnimation {
                    id: enter
                    PauseAnimation { duration: 50 * slot.index }
                    NumberAnimation { target: tile; property: "entering"; to: 1; duration: 300; easing.type: Easing.OutCubic }
                }
            }
        }
        // Over the cards' pictures.
        ShelfArrows { list: list; centreY: 12 + shelf.cardWidth / 2 }
    }
}
