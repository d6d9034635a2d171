import QtQuick
import Kelvaro

// Loading cards of a product grid, laid out like the grid they stand for.
Item {
    id: root
    objectName: "skeletonGrid"
    property int itemCount: 6
    property real padding: 16
    property int minColumns: 2
    property real aspectRatio: 0.62

    implicitWidth: 480
    // Reading rule.columns makes the height follow every change of the rule (a call
    // alone would be evaluated once).
    implicitHeight: rule.columns > 0 ? rule.contentHeight(itemCount) + 2 * padding : 2 * padding

    ResponsiveGridDelegate {
        id: rule
        availableWidth: root.width - 2 * root.padding
        itemWidth: 220
        minColumns: root.minColumns
        mainSpacing: 14
        crossSpacing: 14
        aspectRatio: root.aspectRatio
    }

    Grid {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.padding
        anchors.rightMargin: root.padding
        y: root.padding
        columns: rule.columns
        rowSpacing: 14
        columnSpacing: 14
        Repeater {
            // Its boxes exist only while it shows.
            model: root.visible ? root.itemCount : 0
            Column {
                width: rule.tileWidth
                height: rule.tileHeight
                spacing: 0
                ShimmerBox {
                    width: parent.width
                    height: Math.max(0, parent.height - 10 - 13 - 8 - 12)
                    radius: 18
                }
                Item { width: 1; height: 10 }
                ShimmerBox { anchors.left: parent.left; width: Math.min(130, parent.width); height: 13; radius: 12 }
                Item { width: 1; height: 8 }
                ShimmerBox { anchors.left: parent.left; width: Math.min(90, parent.width); height: 12; radius: 12 }
            }
        }
    }
}
