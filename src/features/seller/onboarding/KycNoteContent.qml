import QtQuick
import QtQuick.Layouts
import Kelvaro

// The optional note of a document being sent; closes with the trimmed text.
ColumnLayout {
    id: root
    objectName: "kycNoteContent"
    property var sheet: null
    spacing: 14

    function send() {
        if (root.sheet)
            root.sheet.closeWith(noteField.text.trim())
    }

    // The field holds the keyboard from the moment the sheet is up, so that typing
    // right away writes the note.
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { noteField.editor.forceActiveFocus() }
    }

    PersianTextField {
        id: noteField
        objectName: "kycNoteField"
        Layout.fillWidth: true
        hint: OnboardingTexts.noteHint
        maxLines: 2
        autofocus: true
        textInputAction: "done"
    }
    PrimaryButton {
        objectName: "kycNoteSend"
        Layout.fillWidth: true
        label: OnboardingTexts.sendDocumentButton
        icon: "file_upload"
        onClicked: root.send()
    }
}
