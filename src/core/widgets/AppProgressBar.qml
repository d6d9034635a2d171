import QtQuick
import Kelvaro

// A thin bar that fills from the reading start (the right in right-to-left windows):
// free-shipping progress, rating distribution.
Rectangle {
    id: root
    objectName: "appProgressBar"
    // How full, 0..1.
    property real value: 0
    property color fillColor: Theme.primary
    property bool animated: false
    readonly property Item fill: bar
    implicitHeight: 6
    implicitWidth: 120
    radius: height / 2
    color: AppColors.alpha(fillColor, 0.15)
    Rectangle {
        id: bar
        objectName: "appProgressFill"
        // Anchored to the start edge, which layout mirroring turns to the right.
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width * Math.max(0, Math.min(1, root.value))
        radius: root.radius
        color: root.fillColor
        Behavior on width {
            enabled: root.animated
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }
    }
}
