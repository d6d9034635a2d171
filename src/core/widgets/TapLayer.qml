import QtQuick
import Kelvaro

// The pointer and keyboard face of a clickable card or tile; put it last inside the
// card. It shows the state layer on hover and press, takes the keyboard focus in Tab
// order with a focus ring, and emits activated() for a click, Enter or Space.
MouseArea {
    id: root
    objectName: "tapLayer"
    property real radius: 0
    // Where the focus ring stands: outside the edge, or inside it (negative) where a
    // clipping list around would cut it off.
    property real ringOffset: 3
    property color tint: Theme.onSurface
    property string accessibleName
    signal activated()

    anchors.fill: parent
    hoverEnabled: enabled
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    activeFocusOnTab: enabled
    onClicked: root.activated()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            root.activated()
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: root.activated()

    // The veil and the ring are made only while one of them shows: of the many cards
    // on a page, one at most is under the pointer or has the focus.
    Loader {
        anchors.fill: parent
        active: root.containsMouse || root.pressed || root.activeFocus
        // (Hidden while idle: an empty loader stays out of the scene graph.)
        visible: active
        sourceComponent: Item {
            StateLayer {
                radius: root.radius
                tint: root.tint
                hovered: root.containsMouse
                pressed: root.pressed
                focused: root.activeFocus
            }
            FocusRing {
                shown: root.activeFocus
                offset: root.ringOffset
                radius: root.radius > 0 ? Math.max(0, root.radius + offset) : 0
            }
        }
    }
}
