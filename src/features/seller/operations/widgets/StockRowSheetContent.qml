import QtQuick
import QtQuick.Layouts
import Kelvaro

// One stock row in a sheet: the header with the picture, title and warehouse, the
// quantities, codes and price, then the threshold and shelf fields with their save
// button (when the member may change them; a central warehouse's row shows a note in
// their place), the adjustment and price buttons and the way to the movements. Every
// button closes the sheet with the action its caller takes; Enter in a field saves.
ColumnLayout {
    id: root
    objectName: "stockRowContent"
    property var sheet: null
    property string title
    property var image: undefined
    property string warehouseName
    property string quantityText
    property string totalText
    property string skuText
    property string barcodeText
    property string priceText
    property bool central: false
    property bool editable: false
    property string thresholdText
    property string binText
    property bool showAdjust: false
    property bool showPrice: false
    readonly property var texts: StockRowSheets.texts
    spacing: 12

    function finish(action) {
        if (root.sheet)
            root.sheet.closeWith(action)
    }
    function save() {
        if (!root.editable)
            return
        if (!thresholdField.validate()) {
            thresholdField.editor.forceActiveFocus()
            return
        }
        finish({ kind: "save", threshold: StockRowSheets.thresholdOf(thresholdField.text), bin: binField.text })
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        AppImage {
            objectName: "stockRowImage"
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            Layout.alignment: Qt.AlignTop
            image: root.image
            radius: 10
            fallbackIcon: "image"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            AppText {
                objectName: "stockRowTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "stockRowWarehouse"
                Layout.fillWidth: true
                visible: root.warehouseName !== ""
                text: root.warehouseName
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8
        KeyValueRow {
            objectName: "stockRowQuantity"
            Layout.fillWidth: true
            label: root.texts.stockHere
            value: root.quantityText
            bold: true
        }
        KeyValueRow {
            objectName: "stockRowTotal"
            Layout.fillWidth: true
            label: root.texts.stockTotal
            value: root.totalText
        }
        KeyValueRow {
            objectName: "stockRowSku"
            Layout.fillWidth: true
            visible: root.skuText !== ""
            label: root.texts.stockSku
            value: root.skuText
            leftToRight: true
        }
        KeyValueRow {
            objectName: "stockRowBarcode"
            Layout.fillWidth: true
            visible: root.barcodeText !== ""
            label: root.texts.stockBarcode
            value: root.barcodeText
            leftToRight: true
        }
        KeyValueRow {
            objectName: "stockRowPrice"
            Layout.fillWidth: true
            label: root.texts.stockPrice
            value: root.priceText
        }
    }

    NoteBox {
        objectName: "stockRowCentralNote"
        Layout.fillWidth: true
        visible: root.central
        icon: "info_outline"
        text: root.texts.stockCentralNote
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: root.editable
        spacing: 12
        PersianTextField {
            id: thresholdField
            objectName: "stockRowThreshold"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            enabled: root.editable
            kind: FieldKind.Number
            label: root.texts.stockThreshold
            helperText: root.texts.stockThresholdHelp
            maxLength: 7
            textInputAction: "done"
            text: root.thresholdText
            validator: value => StockRowSheets.thresholdError(value)
            onSubmitted: root.save()
        }
        PersianTextField {
            id: binField
            objectName: "stockRowBin"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            enabled: root.editable
            kind: FieldKind.Identifier
            label: root.texts.stockBin
            hint: root.texts.stockBinHint
            maxLength: 60
            textInputAction: "done"
            text: root.binText
            onSubmitted: root.save()
        }
    }
    PrimaryButton {
        objectName: "stockRowSave"
        Layout.fillWidth: true
        visible: root.editable
        enabled: root.editable
        buttonHeight: 50
        icon: "check"
        label: root.texts.stockSaveDetails
        onClicked: root.save()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: root.showAdjust || root.showPrice
        spacing: 12
        SecondaryButton {
            objectName: "stockRowAdjust"
            Layout.preferredWidth: 1
            visible: root.showAdjust
            enabled: root.showAdjust
            buttonHeight: 48
            icon: "edit"
            label: root.texts.stockAdjust
            onClicked: root.finish({ kind: "adjust" })
        }
        SecondaryButton {
            objectName: "stockRowChangePrice"
            Layout.preferredWidth: 1
            visible: root.showPrice
            enabled: root.showPrice
            buttonHeight: 48
            icon: "sell"
            label: root.texts.stockChangePrice
            onClicked: root.finish({ kind: "price" })
        }
    }
    TextButton {
        objectName: "stockRowMovements"
        Layout.alignment: Qt.AlignHCenter
        icon: "timeline"
        label: root.texts.stockMovements
        onClicked: root.finish({ kind: "movements" })
    }
}
