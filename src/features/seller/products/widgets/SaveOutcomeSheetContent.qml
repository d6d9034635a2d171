import QtQuick
import QtQuick.Layouts
import Kelvaro

// A save that went through with warnings: the headline in a green note, then each
// warning in an amber note, in the server's order, and the button that closes it.
ColumnLayout {
    id: root
    objectName: "saveOutcomeContent"
    property var sheet: null
    property string headline
    property var warnings: []
    spacing: 10

    NoteBox {
        objectName: "saveOutcomeHeadline"
        Layout.fillWidth: true
        tone: "#047857"
        icon: "check_circle"
        text: root.headline
    }
    Repeater {
        model: root.warnings
        delegate: NoteBox {
            objectName: "saveOutcomeWarning"
            required property var modelData
            Layout.fillWidth: true
            tone: "#D97706"
            icon: "warning"
            text: modelData
        }
    }
    PrimaryButton {
        objectName: "saveOutcomeDone"
        Layout.fillWidth: true
        Layout.topMargin: 12
        buttonHeight: 50
        label: ProductsTexts.understood
        onClicked: if (root.sheet) root.sheet.closeWith(true)
    }
}
