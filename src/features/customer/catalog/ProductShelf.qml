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
        Layout.fillWidth: true
        Layout.preferredHeight: 292 + 16
        Layout.topMargin: 4
        Layout.bottomMargin: 12
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 20
        rightMargin: 20
        topMargin: 4
        bottomMargin: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: shelf.products
        delegate: ProductCardTile {
            id: tile
            required property var modelData
            required property int index
            width: shelf.cardWidth
            height: 292
            card: modelData
            heroTag: shelf.heroScope
            // The first six cards fade in one after another, sliding into place from
            // 6 % of their width to the left.
            property real entering: shelf.animated && index < 6 ? 0 : 1
            opacity: entering
            transform: Translate { x: -(1 - tile.entering) * tile.width * 0.06 }
            Component.onCompleted: if (shelf.animated && index < 6) enter.start()
            SequentialAnimation {
                id: enter
                PauseAnimation { duration: 50 * tile.index }
                NumberAnimation { target: tile; property: "entering"; to: 1; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }
}
