import QtQuick
import QtQuick.Layouts
import Kelvaro

// The pricing step: the product's type, then for a simple product its codes (SKU and
// barcode side by side, each with the scanner), its sale, compare-at and purchase
// prices in toman and its stock with the warehouse under it (disabled for a digital
// product), and for a variable one the variant body. Every edit goes straight to the
// editor.
ColumnLayout {
    id: step
    objectName: "editorPricingStep"
    property var editor: null
    readonly property var p: editor ? editor.pricing : ({})
    readonly property var errors: p.errors || ({})
    readonly property bool variable: p.type === "variable"
    spacing: 16

    SegmentedButtons {
        objectName: "editorTypeSwitch"
        // At the start, no wider than its segments need.
        Layout.fillWidth: true
        Layout.maximumWidth: 200 * options.length
        Layout.alignment: Qt.AlignLeft
        options: {
            const list = [{ value: "simple", label: EditorScreenTexts.typeSimple, icon: "inventory_2" }]
            if (step.p.variableOffered === true || step.variable)
                list.push({ value: "variable", label: EditorScreenTexts.typeVariable, icon: "style" })
            return list
        }
        currentValue: step.p.type
        onActivated: value => step.editor.setType(value)
    }
    FieldErrorLine {
        objectName: "editorTypeError"
        Layout.topMargin: -10
        text: step.errors.type || ""
    }
    NoteBox {
        objectName: "editorVariantStockNote"
        Layout.fillWidth: true
        visible: step.p.variantNote === true
        text: EditorScreenTexts.variantStockNote
    }
    // Made only for a variable product: its body starts anew each time the step shows.
    Loader {
        objectName: "editorVariantsBody"
        Layout.fillWidth: true
        active: step.variable
        visible: active
        sourceComponent: EditorVariantsSection { editor: step.editor }
    }

    ColumnLayout {
        objectName: "editorSimpleBody"
        Layout.fillWidth: true
        visible: !step.variable
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ScanTextField {
                objectName: "editorSku"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: EditorScreenTexts.sku
                value: step.p.sku || ""
                errorText: step.errors.sku || ""
                onEdited: text => step.editor.setText("sku", text)
                onScanned: code => step.editor.scanned("sku", code)
            }
            ScanTextField {
                objectName: "editorBarcode"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: EditorScreenTexts.barcode
                value: step.p.barcode || ""
                errorText: step.errors.barcode || ""
                onEdited: text => step.editor.setText("barcode", text)
                onScanned: code => step.editor.scanned("barcode", code)
            }
        }
        SpTomanField {
            objectName: "editorPrice"
            Layout.fillWidth: true
            label: EditorScreenTexts.price
            value: step.p.price === undefined ? null : step.p.price
            errorText: step.errors.price || ""
            onEdited: value => step.editor.setNumber("price_toman", value)
        }
        SpTomanField {
            objectName: "editorComparePrice"
            Layout.fillWidth: true
            label: EditorScreenTexts.comparePrice
            helperText: EditorScreenTexts.compareHelp
            value: step.p.comparePrice === undefined ? null : step.p.comparePrice
            errorText: step.errors.comparePrice || ""
            onEdited: value => step.editor.setNumber("compare_price_toman", value)
        }
        SpTomanField {
            objectName: "editorCost"
            Layout.fillWidth: true
            label: EditorScreenTexts.cost
            value: step.p.cost === undefined ? null : step.p.cost
            errorText: step.errors.cost || ""
            onEdited: value => step.editor.setNumber("cost_toman", value)
        }
        SpIntField {
            objectName: "editorStock"
            Layout.fillWidth: true
            enabled: step.p.isDigital !== true
            label: EditorScreenTexts.stock
            helperText: step.p.stockHelp || ""
            value: step.p.stock === undefined ? null : step.p.stock
            errorText: step.errors.stock || ""
            onEdited: value => step.editor.setNumber("stock", value)
        }
    }
}
