import QtQuick
import QtQuick.Layouts
import Kelvaro

// The heading of a group of fields: the title in bold, a muted subtitle under it, and
// the items declared inside it (a button) at the end of the title's row.
Item {
    id: root
    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            AppText {
                objectName: "formSectionTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
            }
            AppText {
                objectName: "formSectionSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        Row {
            id: trailingRow
            visible: children.length > 0
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
        }
    }
}
