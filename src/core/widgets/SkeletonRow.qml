import QtQuick
import Kelvaro

// Loading tiles of a horizontal shelf.
Item {
    id: root
    objectName: "skeletonRow"
    property int itemCount: 4
    property real itemWidth: 140
    property real itemHeight: 180

    implicitHeight: itemHeight
    implicitWidth: 20 + itemCount * itemWidth + (itemCount - 1) * 12 + 20
    clip: true

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 20
        spacing: 12
        Repeater {
            // Its boxes exist only while it shows.
            model: root.visible ? root.itemCount : 0
            ShimmerBox {
                width: root.itemWidth
                height: root.itemHeight
                radius: 18
            }
        }
    }
}
