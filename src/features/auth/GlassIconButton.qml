import QtQuick
import Kelvaro

// A round translucent icon button on the coloured band of the sign-in page.
Rectangle {
    id: root
    property alias icon: button.icon
    property alias tooltip: button.tooltip
    property alias mirrorIcon: button.mirrorIcon
    signal clicked()
    implicitWidth: 42
    implicitHeight: 42
    radius: 21
    color: Qt.rgba(1, 1, 1, 0.16)
    IconButton {
        id: button
        anchors.centerIn: parent
        color: "white"
        onClicked: root.clicked()
    }
}
