import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Buyers' questions with their answers, page by page, and the way to ask one.
ColumnLayout {
    id: root
    objectName: "questionsSection"
    property var product: ({})
    spacing: 12

    ProductQuestions {
        id: questions
        productId: root.product.id || 0
    }

    function ask() {
        if (!ProductForms.signedIn()) {
            Router.push(Routes.loginPath(Routes.productPath(root.product.slug)))
            return
        }
        Sheets.showAppSheet(root, askSheet, {
            title: ProductTexts.askSheetTitle,
            properties: { productId: root.product.id }
        })
    }

    SecondaryButton {
        objectName: "questionAsk"
        Layout.fillWidth: true
        Layout.maximumWidth: 320
        visible: root.product.questionsAllowed === true
        buttonHeight: 46
        icon: "help_outline"
        label: ProductTexts.askQuestion
        onClicked: root.ask()
    }
    SkeletonList {
        objectName: "questionsSkeleton"
        Layout.fillWidth: true
        Layout.preferredHeight: 2 * (36 + 24)
        visible: questions.loading
        rowCount: 2
        thumbnailSize: 36
        padding: 0
    }
    ErrorView {
        objectName: "questionsError"
        Layout.fillWidth: true
        visible: questions.failed
        compact: true
        error: questions.error
        retryCallback: () => questions.refresh()
    }
    AppText {
        objectName: "questionsEmpty"
        visible: questions.empty
        text: ProductTexts.noQuestions
        textStyle: "bodySmall"
    }
    Repeater {
        model: questions.model
        delegate: Rectangle {
            id: tile
            required property var modelData
            objectName: "questionTile"
            Layout.fillWidth: true
            implicitHeight: tileColumn.implicitHeight + 28
            radius: 16
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
            ColumnLayout {
                id: tileColumn
                anchors.fill: parent
                anchors.margins: 14
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        radius: 14
                        color: Theme.primaryContainer
                        AppText {
                            anchors.centerIn: parent
                            text: "؟"
                            weight: 700
                            color: Theme.onPrimaryContainer
                            tight: true
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "questionBody"
                            Layout.fillWidth: true
                            text: tile.modelData.body
                            weight: 500
                            lineHeight: 1.7 / Theme.naturalLineRatio
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            objectName: "questionByline"
                            text: tile.modelData.byline
                            textStyle: "bodySmall"
                        }
                    }
                }
                AppText {
                    objectName: "questionAwaiting"
                    Layout.leftMargin: 38
                    visible: tile.modelData.answers.length === 0
                    text: ProductTexts.awaitingAnswer
                    textStyle: "bodySmall"
                }
                Repeater {
                    model: tile.modelData.answers
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "questionAnswer"
                        Layout.fillWidth: true
                        Layout.leftMargin: 38
                        implicitHeight: answerColumn.implicitHeight + 20
                        radius: 12
                        color: AppColors.alpha(Theme.primary, 0.07)
                        ColumnLayout {
                            id: answerColumn
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 2
                            AppText {
                                objectName: "questionAnswerLabel"
                                text: parent.parent.modelData.label
                                weight: 700
                                textStyle: "labelLarge"
                                color: Theme.primary
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: parent.parent.modelData.body
                                textStyle: "bodySmall"
                                color: Theme.onSurface
                                lineHeight: 1.7 / Theme.naturalLineRatio
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
    TextButton {
        objectName: "questionsMore"
        Layout.alignment: Qt.AlignHCenter
        visible: questions.model.count > 0 && questions.hasMore
        enabled: !questions.loadingMore
        label: ProductTexts.moreQuestions
        onClicked: questions.loadMore()
    }

    Component {
        id: askSheet
        AskForm {}
    }
}
