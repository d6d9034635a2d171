import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The message host of a window: place one anywhere in the window (the root does). It
// shows the toasts that Toast.show and friends send to this window, one at a time, at
// the bottom, above sheets and dialogs.
Item {
    id: root
    objectName: "toastHost"
    readonly property alias state: toastState
    anchors.fill: parent

    ToastState {
        id: toastState
        host: root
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
        y: (parent ? parent.height : 0) - height - 16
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
        contentItem: RowLayout {
            LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
            LayoutMirroring.childrenInherit: true
            spacing: 10
            Item { Layout.preferredWidth: 6 }
            AppIcon {
                visible: toastState.icon !== ""
                name: toastState.icon
                size: 20
                color: "white"
            }
            AppText {
                objectName: "toastMessage"
                Layout.fillWidth: true
                Layout.topMargin: 14
                Layout.bottomMargin: 14
                text: toastState.message
                textStyle: "bodyMedium"
                color: toastState.hasColor ? "white" : Theme.onInverseSurface
                wrapMode: Text.Wrap
            }
            TextButton {
                objectName: "toastAction"
                visible: toastState.hasAction
                label: toastState.actionLabel
                color: "#FCD34D"
                compact: true
                onClicked: toastState.triggerAction()
            }
            IconButton {
                objectName: "toastClose"
                visible: toastState.hasAction
                icon: "close"
                iconSize: 18
                implicitWidth: 32
                implicitHeight: 32
                tooltip: WidgetTexts.close
                color: toastState.hasColor ? "white" : Theme.onInverseSurface
                onClicked: toastState.dismiss()
            }
            Item { Layout.preferredWidth: toastState.hasAction ? 2 : 6 }
        }
    }
}
