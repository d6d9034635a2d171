import QtQuick
import QtQuick.Layouts
import Kelvaro

// One line of text and a button: the field starts with the given text and has the
// keyboard once the sheet is up; the button (or Enter in the field) closes the sheet
// with the text trimmed, an empty text included.
ColumnLayout {
    id: root
    objectName: "textInputContent"
    property var sheet: null
    property string text
    property string label
    property int maximumLength: -1
    property string buttonLabel
    spacing: 16

    function submit() {
        if (root.sheet)
            root.sheet.closeWith(field.text.trim())
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { field.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }

    PersianTextField {
        id: field
        objectName: "textInputField"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: root.label
        text: root.text
        maxLength: root.maximumLength
        textInputAction: "done"
        autofocus: true
        onSubmitted: root.submit()
    }
    PrimaryButton {
        objectName: "textInputSubmit"
        Layout.fillWidth: true
        buttonHeight: 50
        label: root.buttonLabel
        onClicked: root.submit()
    }
}
