import QtQuick
import QtQuick.Layouts
import Kelvaro

// The optional update offer: the new version, its notes and size, update or later.
// Closes with "update" when the update button was pressed.
ColumnLayout {
    id: root
    objectName: "newVersionSheet"
    property var sheet: null
    property string title
    property string message
    property var notes: []
    property string notesTitle
    property string updateLabel
    property string laterLabel
    spacing: 0

    AppIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "system_update"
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
        objectName: "newVersionMessage"
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.message
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: root.notes.length > 0
        radius: 16
        color: Theme.surfaceContainerLow
        implicitHeight: notesColumn.implicitHeight + 24
        ColumnLayout {
            id: notesColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            AppText {
                text: root.notesTitle
                textStyle: "titleSmall"
                weight: 700
            }
            Repeater {
                model: root.notes
                RowLayout {
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 6
                    AppIcon { name: "check"; size: 18; color: Theme.primary; Layout.alignment: Qt.AlignTop }
                    AppText {
                        Layout.fillWidth: true
                        text: Fmt.digits(modelData)
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    PrimaryButton {
        objectName: "updateNowButton"
        Layout.fillWidth: true
        Layout.topMargin: 20
        icon: "file_download"
        label: root.updateLabel
        onClicked: if (root.sheet) root.sheet.closeWith("update")
    }
    TextButton {
        objectName: "updateLaterButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        label: root.laterLabel
        onClicked: if (root.sheet) root.sheet.closeWith("later")
    }
}
