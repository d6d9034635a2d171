import QtQuick
import QtQuick.Layouts
import Kelvaro

// A read-only field that opens a chooser: the label (inside the field while nothing
// is chosen), the chosen value on one line, a drop-down arrow at the end and the
// error under it. Tab reaches it; Enter, Space or a click runs it.
ColumnLayout {
    id: root
    property string label
    property string value
    property string errorText
    signal clicked()
    spacing: 4

    Item {
        id: box
        Layout.fillWidth: true
        Layout.preferredHeight: 56

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: 1
            border.color: root.errorText !== "" ? Theme.error : Theme.outline
        }
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 14
            anchors.rightMargin: 40
            spacing: 0
            AppText {
                Layout.fillWidth: true
                text: root.label
                textStyle: root.value !== "" ? "labelSmall" : "bodyLarge"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
            AppText {
                objectName: "pickerFieldValue"
                Layout.fillWidth: true
                visible: root.value !== ""
                text: root.value
                textStyle: "bodyLarge"
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 10
            name: "arrow_drop_down"
            size: 24
            color: Theme.onSurfaceVariant
        }
        TapLayer {
            objectName: "pickerFieldTap"
            radius: 14
            accessibleName: root.label
            onActivated: root.clicked()
        }
    }
    AppText {
        Layout.fillWidth: true
        visible: text !== ""
        text: root.errorText
        textStyle: "bodySmall"
        color: Theme.error
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
