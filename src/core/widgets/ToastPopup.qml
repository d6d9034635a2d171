import QtQuick
import QtQuick.Controls
import Kelvaro

// The bar of a ToastHost, above everything in the window's overlay, that shows the
// host's toast: made by the host with its first toast.
Item {
    id: root
    required property ToastState toastState
    property bool laidOut: false

    Popup {
        id: bar
        objectName: "toastBar"
        parent: Overlay.overlay
        // Opened once its content is laid out (a moment after it is made), so that it
        // rises to where it stays.
        visible: root.toastState.shown && root.laidOut
        onHeightChanged: {
            if (height > 0)
                root.laidOut = true
            Qt.callLater(bar.place)
        }
        modal: false
        focus: false
        dim: false
        z: 1000
        closePolicy: Popup.NoAutoClose
        padding: 0
        readonly property real windowWidth: parent ? parent.width : 0
        width: Math.min(windowWidth - 32, 560)
        x: (windowWidth - width) / 2
        // Where it stays, read afresh (the entry starts as the content gets its height).
        function restingY() {
            return (parent ? parent.height : 0) - height - 16 - root.toastState.clearance
        }
        // The bar is placed once the changes of a turn are in (its height, the window's,
        // the bands it stands above), not by a binding on y: such a binding reads the
        // bar's own height, which its content may change while the binding runs.
        function place() {
            y = restingY()
        }
        Component.onCompleted: place()
        Connections {
            target: bar.parent
            function onHeightChanged() { Qt.callLater(bar.place) }
        }
        Connections {
            target: root.toastState
            function onChanged() { Qt.callLater(bar.place) }
        }
        background: Rectangle {
            radius: 14
            color: root.toastState.hasColor ? root.toastState.color : Theme.inverseSurface
        }
        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
                NumberAnimation { property: "y"; from: bar.restingY() + 12; to: bar.restingY(); duration: 180; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
        }
        contentItem: ToastBar {
            message: root.toastState.message
            icon: root.toastState.icon
            actionLabel: root.toastState.actionLabel
            hasAction: root.toastState.hasAction
            coloured: root.toastState.hasColor
            onActionClicked: root.toastState.triggerAction()
            onCloseClicked: root.toastState.dismiss()
        }
    }
}
