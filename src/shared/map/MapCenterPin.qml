import QtQuick
import Kelvaro

// The pin at the centre of a map: a location icon whose tip touches the map point,
// over a small shadow on the point itself; lifted (higher, fainter shadow) while
// the map moves. It lets the pointer through to the map.
Item {
    id: root
    objectName: "mapCenterPin"
    property real size: 48
    property bool lifted: false

    width: size
    height: size * 2
    enabled: false

    Rectangle {
        objectName: "mapCenterPinShadow"
        anchors.centerIn: parent
        width: root.size * (root.lifted ? 0.18 : 0.26)
        height: root.size * (root.lifted ? 0.08 : 0.12)
        radius: height / 2
        color: Qt.rgba(0, 0, 0, root.lifted ? 0.18 : 0.32)
        Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on color { ColorAnimation { duration: 180 } }
    }
    Item {
        id: icon
        width: root.size
        height: root.size
        x: 0
        // The glyph's tip sits 0.917 of its height down, so resting it touches the centre.
        y: root.height - 0.917 * root.size - root.size - (root.lifted ? 0.3 * root.size : 0)
        Behavior on y { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        AppIcon {
            x: 0
            y: 2
            name: "location_on"
            size: root.size
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        AppIcon {
            objectName: "mapCenterPinIcon"
            name: "location_on"
            size: root.size
            color: Theme.primary
        }
    }
}
