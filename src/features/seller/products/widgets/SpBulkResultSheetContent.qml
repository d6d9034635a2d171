import QtQuick
import QtQuick.Layouts
import Kelvaro

// A bulk change with per-item errors: the summary in a green note, then one amber note
// per error line in the server's order, and the button that closes it.
ColumnLayout {
    id: root
    objectName: "bulkResultContent"
    property var sheet: null
    property string summary
    property var errors: []
    spacing: 10

    Keys.onReturnPressed: event => { done.clicked(); event.accepted = true }
    Keys.onEnterPressed: event => { done.clicked(); event.accepted = true }

    NoteBox {
        objectName: "bulkResultSummary"
        Layout.fillWidth: true
        tone: "#047857"
        icon: "check_circle"
        text: root.summary
    }
    Repeater {
        model: root.errors
        delegate: NoteBox {
            objectName: "bulkResultError"
            required property var modelData
            Layout.fillWidth: true
            tone: "#D97706"
            icon: "warning"
            text: modelData
        }
    }
    PrimaryButton {
        id: done
        objectName: "bulkResultDone"
        Layout.fillWidth: true
        Layout.topMargin: 12
        buttonHeight: 50
        label: SpBulkTexts.understood
        onClicked: if (root.sheet) root.sheet.closeWith(true)
    }
}
