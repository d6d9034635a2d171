import QtQuick
import QtQuick.Layouts
import Kelvaro

// The quick price of one variant: the sale price and an optional before-discount price
// in toman, each with its amount (or the discount) written under it. The price field
// has the keyboard once the sheet is up; the button (or Enter in the second field)
// closes the sheet with {price, compare} in rials, or keeps it open with a warning.
ColumnLayout {
    id: root
    objectName: "quickPriceContent"
    property var sheet: null
    property string titleLine
    property string priceText
    property string compareText
    // What the fields show, as last edited.
    property string priceShown: SpInput.tomanText(SpInput.parseToman(priceText))
    property string compareShown: SpInput.tomanText(SpInput.parseToman(compareText))
    readonly property var texts: SpQuickSheets.texts
    spacing: 14

    function submit() {
        const out = SpQuickSheets.submitPrice(root.priceShown, root.compareShown)
        if (out.problem !== undefined) {
            Toast.warning(root, out.problem)
            return
        }
        if (root.sheet)
            root.sheet.closeWith({ price: out.price, compare: out.compare })
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { priceField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }
    Component.onCompleted: priceField.editor.forceActiveFocus(Qt.OtherFocusReason)

    AppText {
        objectName: "quickPriceTitle"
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
    SpTextField {
        id: priceField
        objectName: "quickPriceField"
        Layout.fillWidth: true
        label: root.texts.priceLabel
        value: root.priceShown
        ltr: true
        inputMethodHints: Qt.ImhDigitsOnly
        formatter: (text, caret) => SpInput.tomanEdit(text, caret)
        helperText: SpQuickSheets.priceHelp(root.priceShown)
        onEdited: text => root.priceShown = text
        AppIcon {
            name: "sell"
            size: 20
            color: Theme.onSurfaceVariant
        }
    }
    SpTextField {
        id: compareField
        objectName: "quickCompareField"
        Layout.fillWidth: true
        label: root.texts.compareLabel
        value: root.compareShown
        ltr: true
        inputMethodHints: Qt.ImhDigitsOnly
        formatter: (text, caret) => SpInput.tomanEdit(text, caret)
        helperText: SpQuickSheets.compareHelp(root.priceShown, root.compareShown)
        onEdited: text => root.compareShown = text
        enterMovesOn: false
        onAccepted: root.submit()
        AppIcon {
            name: "discount"
            size: 20
            color: Theme.onSurfaceVariant
        }
    }
    PrimaryButton {
        objectName: "quickPriceSave"
        Layout.fillWidth: true
        Layout.topMargin: 4
        buttonHeight: 50
        icon: "save"
        label: root.texts.savePrice
        onClicked: root.submit()
    }
}
