import QtQuick
import QtQuick.Layouts
import Kelvaro

// The frequently asked questions under their group titles, each a card that unfolds
// to its answer. The search field narrows the questions on every keystroke; the end
// of the list and an empty result lead to the contact form.
AppScaffold {
    id: root
    objectName: "faqScreen"
    title: HelpTexts.faqTitle

    FaqList {
        id: faq
        query: search.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PersianTextField {
            id: search
            objectName: "faqSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            Layout.bottomMargin: 4
            hint: HelpTexts.faqSearchHint
            prefixIcon: "search"
            textInputAction: "search"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SkeletonList {
                anchors.fill: parent
                visible: faq.loading
                rowCount: 6
                thumbnailSize: 0
            }
            ErrorView {
                anchors.fill: parent
                visible: faq.failed
                error: faq.error
                retryCallback: () => faq.retry()
            }
            EmptyState {
                objectName: "faqEmpty"
                anchors.fill: parent
                visible: !faq.loading && !faq.failed && faq.groups.length === 0
                title: faq.searching ? HelpTexts.faqNoMatch : HelpTexts.faqEmpty
                message: HelpTexts.faqNotFoundMessage
                icon: "help_outline"
                actionLabel: HelpTexts.contactUs
                actionCallback: () => Router.push("/c/contact")
            }
            ScrollPage {
                anchors.fill: parent
                visible: !faq.loading && !faq.failed && faq.groups.length > 0
                topPadding: 8

                ColumnLayout {
                    spacing: 8
                    Repeater {
                        model: faq.groups
                        ColumnLayout {
                            id: group
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 8
                            AppText {
                                horizontalAlignment: Text.AlignLeft
                                objectName: "faqGroupTitle"
                                Layout.fillWidth: true
                                Layout.topMargin: 12
                                text: group.modelData.title
                                textStyle: "titleMedium"
                                weight: 700
                                color: Theme.primary
                            }
                            Repeater {
                                model: group.modelData.items
                                FoldCard {
                                    id: card
                                    objectName: "faqItem"
                                    required property var modelData
                                    Layout.fillWidth: true
                                    title: modelData.question
                                    HtmlView {
                                        objectName: "faqAnswer"
                                        html: card.modelData.answer
                                    }
                                }
                            }
                        }
                    }
                    TextButton {
                        objectName: "faqContact"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 16
                        label: HelpTexts.faqContactLink
                        icon: "support_agent"
                        onClicked: Router.push("/c/contact")
                    }
                }
            }
        }
    }
}
