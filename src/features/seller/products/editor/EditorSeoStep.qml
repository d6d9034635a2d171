import QtQuick
import QtQuick.Layouts
import Kelvaro

// The search-engine step: the slug (digits made Latin as typed), the search-engine
// title and description with its count, the publication status as one row per offered
// status with its error under them, the note that content changes go back to review,
// and the review switch with its error. Every edit goes straight to the editor.
ColumnLayout {
    id: step
    objectName: "editorSeoStep"
    property var editor: null
    readonly property var s: editor ? editor.seo : ({})
    readonly property var errors: s.errors || ({})
    // The status rows stay the same items while only the choice changes, so that a row
    // chosen by keyboard keeps the focus; they are made anew only when the offered
    // statuses change.
    property var statusRows: []
    function takeStatusRows() {
        const next = s.statuses || []
        const keys = rows => JSON.stringify(rows.map(r => [r.key, r.label]))
        if (keys(next) !== keys(statusRows))
            statusRows = next
    }
    onSChanged: takeStatusRows()
    Component.onCompleted: takeStatusRows()
    spacing: 16

    SpTextField {
        objectName: "editorSlug"
        label: EditorScreenTexts.slug
        helperText: EditorScreenTexts.slugHelp
        ltr: true
        maximumLength: 190
        formatter: (text, caret) => SpInput.latinEdit(text, caret)
        value: step.s.slug || ""
        errorText: step.errors.slug || ""
        onEdited: text => step.editor.setText("slug", text)
    }
    SpTextField {
        objectName: "editorMetaTitle"
        label: EditorScreenTexts.metaTitle
        maximumLength: 190
        value: step.s.metaTitle || ""
        errorText: step.errors.metaTitle || ""
        onEdited: text => step.editor.setText("meta_title", text)
    }
    SpTextField {
        objectName: "editorMetaDescription"
        label: EditorScreenTexts.metaDescription
        minimumLines: 2
        maximumLines: 4
        maximumLength: 320
        helperText: step.s.descriptionCount || ""
        value: step.s.metaDescription || ""
        errorText: step.errors.metaDescription || ""
        onEdited: text => step.editor.setText("meta_description", text)
    }

    FormSectionTitle {
        Layout.topMargin: 4
        title: EditorScreenTexts.publicationTitle
    }
    ColumnLayout {
        objectName: "editorStatusRows"
        Layout.fillWidth: true
        Layout.topMargin: -8
        spacing: 0
        Repeater {
            model: step.statusRows
            Item {
                objectName: "editorStatus_" + modelData.key
                readonly property bool checked: step.s.status === modelData.key
                Layout.fillWidth: true
                implicitHeight: 44
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 10
                    AppIcon {
                        objectName: "editorStatusMark"
                        name: parent.parent.checked ? "radio_button_checked" : "radio_button_unchecked"
                        size: 22
                        color: parent.parent.checked ? Theme.primary : Theme.onSurfaceVariant
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: modelData.label
                        textStyle: "bodyLarge"
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                TapLayer {
                    radius: 12
                    accessibleName: modelData.label
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: parent.checked
                    onActivated: step.editor.setStatus(modelData.key)
                }
            }
        }
    }
    FieldErrorLine {
        objectName: "editorStatusError"
        Layout.topMargin: -12
        text: step.errors.status || ""
    }
    NoteBox {
        objectName: "editorReviewNote"
        Layout.fillWidth: true
        visible: step.s.reviewNote === true
        icon: "info_outline"
        text: EditorScreenTexts.reviewNote
    }
    SettingsTile {
        objectName: "editorAllowReviews"
        Layout.fillWidth: true
        icon: "rate_review"
        title: EditorScreenTexts.allowReviews
        chevron: false
        onClicked: step.editor.setAllowReviews(!(step.s.allowReviews === true))
        trailing: AppSwitch {
            objectName: "editorAllowReviewsSwitch"
            // The tile takes the focus and the keys; the switch is not a stop of its own.
            focusPolicy: Qt.NoFocus
            checked: step.s.allowReviews === true
            onToggled: step.editor.setAllowReviews(checked)
        }
    }
    FieldErrorLine {
        objectName: "editorAllowReviewsError"
        Layout.topMargin: -12
        text: step.errors.allowReviews || ""
    }
}
