import QtQuick
import Kelvaro

// The ring around a control that has the keyboard focus, in the theme's focus colour,
// just outside its parent. Controls of this module carry one; a control of a screen
// adds `FocusRing { shown: control.activeFocus; radius: ... }` inside itself.
Rectangle {
    id: ring
    objectName: "focusRing"
    property bool shown: parent ? parent.activeFocus : false
    // Distance outside the parent's edge (negative: inside).
    property real offset: 3
    // On a brand-coloured surface the ring is drawn in a colour that stands out there.
    property color ringColor: Theme.focusRing
    anchors.fill: parent
    anchors.margins: -offset
    color: "transparent"
    border.width: 2
    border.color: ringColor
    visible: shown
    z: 100
}
