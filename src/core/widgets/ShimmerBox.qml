import QtQuick
import Kelvaro

// A loading placeholder: a rounded box swept by a moving highlight.
Rectangle {
    id: root
    objectName: "shimmerBox"
    property real phase: -0.3
    readonly property color base: Theme.shimmerBase
    readonly property color highlight: Theme.shimmerHighlight

    color: base
    radius: 12
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: root.base }
        GradientStop { position: Math.max(0.001, Math.min(0.997, root.phase - 0.25)); color: root.base }
        GradientStop { position: Math.max(0.002, Math.min(0.998, root.phase)); color: root.highlight }
        GradientStop { position: Math.max(0.003, Math.min(0.999, root.phase + 0.25)); color: root.base }
        GradientStop { position: 1; color: root.base }
    }
    NumberAnimation on phase {
        from: -0.3
        to: 1.3
        duration: 1400
        loops: Animation.Infinite
        running: root.visible
    }
}
