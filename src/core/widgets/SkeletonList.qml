import QtQuick
import Kelvaro

// Loading rows of a list: a square picture and three bars per row.
Item {
    id: root
    objectName: "skeletonList"
    property int rowCount: 6
    property real padding: 16
    property real thumbnailSize: 72

    // A row is as tall as its picture or its three bars (14 + 12 + 12 and two gaps of 10).
    implicitHeight: rowCount * Math.max(thumbnailSize, 58) + Math.max(0, rowCount - 1) * 14 + 2 * padding
    implicitWidth: 320

    Column {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 14
        Repeater {
            // Its boxes exist only while it shows.
            model: root.visible ? root.rowCount : 0
            Row {
                width: parent.width
                spacing: 14
                ShimmerBox {
                    width: root.thumbnailSize
                    height: root.thumbnailSize
                    radius: 16
                }
                Column {
                    spacing: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 180
                    ShimmerBox { anchors.left: parent.left; width: 180; height: 14; radius: 12 }
                    ShimmerBox { anchors.left: parent.left; width: 120; height: 12; radius: 12 }
                    ShimmerBox { anchors.left: parent.left; width: 80; height: 12; radius: 12 }
                }
            }
        }
    }
}
