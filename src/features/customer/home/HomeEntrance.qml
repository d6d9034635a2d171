import QtQuick
import Kelvaro

// How one of the home page's first five entries comes in: it fades in over 320 ms
// after 60 ms per place before it, sliding up from 4 % of its height. Later entries
// are simply there.
Item {
    id: root
    property int position: 0
    readonly property bool animated: position < 5
    property real progress: animated ? 0 : 1

    opacity: progress
    transform: Translate { y: (1 - root.progress) * root.height * 0.04 }

    Component.onCompleted: if (animated) entrance.start()
    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: 60 * root.position }
        NumberAnimation { target: root; property: "progress"; to: 1; duration: 320; easing.type: Easing.OutCubic }
    }
}
