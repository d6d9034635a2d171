import QtQuick
import Kelvaro

// A grid of hub entries: tiles about 150 wide, at least three columns.
ResponsiveGrid {
    id: grid
    property var entries: []
    model: entries
    itemWidth: 150
    minColumns: 3
    mainSpacing: 10
    crossSpacing: 10
    aspectRatio: 1.05
    height: implicitHeight
    delegate: SellerMoreTile {
        label: parent.modelData.label
        icon: parent.modelData.icon
        badge: parent.modelData.notifications ? SellerUnread.count : 0
        onActivated: Router.push(parent.modelData.route)
    }
}
