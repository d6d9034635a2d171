import QtQuick
import Kelvaro

// Pull-to-refresh for a flickable list, with the desktop's equivalents: F5 and Ctrl+R
// (while this view is shown). Set `flickable`; answer refresh() and set `refreshing`
// while the new data loads.
Item {
    id: root
    objectName: "pullToRefresh"
    property Flickable flickable: null
    property bool refreshing: false
    property real threshold: 72
    signal refresh()

    readonly property real pull: flickable ? Math.max(0, -flickable.verticalOvershoot) : 0
    property bool armed: false

    function trigger() {
        if (!refreshing)
            refresh()
    }

    Connections {
        target: root.flickable
        function onVerticalOvershootChanged() {
            if (root.pull >= root.threshold && root.flickable.dragging)
                root.armed = true
        }
        function onDraggingChanged() {
            if (!root.flickable.dragging && root.armed) {
                root.armed = false
                root.trigger()
            }
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: root.visible && root.enabled
        onActivated: root.trigger()
    }

    Rectangle {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.refreshing ? 12 : Math.min(root.pull, root.threshold) - height - 4
        z: 10
        width: 36
        height: 36
        radius: 18
        color: Theme.surface
        border.width: 1
        border.color: Theme.outline
        visible: root.refreshing || root.pull > 4
        Behavior on y { enabled: !root.flickable || !root.flickable.dragging; NumberAnimation { duration: 150 } }
        Spinner {
            anchors.centerIn: parent
            width: 20
            height: 20
            running: root.refreshing
            rotation: root.refreshing ? 0 : root.pull / root.threshold * 270
        }
    }
}
