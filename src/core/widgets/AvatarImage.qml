import QtQuick
import Kelvaro

// A round user picture; the initials (or a person icon) on primaryContainer while it
// loads, when it fails and when there is none.
Item {
    id: root
    objectName: "avatarImage"
    property string url
    property string initials
    property real size: 48
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "avatarFallback"
        anchors.fill: parent
        radius: width / 2
        color: Theme.primaryContainer
        visible: picture.status !== NetworkImage.Ready
        AppText {
            objectName: "avatarInitials"
            anchors.centerIn: parent
            visible: root.initials.trim() !== ""
            text: root.initials
            size: root.size * 0.38
            weight: 700
            tight: true
            color: Theme.onPrimaryContainer
        }
        AppIcon {
            objectName: "avatarIcon"
            anchors.centerIn: parent
            visible: root.initials.trim() === ""
            name: "person"
            size: root.size * 0.55
            color: Theme.onPrimaryContainer
        }
    }
    NetworkImage {
        id: picture
        anchors.fill: parent
        source: root.url
        fit: NetworkImage.Cover
        radius: width / 2
        decodeWidth: Math.ceil(root.size * Screen.devicePixelRatio)
    }
}
