import QtQuick
import Kelvaro

// A grid sized to its content (it does not scroll) whose column count follows its
// width: items never wider than itemWidth, at least minColumns columns. The delegate
// is sized to the tile.
Item {
    id: root
    objectName: "responsiveGrid"
    property alias model: repeater.model
    property Component delegate: null
    property real itemWidth: 220
    property int minColumns: 1
    property real mainSpacing: 14
    property real crossSpacing: 14
    property real aspectRatio: 1
    readonly property alias rule: gridRule
    readonly property int columns: gridRule.columns

    implicitWidth: 480
    // Reading gridRule.columns makes the height follow every change of the rule (a
    // call alone would be evaluated once).
    implicitHeight: gridRule.columns > 0 ? gridRule.contentHeight(repeater.count) : 0

    ResponsiveGridDelegate {
        id: gridRule
        availableWidth: root.width
        itemWidth: root.itemWidth
        minColumns: root.minColumns
        mainSpacing: root.mainSpacing
        crossSpacing: root.crossSpacing
        aspectRatio: root.aspectRatio
    }

    Grid {
        anchors.left: parent.left
        anchors.right: parent.right
        columns: gridRule.columns
        rowSpacing: root.mainSpacing
        columnSpacing: root.crossSpacing
        Repeater {
            id: repeater
            delegate: Loader {
                required property var modelData
                required property int index
                width: gridRule.tileWidth
                height: gridRule.tileHeight
                sourceComponent: root.delegate
            }
        }
    }
}
