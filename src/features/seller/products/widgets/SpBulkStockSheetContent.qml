import QtQuick
import QtQuick.Layouts
import Kelvaro

// A stock change for the selected products: the mode (set, increase, decrease), the
// quantity and, with two warehouses or more, the warehouse it applies to. An invalid
// quantity shows a warning and keeps the sheet open; a valid one closes it with
// {mode, quantity, warehouseId}. Enter in the quantity field submits.
ColumnLayout {
    id: root
    objectName: "bulkStockContent"
    property var sheet: null
    // [{id, name}]; the chosen warehouse starts as the caller's (default or first).
    property var warehouses: []
    property var warehouseId: null
    property string mode: "set"
    property var quantity: null
    spacing: 16

    function submit() {
        const checked = SpBulkSheets.checkStock(root.mode, root.quantity, root.warehouseId)
        if (checked.warning) {
            Toast.warning(root, checked.warning)
            return
        }
        if (root.sheet) root.sheet.closeWith(checked.input)
    }

    SegmentedButtons {
        objectName: "bulkStockMode"
        Layout.fillWidth: true
        options: [{ value: "set", label: SpBulkTexts.setStock },
                  { value: "increase", label: SpBulkTexts.increase },
                  { value: "decrease", label: SpBulkTexts.decrease }]
        currentValue: root.mode
        onActivated: value => root.mode = value
    }
    SpIntField {
        id: quantityField
        objectName: "bulkStockQuantity"
        Layout.fillWidth: true
        label: SpBulkTexts.quantity
        value: root.quantity
        onEdited: value => root.quantity = value
        Component.onCompleted: quantityField.field.enterMovesOn = false
        Connections {
            target: quantityField.field
            function onAccepted() { root.submit() }
        }
    }
    SpChoiceChips {
        objectName: "bulkStockWarehouse"
        Layout.fillWidth: true
        visible: root.warehouses.length >= 2
        title: SpBulkTexts.warehouse
        options: root.warehouses.map(w => ({ value: w.id, label: w.name }))
        currentValue: root.warehouseId
        onChosen: value => root.warehouseId = value
    }
    AppText {
        objectName: "bulkStockNote"
        Layout.fillWidth: true
        text: SpBulkTexts.stockNote
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "bulkStockApply"
        Layout.fillWidth: true
        buttonHeight: 50
        label: SpBulkTexts.applyStock
        onClicked: root.submit()
    }
}
