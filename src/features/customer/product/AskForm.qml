import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Asking a question about the product. The sheet closes once the server took it;
// when it refuses, the text stays as typed.
ColumnLayout {
    id: root
    objectName: "askForm"
    property var sheet
    property var productId: 0
    property bool busy: false
    property string error: ""
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 14

    function submit() {
        const problem = ProductForms.questionProblem(question.text)
        if (problem !== "") {
            error = problem
            return
        }
        busy = true
        error = ""
        const life = root.life
        ProductForms.postQuestion(root.productId, question.text).then(() => {
            if (!life.alive)
                return
            Toast.success(root, ProductTexts.questionSent)
            root.sheet.closeWith(true)
        }, failure => {
            if (life.alive)
                Toast.error(root, failure)
        }).then(() => {
            if (life.alive)
                root.busy = false
        })
    }

    PersianTextField {
        id: question
        objectName: "askText"
        Layout.fillWidth: true
        label: ProductTexts.askLabel
        maxLines: 4
        autofocus: true
        errorText: root.error
    }
    PrimaryButton {
        objectName: "askSubmit"
        Layout.fillWidth: true
        label: ProductTexts.askSubmit
        icon: "send"
        loading: root.busy
        onClicked: root.submit()
    }
}
