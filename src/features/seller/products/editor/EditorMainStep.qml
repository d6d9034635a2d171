import QtQuick
import QtQuick.Layouts
import Kelvaro

// The main step: the names, the main and further categories, the brand (and the way
// to ask for a brand's authorisation), the tags, the summary, the highlight lines and
// the description, edited as plain text with its preview, or shown as the stored
// HTML with the way to edit it as text. Every edit and choice goes straight to the
// editor, which opens the pickers.
ColumnLayout {
    id: step
    objectName: "editorMainStep"
    property var editor: null
    readonly property var m: editor ? editor.main : ({})
    readonly property var errors: m.errors || ({})
    readonly property bool asText: m.descriptionAsText !== false
    property bool previewOpen: false
    spacing: 16

    SpTextField {
        objectName: "editorName"
        Layout.fillWidth: true
        label: EditorScreenTexts.name
        maximumLength: 190
        value: step.m.name || ""
        errorText: step.errors.name || ""
        onEdited: text => step.editor.setText("name", text)
    }
    SpTextField {
        objectName: "editorNameEn"
        Layout.fillWidth: true
        label: EditorScreenTexts.nameEn
        maximumLength: 190
        ltr: true
        value: step.m.nameEn || ""
        errorText: step.errors.nameEn || ""
        onEdited: text => step.editor.setText("name_en", text)
    }
    PickerField {
        objectName: "editorCategory"
        Layout.fillWidth: true
        label: EditorScreenTexts.category
        value: step.m.categoryPath || ""
        errorText: step.errors.category || ""
        onClicked: step.editor.pickCategory()
    }
    PickerField {
        objectName: "editorExtraCategories"
        Layout.fillWidth: true
        label: EditorScreenTexts.extraCategories
        trailingIcon: "playlist_add"
        clearable: true
        value: step.m.extraCategories || ""
        errorText: step.errors.extraCategories || ""
        onClicked: step.editor.pickExtraCategories()
        onCleared: step.editor.clearExtraCategories()
    }
    PickerField {
        objectName: "editorBrand"
        Layout.fillWidth: true
        label: EditorScreenTexts.brand
        clearable: true
        value: step.m.brand || ""
        errorText: step.errors.brand || ""
        onClicked: step.editor.pickBrand()
        onCleared: step.editor.clearBrand()
    }
    TextButton {
        objectName: "editorBrandRequest"
        Layout.alignment: Qt.AlignLeft
        Layout.topMargin: -10
        icon: "verified"
        label: EditorScreenTexts.brandRequest
        onClicked: Router.push("/s/brand-authorizations")
    }
    PickerField {
        objectName: "editorTags"
        Layout.fillWidth: true
        label: EditorScreenTexts.tags
        trailingIcon: "sell"
        clearable: true
        // Without tags in the options there is nothing to choose from.
        tappable: step.m.tagsEnabled === true
        value: step.m.tags || ""
        errorText: step.errors.tags || ""
        onClicked: step.editor.pickTags()
        onCleared: step.editor.clearTags()
    }
    SpTextField {
        objectName: "editorSummary"
        Layout.fillWidth: true
        label: EditorScreenTexts.summary
        minimumLines: 2
        maximumLines: 4
        maximumLength: 600
        value: step.m.summary || ""
        errorText: step.errors.summary || ""
        onEdited: text => step.editor.setText("summary", text)
    }

    FormSectionTitle {
        Layout.topMargin: 8
        title: EditorScreenTexts.highlightsTitle
        subtitle: EditorScreenTexts.highlightsSubtitle
    }
    StringListEditor {
        objectName: "editorHighlights"
        Layout.fillWidth: true
        model: step.m.highlights || []
        itemLabel: EditorScreenTexts.highlightItem
        addLabel: EditorScreenTexts.addHighlight
        errorFor: i => (step.errors.highlightLines || [])[i] || ""
        onEdited: (index, text) => step.editor.setHighlight(index, text)
        onRemoved: index => step.editor.removeHighlight(index)
        onAdded: step.editor.addHighlight()
    }
    FieldErrorLine {
        objectName: "editorHighlightsError"
        text: step.errors.highlights || ""
    }

    FormSectionTitle {
        Layout.topMargin: 8
        title: EditorScreenTexts.descriptionTitle
    }
    // The description as plain text.
    SpTextField {
        objectName: "editorDescriptionText"
        Layout.fillWidth: true
        visible: step.asText
        label: EditorScreenTexts.descriptionFull
        helperText: EditorScreenTexts.descriptionHelper
        minimumLines: 6
        maximumLines: 16
        value: step.m.descriptionText || ""
        errorText: step.errors.description || ""
        onEdited: text => step.editor.setText("description_text", text)
    }
    TextButton {
        objectName: "editorBackToHtml"
        Layout.alignment: Qt.AlignLeft
        Layout.topMargin: -8
        visible: step.asText && step.m.hasHtml === true
        icon: "undo"
        label: EditorScreenTexts.backToHtml
        onClicked: step.editor.useHtmlDescription()
    }
    // The preview of the plain text as it will be sent, folded until opened.
    ColumnLayout {
        objectName: "editorPreview"
        Layout.fillWidth: true
        visible: step.asText && (step.m.descriptionText || "").trim() !== ""
        spacing: 8
        Item {
            Layout.fillWidth: true
            implicitHeight: 44
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                AppIcon {
                    name: "visibility"
                    size: 20
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    Layout.fillWidth: true
                    text: EditorScreenTexts.preview
                    textStyle: "titleSmall"
                    horizontalAlignment: Text.AlignLeft
                }
                AppIcon {
                    name: step.previewOpen ? "expand_less" : "expand_more"
                    size: 22
                    color: Theme.onSurfaceVariant
                }
            }
            Rectangle {
                anchors.fill: parent
                z: -1
                radius: 12
                color: "transparent"
                border.width: 1
                border.color: Theme.outline
            }
            TapLayer {
                objectName: "editorPreviewToggle"
                radius: 12
                accessibleName: EditorScreenTexts.preview
                onActivated: step.previewOpen = !step.previewOpen
            }
        }
        HtmlView {
            objectName: "editorPreviewHtml"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: step.previewOpen
            html: step.previewOpen ? (step.m.previewHtml || "") : ""
        }
    }

    // The stored HTML, read only, until it is turned into text.
    Rectangle {
        objectName: "editorDescriptionHtmlBox"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(320, htmlView.implicitHeight + 24)
        visible: !step.asText
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
        clip: true
        AppFlickable {
            id: htmlFlick
            objectName: "editorDescriptionHtmlScroll"
            anchors.fill: parent
            anchors.margins: 1
            contentWidth: width
            contentHeight: htmlView.implicitHeight + 22
            HtmlView {
                id: htmlView
                objectName: "editorDescriptionHtml"
                x: 12
                y: 11
                width: htmlFlick.width - 24
                html: step.asText ? "" : (step.m.descriptionHtml || "")
            }
        }
    }
    FieldErrorLine {
        objectName: "editorDescriptionHtmlError"
        visible: !step.asText && text !== ""
        text: step.errors.description || ""
    }
    TextButton {
        objectName: "editorEditAsText"
        Layout.alignment: Qt.AlignLeft
        visible: !step.asText
        icon: "edit_note"
        label: EditorScreenTexts.editAsText
        onClicked: step.editor.editDescriptionAsText()
    }
    AppText {
        Layout.fillWidth: true
        visible: !step.asText
        text: EditorScreenTexts.editAsTextNote
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
