import QtQuick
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
        onChanged: {
            if (shown && bar.status === Loader.Null)
                bar.setSource(Qt.resolvedUrl("ToastPopup.qml"), { "toastState": toastState })
        }
    }
    Connections {
        target: typeof Router === "undefined" ? null : Router
        function onLocationChanged() { toastState.reached(Router.location) }
    }

    // The bar is made with the first toast, from its own file: a popup and its style's
    // shadow would otherwise be a good part of the way to the window's first frame.
    // (The bar stands in the window's overlay: the loader itself draws nothing.)
    Loader {
        id: bar
        visible: false
    }
}
