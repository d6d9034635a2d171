import QtQuick
import QtQuick.Controls
import Kelvaro

// The tooltip of every control: an opaque box in the inverse surface with that
// surface's own text colour, so that it reads over any page or bar in both themes
// (the style's own is a see-through grey under the window's text colour). Shown
// 600 ms after the pointer comes to rest on its control.
//
//   AppToolTip { text: "جستجو"; visible: mouse.containsMouse }
ToolTip {
    id: control
    objectName: "appToolTip"
    delay: 600
    padding: 6
    horizontalPadding: 10
    font: Theme.font("bodySmall")
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 90 }
    }
    contentItem: Text {
        objectName: "appToolTipText"
        text: control.text
        font: control.font
        wrapMode: Text.Wrap
        color: Theme.onInverseSurface
    }
    background: Rectangle {
        implicitHeight: 28
        radius: 6
        color: Theme.inverseSurface
    }
}
