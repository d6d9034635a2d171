import QtQuick
import QtQuick.Layouts
import Kelvaro

// A picture's details in the media library: the picture fitted in a square (whole,
// rounded; the picture icon when missing), its rows (dimensions, size, type, the
// alternative text, the upload time) and, while smaller versions are made, a note.
// It has no actions.
ColumnLayout {
    id: root
    objectName: "mediaDetails"
    property var sheet: null
    property var image: undefined
    // {key, label, value, leftToRight}, in order.
    property var rows: []
    property string note
    spacing: 10

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: width
        Layout.maximumHeight: 360
        Layout.bottomMargin: 4
        AppImage {
            objectName: "mediaDetailsImage"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            image: root.image
            fit: NetworkImage.Contain
            radius: 12
        }
    }
    Repeater {
        model: root.rows
        delegate: KeyValueRow {
            required property var modelData
            objectName: "mediaDetailRow_" + modelData.key
            Layout.fillWidth: true
            label: modelData.label
            value: modelData.value
            leftToRight: modelData.leftToRight === true
        }
    }
    NoteBox {
        objectName: "mediaDetailsNote"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: root.note !== ""
        text: root.note
    }
}
