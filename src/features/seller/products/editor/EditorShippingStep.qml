import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shipping step: a note for a digital product (its fields stay editable), the
// weight, the three sizes in one row, the order limits in one row, the preparation time
// with the shop's range under it, warranty and country of origin with their suggestion
// menus, and the GTIN. Every edit goes straight to the editor.
ColumnLayout {
    id: step
    objectName: "editorShippingStep"
    property var editor: null
    readonly property var s: editor ? editor.shipping : ({})
    readonly property var errors: s.errors || ({})
    spacing: 16

    function num(v) { return v === undefined ? null : v }

    // A text field whose suffix, when there are suggestions, opens them as a menu;
    // choosing one replaces the field's value.
    component SuggestField: SpTextField {
        id: suggest
        property var suggestions: []
        property string menuTitle
        signal changed(string text)
        Layout.fillWidth: true
        maximumLength: 190
        onEdited: text => suggest.changed(text)
        IconButton {
            objectName: "suggestionsButton"
            visible: suggest.suggestions.length > 0
            icon: "arrow_drop_down"
            tooltip: EditorScreenTexts.suggestions
            onClicked: Sheets.showOptionsSheet(suggest, suggest.suggestions.map(t => ({ value: t, label: t })),
                                               suggest.menuTitle, suggest.value).then(chosen => {
                if (typeof chosen === "string")
                    suggest.changed(chosen)
            })
        }
    }

    NoteBox {
        objectName: "editorDigitalShippingNote"
        Layout.fillWidth: true
        visible: step.s.isDigital === true
        icon: "info_outline"
        text: EditorScreenTexts.digitalShippingNote
    }
    SpIntField {
        objectName: "editorWeight"
        label: EditorScreenTexts.weight
        unit: EditorScreenTexts.grams
        value: step.num(step.s.weight)
        errorText: step.errors.weight || ""
        onEdited: value => step.editor.setNumber("weight", value)
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: [{ key: "length", name: "editorLength", label: EditorScreenTexts.length },
                    { key: "width", name: "editorWidth", label: EditorScreenTexts.width },
                    { key: "height", name: "editorHeight", label: EditorScreenTexts.height }]
            SpIntField {
                objectName: modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: modelData.label
                unit: EditorScreenTexts.millimetres
                value: step.num(step.s[modelData.key])
                errorText: step.errors[modelData.key] || ""
                onEdited: value => step.editor.setNumber(modelData.key, value)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SpIntField {
            objectName: "editorMinQty"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: EditorScreenTexts.minQty
            value: step.num(step.s.minQty)
            errorText: step.errors.minQty || ""
            onEdited: value => step.editor.setNumber("min_qty", value)
        }
        SpIntField {
            objectName: "editorMaxQty"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: EditorScreenTexts.maxQty
            value: step.num(step.s.maxQty)
            errorText: step.errors.maxQty || ""
            onEdited: value => step.editor.setNumber("max_qty", value)
        }
    }
    SpIntField {
        objectName: "editorPreparationDays"
        label: EditorScreenTexts.preparationDays
        unit: EditorScreenTexts.days
        helperText: step.s.preparationHelp || ""
        value: step.num(step.s.preparationDays)
        errorText: step.errors.preparationDays || ""
        onEdited: value => step.editor.setNumber("preparation_days", value)
    }
    SuggestField {
        objectName: "editorWarranty"
        label: EditorScreenTexts.warranty
        menuTitle: EditorScreenTexts.warranty
        value: step.s.warranty || ""
        suggestions: step.s.warranties || []
        errorText: step.errors.warranty || ""
        onChanged: text => step.editor.setText("warranty", text)
    }
    SuggestField {
        objectName: "editorCountry"
        label: EditorScreenTexts.countryOfOrigin
        menuTitle: EditorScreenTexts.countryOfOrigin
        value: step.s.country || ""
        suggestions: step.s.countries || []
        errorText: step.errors.country || ""
        onChanged: text => step.editor.setText("country_of_origin", text)
    }
    SpTextField {
        objectName: "editorGtin"
        label: EditorScreenTexts.gtin
        ltr: true
        inputMethodHints: Qt.ImhDigitsOnly
        formatter: (text, caret) => SpInput.latinEdit(text, caret)
        value: step.s.gtin || ""
        errorText: step.errors.gtin || ""
        onEdited: text => step.editor.setText("gtin", text)
    }
}
