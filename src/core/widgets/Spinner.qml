import QtQuick
import QtQuick.Shapes
import Kelvaro

// A small circular progress indicator.
Item {
    id: root
    objectName: "spinner"
    property color color: Theme.primary
    property real strokeWidth: 2.4
    property bool running: visible
    implicitWidth: 22
    implicitHeight: 22

    Shape {
        id: arc
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: Math.max(1, root.width / 2 - root.strokeWidth)
                radiusY: Math.max(1, root.height / 2 - root.strokeWidth)
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running
        }
    }
}
