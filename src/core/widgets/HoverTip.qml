import QtQuick
import Kelvaro

// The tooltip of the item it is declared in (AppToolTip), made only while it is to be
// shown: most controls never show theirs, and a popup for each would be made for
// nothing.
//
//   HoverTip { text: "حذف"; shown: hover.hovered }
Loader {
    id: root
    property string text
    property bool shown: false
    property int delay: 600
    // Only while the control stands in a window: a page taken off its window (a
    // full-window page closing under a resting pointer) has nowhere to open a popup.
    active: shown && text !== "" && root.Window.window !== null
    // An empty loader stays out of the scene graph.
    visible: active
    sourceComponent: AppToolTip {
        parent: root.parent
        text: root.text
        delay: root.delay
        visible: true
    }
}
