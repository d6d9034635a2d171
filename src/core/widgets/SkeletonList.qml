import QtQuick
import Kelvaro

// Loading rows of a list: a square picture and three bars per row.
Item {
    id: root
    objectName: "skeletonList"
    property int rowCount: 6
    property real padding: 16
    property real thumbnailSize: 72

    implicitHeight: column.implicitHeight + 2 * padding
    implicitWidth: 320

    Column {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 14
        Repeater {
            model: root.rowCount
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
