import QtQuick
import Kelvaro

// Material's state layer: a veil of the content colour over a clickable surface,
// 8 % while the pointer is over it and 12 % while it is pressed or has the focus.
Rectangle {
    id: layer
    objectName: "stateLayer"
    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    property color tint: Theme.onSurface
    readonly property real strength: pressed || focused ? 0.12 : hovered ? 0.08 : 0
    anchors.fill: parent
    color: AppColors.alpha(tint, strength)
    visible: strength > 0
}
