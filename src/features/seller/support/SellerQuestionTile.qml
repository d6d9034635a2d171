import QtQuick
import QtQuick.Layouts
import Kelvaro

// A customer's question: the product's picture and name with who asked and when, the
// question, the shop's answer in a green box once there is one, and the button that
// answers it (or edits the answer) when the question may be answered.
SoftCard {
    id: root
    objectName: "sellerQuestionTile"
    // {id, productName, image, meta, body, answered, answer, mayAnswer}
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    readonly property color green: Theme.dark ? Qt.tint("#047857", "#8CFFFFFF") : "#047857"
    signal answerRequested()
    padding: 14

    ColumnLayout {
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppImage {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                url: root.row.image || ""
                radius: 10
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "sellerQuestionProduct"
                    Layout.fillWidth: true
                    text: root.row.productName || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "sellerQuestionMeta"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.row.meta || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        AppText {
            objectName: "sellerQuestionBody"
            Layout.fillWidth: true
            text: root.row.body || ""
            textStyle: "bodyMedium"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Rectangle {
            objectName: "sellerQuestionAnswerBox"
            Layout.fillWidth: true
            visible: root.row.answered === true
            radius: 12
            color: AppColors.alpha("#047857", Theme.dark ? 0.16 : 0.08)
            implicitHeight: answerColumn.implicitHeight + 20
            ColumnLayout {
                id: answerColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                spacing: 4
                AppText {
                    text: SellerSupportTexts.yourAnswer
                    textStyle: "labelMedium"
                    weight: Font.Bold
                    color: AppColors.readable(root.green, Theme.surface)
                }
                AppText {
                    objectName: "sellerQuestionAnswer"
                    Layout.fillWidth: true
                    text: root.row.answer || ""
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
        SecondaryButton {
            objectName: "sellerQuestionAnswerButton"
            Layout.alignment: Qt.AlignRight
            Layout.fillWidth: false
            visible: root.row.mayAnswer === true
            buttonHeight: 40
            label: root.row.answered === true ? SellerSupportTexts.editAnswer : SellerSupportTexts.answer
            icon: root.row.answered === true ? "edit" : "reply"
            onClicked: root.answerRequested()
        }
    }
}
