import QtQuick
import Kelvaro

// The save bar fixed under a marketing form: a rule on top and the full-width main
// button (height 54, at most 760 wide) with its spinner while saving.
Rectangle {
    id: root
    property string label
    property bool loading: false
    property string buttonName: "marketingSave"
    signal clicked()
    implicitHeight: 54 + 24
    color: Theme.surface
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
    PrimaryButton {
        objectName: root.buttonName
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 760)
        buttonHeight: 54
        icon: "check"
        label: root.label
        loading: root.loading
        onClicked: root.clicked()
    }
}
