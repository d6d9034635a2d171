import QtQuick
import QtQuick.Controls
import Kelvaro

// The code scanner over everything else (above an open sheet too), for callers that
// wait for one code: scan(title, hint) opens it; `scanned` brings the code; closing
// it brings nothing.
Popup {
    id: root
    objectName: "barcodeScanPopup"
    property string title: VendorOrderTexts.scannerTitle
    property var hint: null
    signal scanned(string code)

    function scan(title, hint) {
        root.title = title
        root.hint = hint === undefined ? null : hint
        open()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 10000
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        color: "black"
    }

    contentItem: Loader {
        active: root.opened || root.visible
        sourceComponent: BarcodeScannerScreen {
            title: root.title
            hint: root.hint
            focus: true
            finishCallback: code => {
                root.close()
                if (code !== null)
                    root.scanned(code)
            }
        }
    }
}
