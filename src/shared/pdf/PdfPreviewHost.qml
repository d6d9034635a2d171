import QtQuick
import QtQuick.Controls
import Kelvaro

// The open document pages, each a full-window page above everything else (not a route
// of the router). Esc closes the top one.
Item {
    id: host
    objectName: "pdfPreviewHost"

    Instantiator {
        model: PdfPreview.pages
        delegate: Popup {
            id: sheet
            required property var modelData
            objectName: "pdfPreviewPage"
            parent: host.Overlay.overlay
            x: 0
            y: 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            modal: true
            focus: true
            dim: false
            padding: 0
            closePolicy: Popup.CloseOnEscape
            background: Rectangle { color: Theme.pageBackground }
            onClosed: if (modelData) modelData.close()
            contentItem: Item {
                // The page keeps the width limit of the application's content.
                ShopPdfViewerScreen {
                    focus: true
                    width: Math.min(parent.width, 1280)
                    height: parent.height
                    anchors.horizontalCenter: parent.horizontalCenter
                    controller: sheet.modelData
                }
            }
        }
        onObjectAdded: (index, object) => object.open()
    }
}
