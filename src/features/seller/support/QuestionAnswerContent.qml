import QtQuick
import QtQuick.Layouts
import Kelvaro

// The answer sheet of a question: the question in a tinted box, the answer field
// (prefilled when editing) and "ثبت پاسخ", which closes the sheet with the trimmed
// answer once it has three characters or more.
ColumnLayout {
    id: root
    objectName: "questionAnswerSheet"
    property var sheet: null
    property string question
    property string answer
    spacing: 12

    function submit() {
        const text = field.text.trim()
        if (text.length < 3) {
            Toast.warning(root, SellerSupportTexts.writeTheAnswer)
            return
        }
        if (root.sheet)
            root.sheet.closeWith(text)
    }

    Rectangle {
        Layout.fillWidth: true
        radius: 12
        color: Theme.surfaceContainerHigh
        implicitHeight: questionText.implicitHeight + 24
        AppText {
            id: questionText
            objectName: "questionAnswerQuestion"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 12
            text: root.question
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
    PersianTextField {
        id: field
        objectName: "questionAnswerField"
        Layout.fillWidth: true
        label: SellerSupportTexts.yourAnswer
        text: root.answer
        maxLines: 5
        maxLength: 2000
        autofocus: true
        textInputAction: "newline"
    }
    PrimaryButton {
        objectName: "questionAnswerSubmit"
        Layout.fillWidth: true
        label: SellerSupportTexts.submitAnswer
        icon: "send"
        onClicked: root.submit()
    }
}
