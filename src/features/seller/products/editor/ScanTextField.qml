import QtQuick
import Kelvaro

// A code field (SKU, barcode): one line, left to right, Persian and Arabic-Indic
// digits turned into Latin ones as they are typed, and a scanner button at its end
// that opens the camera scanner titled with the field's label. A scanned code leaves
// through `scanned` as it came; the owner trims it and turns its digits Latin.
SpTextField {
    id: root
    objectName: "scanTextField"
    signal scanned(string code)

    ltr: true
    dense: true
    formatter: (text, caret) => SpInput.latinEdit(text, caret)

    IconButton {
        objectName: "scanTextFieldButton"
        width: 40
        height: 40
        icon: "qr_code_scanner"
        iconSize: 22
        color: Theme.onSurfaceVariant
        tooltip: EditorScreenTexts.scan
        onClicked: scanner.scan(root.label, null)
    }
    BarcodeScanPopup {
        id: scanner
        onScanned: code => root.scanned(code)
    }
}
