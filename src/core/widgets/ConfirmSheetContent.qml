import QtQuick
import QtQuick.Layouts
import Kelvaro

// A yes/no question: true only through the confirm button.
ColumnLayout {
    id: root
    property var sheet: null
    property string title
    property string message
    property string icon
    property string confirmLabel: WidgetTexts.confirm
    property string cancelLabel: WidgetTexts.cancel
    property bool destructive: false
    spacing: 0

    AppIcon {
        visible: root.icon !== ""
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 12
        name: root.icon
        size: 40
        color: root.destructive ? Theme.error : Theme.primary
    }
    AppText {
        objectName: "confirmTitle"
        Layout.fillWidth: true
        text: root.title
        textStyle: "titleLarge"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    AppText {
        objectName: "confirmMessage"
        visible: root.message !== ""
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.message
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 22
        spacing: 12
        SecondaryButton {
            objectName: "cancelButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 50
            label: root.cancelLabel
            onClicked: if (root.sheet) root.sheet.closeWith(false)
        }
        PrimaryButton {
            objectName: "confirmButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 50
            gradient: !root.destructive
            color: root.destructive ? Theme.error : undefined
            label: root.confirmLabel
            onClicked: if (root.sheet) root.sheet.closeWith(true)
        }
    }
}
