import QtQuick
import Kelvaro

// Material's state layer: a veil of the content colour over a clickable surface,
// 8 % while the pointer is over it or it has the focus (its focus ring shows which),
// 12 % while it is pressed. What stays on show under a resting veil still reads at
// 4.5:1: the secondary text colour does not under 12 %.
Rectangle {
    id: layer
    objectName: "stateLayer"
    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    property color tint: Theme.onSurface
    readonly property real strength: pressed ? 0.12 : hovered || focused ? 0.08 : 0
    anchors.fill: parent
    color: AppColors.alpha(tint, strength)
    visible: strength > 0
}
