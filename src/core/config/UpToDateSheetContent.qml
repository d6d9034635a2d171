import QtQuick
import QtQuick.Layouts
import Kelvaro

// The answer of a manual check when no newer version exists.
ColumnLayout {
    id: root
    objectName: "upToDateSheet"
    property var sheet: null
    property string title
    property string message
    property string okLabel
    spacing: 0

    AppIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "verified"
        size: 44
        color: Theme.primary
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 10
        text: root.title
        textStyle: "titleLarge"
        weight: 700
        horizontalAlignment: Text.AlignHCenter
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.message
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        Layout.fillWidth: true
        Layout.topMargin: 20
        label: root.okLabel
        onClicked: if (root.sheet) root.sheet.closeWith(true)
    }
}
