import QtQuick
import QtQuick.Layouts
import Kelvaro

// A form's list of chosen products: the label with a button at its end ("انتخاب کالا",
// or "ویرایش (n)" once some are chosen) that opens the product sheet, the products as
// chips (a chip's close mark, or Delete on a chip, takes its product out), the empty
// text while nothing is chosen, and the error under it. The form keeps the list: the
// field reports every new one through productsEdited; dismissing the sheet reports
// nothing.
ColumnLayout {
    id: root
    objectName: "productPickerField"
    property string label
    // [{id, name}] (an image may come along), in the order chosen.
    property var products: []
    property string errorText
    property string emptyText: ProductPickerTexts.noneChosen
    readonly property int chosenCount: products ? products.length : 0
    signal productsEdited(var list)
    spacing: 6

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function openSheet() {
        ProductPickers.pickProducts(root, root.products || [], root.label).then(list => {
            if (root.life.alive && list !== undefined && list !== null)
                root.productsEdited(list)
        })
    }
    function chipLabel(product) {
        return product.name ? product.name : "#" + Fmt.digits(String(product.id))
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AppText {
            objectName: "productPickerFieldLabel"
            Layout.fillWidth: true
            text: root.label
            textStyle: "labelLarge"
            wrapMode: Text.Wrap
        }
        TextButton {
            objectName: "productPickerOpen"
            icon: "playlist_add"
            label: root.chosenCount === 0 ? ProductPickerTexts.choose : ProductPickerTexts.editCount(root.chosenCount)
            onClicked: root.openSheet()
        }
    }
    AppText {
        objectName: "productPickerFieldEmpty"
        Layout.fillWidth: true
        visible: root.chosenCount === 0
        text: root.emptyText
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    Flow {
        id: chips
        Layout.fillWidth: true
        visible: root.chosenCount > 0
        spacing: 6
        Repeater {
            model: root.products
            AppChip {
                objectName: "productChip"
                required property var modelData
                // A long name is cut rather than run past the field.
                maximumWidth: chips.width
                label: root.chipLabel(modelData)
                removable: true
                Accessible.name: ProductPickerTexts.remove + " " + label
                onRemoved: root.productsEdited((root.products || []).filter(p => p.id !== modelData.id))
            }
        }
    }
    FieldErrorLine {
        objectName: "productPickerFieldError"
        text: root.errorText
    }
}
