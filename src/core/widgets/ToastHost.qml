import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The message host of a window: place one anywhere in the window (the root does). It
// shows the toasts that Toast.show and friends send to this window, one at a time, at
// the bottom, above sheets and dialogs and above the navigation bar (ToastClearance).
// A toast whose action leads to a page leaves once the user reaches that page.
Item {
    id: root
    objectName: "toastHost"
    readonly property alias state: toastState
    anchors.fill: parent

    ToastState {
        id: toastState
        host: root
    }
    Connections {
        target: typeof Router === "undefined" ? null : Router
        function onLocationChanged() { toastState.reached(Router.location) }
    }

    Popup {
        id: bar
        objectName: "toastBar"
        parent: Overlay.overlay
        visible: toastState.shown
        modal: false
        focus: false
        dim: false
        z: 1000
        closePolicy: Popup.NoAutoClose
        padding: 0
        readonly property real windowWidth: parent ? parent.width : 0
        width: Math.min(windowWidth - 32, 560)
        x: (windowWidth - width) / 2
        y: (parent ? parent.height : 0) - height - 16 - toastState.clearance
        background: Rectangle {
            radius: 14
            color: toastState.hasColor ? toastState.color : Theme.inverseSurface
        }
        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
                NumberAnimation { property: "y"; from: bar.y + 12; to: bar.y; duration: 180; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
        }
        contentItem: ToastBar {
            message: toastState.message
            icon: toastState.icon
            actionLabel: toastState.actionLabel
            hasAction: toastState.hasAction
            coloured: toastState.hasColor
            onActionClicked: toastState.triggerAction()
            onCloseClicked: toastState.dismiss()
        }
    }
}
