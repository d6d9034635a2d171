import QtQuick
import QtQuick.Layouts
import Kelvaro

// The content of a toast: a white icon, the message and, for toasts with an action,
// the action in the inverse surface's accent (white on the coloured bars) and a close mark.
RowLayout {
    id: root
    property string message
    property string icon
    property string actionLabel
    property bool hasAction: false
    // On a coloured background (success, warning, error) the text is white.
    property bool coloured: false
    signal actionClicked()
    signal closeClicked()

    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    spacing: 10
    Item { Layout.preferredWidth: 6 }
    AppIcon {
        visible: root.icon !== ""
        name: root.icon
        size: 20
        // White on the coloured bars; on the default (inverse surface) bar, which is
        // light in the dark theme, the bar's own text colour.
        color: root.coloured ? "white" : Theme.onInverseSurface
    }
    AppText {
        objectName: "toastMessage"
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.bottomMargin: 14
        text: root.message
        textStyle: "bodyMedium"
        color: root.coloured ? "white" : Theme.onInverseSurface
        wrapMode: Text.Wrap
    }
    TextButton {
        objectName: "toastAction"
        visible: root.hasAction
        label: root.actionLabel
        color: root.coloured ? "white" : Theme.inverseAccent
        compact: true
        onClicked: root.actionClicked()
    }
    IconButton {
        objectName: "toastClose"
        visible: root.hasAction
        icon: "close"
        iconSize: 18
        implicitWidth: 32
        implicitHeight: 32
        tooltip: WidgetTexts.close
        color: root.coloured ? "white" : Theme.onInverseSurface
        onClicked: root.closeClicked()
    }
    Item { Layout.preferredWidth: root.hasAction ? 2 : 6 }
}
