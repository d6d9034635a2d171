import QtQuick
import Kelvaro

// A thin bar that runs while something loads, length unknown: a segment sweeping its
// track. It moves only while shown.
Rectangle {
    id: root
    objectName: "opsBusyBar"
    implicitHeight: 4
    implicitWidth: 120
    radius: 2
    clip: true
    color: AppColors.alpha(Theme.primary, 0.15)
    Rectangle {
        id: segment
        width: root.width * 0.3
        height: root.height
        radius: root.radius
        color: Theme.primary
        NumberAnimation on x {
            running: root.visible
            loops: Animation.Infinite
            from: -segment.width
            to: root.width
            duration: 1100
        }
    }
}
