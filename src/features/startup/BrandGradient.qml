import QtQuick
import Kelvaro

// The brand gradient from #4C1D95 at the top right to #7C3AED at the bottom left.
Item {
    id: root
    property real radius: 0
    clip: radius > 0
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#7C3AED" }
            GradientStop { position: 1.0; color: "#4C1D95" }
        }
    }
    // A vertical wash turns the horizontal blend into a diagonal one.
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.30, 0.11, 0.58, 0.45) }
            GradientStop { position: 1.0; color: Qt.rgba(0.49, 0.23, 0.93, 0.35) }
        }
    }
}
