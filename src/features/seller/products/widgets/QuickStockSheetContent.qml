import QtQuick
import QtQuick.Layouts
import Kelvaro

// The quick stock of one variant: the current stock, how to change it (set, increase,
// decrease), by how much with the stock after the change under the field, and an
// optional note. The quantity field has the keyboard once the sheet is up; the button
// (or Enter in the quantity field) closes the sheet with {mode, quantity, note}, or
// keeps it open with a warning.
ColumnLayout {
    id: root
    objectName: "quickStockContent"
    property var sheet: null
    property string titleLine
    property real currentStock: 0
    property string currentText
    property bool trackStock: true
    property string mode: "set"
    // What the fields show, as last edited.
    property string quantityShown
    property string noteShown
    readonly property var texts: SpQuickSheets.texts
    spacing: 14

    function submit() {
        const out = SpQuickSheets.submitStock(root.mode, root.quantityShown, root.noteShown)
        if (out.problem !== undefined) {
            Toast.warning(root, out.problem)
            return
        }
        if (root.sheet)
            root.sheet.closeWith({ mode: out.mode, quantity: out.quantity, note: out.note })
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { quantityField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }
    Component.onCompleted: quantityField.editor.forceActiveFocus(Qt.OtherFocusReason)

    AppText {
        objectName: "quickStockTitle"
        Layout.fillWidth: true
        visible: root.titleLine !== ""
        text: root.titleLine
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
    }
    AppText {
        objectName: "quickStockCurrent"
        Layout.fillWidth: true
        text: root.currentText
        textStyle: "titleSmall"
        weight: 700
        horizontalAlignment: Text.AlignLeft
    }
    AppText {
        objectName: "quickStockUntracked"
        Layout.fillWidth: true
        visible: !root.trackStock
        text: root.texts.untracked
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    SegmentedButtons {
        objectName: "quickStockMode"
        Layout.fillWidth: true
        options: [
            { value: "set", label: root.texts.modeSet, icon: "edit" },
            { value: "increase", label: root.texts.modeIncrease, icon: "add" },
            { value: "decrease", label: root.texts.modeDecrease, icon: "remove" }
        ]
        currentValue: root.mode
        onActivated: value => root.mode = value
    }
    SpTextField {
        id: quantityField
        objectName: "quickStockQuantity"
        Layout.fillWidth: true
        label: SpQuickSheets.quantityLabel(root.mode)
        ltr: true
        inputMethodHints: Qt.ImhDigitsOnly
        formatter: (text, caret) => SpInput.tomanEdit(text, caret)
        value: root.quantityShown
        helperText: SpQuickSheets.previewText(root.mode, root.currentStock, root.quantityShown)
        onEdited: text => root.quantityShown = text
        enterMovesOn: false
        onAccepted: root.submit()
        AppIcon {
            name: "inventory_2"
            size: 20
            color: Theme.onSurfaceVariant
        }
    }
    SpTextField {
        id: noteField
        objectName: "quickStockNote"
        Layout.fillWidth: true
        label: root.texts.note
        maximumLines: 2
        maximumLength: SpQuickSheets.noteMaxLength
        value: root.noteShown
        onEdited: text => root.noteShown = text
    }
    PrimaryButton {
        objectName: "quickStockSave"
        Layout.fillWidth: true
        Layout.topMargin: 4
        buttonHeight: 50
        icon: "inventory"
        label: root.texts.saveStock
        onClicked: root.submit()
    }
}
