import QtQuick
import Kelvaro

// An icon button of the seller app bar: white on the gradient, with a visible ring
// while it has the keyboard focus.
IconButton {
    color: "white"
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        visible: parent.activeFocus
        border.width: 2
        border.color: "#FBBF24"
    }
}
