import QtQuick
import QtQuick.Controls
import Kelvaro

// The document page: builds the document once per opening (and again on retry), shows
// it page by page at most 720 wide, and offers printing and saving a copy. Esc and the
// back button close it.
AppScaffold {
    id: root
    objectName: "shopPdfViewerScreen"
    property ShopPdfViewerController controller
    title: controller ? controller.title : ""
    backCallback: () => { if (root.controller) root.controller.close() }

    readonly property string status: controller ? controller.status : "pending"
    readonly property bool shown: status === "shown"
    readonly property int pageCount: controller ? controller.pageCount : 0
    property int renderedPages: 0

    // The print and Save As dialogs are the system's windows: once one closes, this
    // window and the keyboard come back to the page, so that Esc and the scrolling
    // keys work without a click.
    function takeKeyboardBack() {
        const w = root.Window.window
        if (w)
            w.requestActivate()
        if (flick.visible)
            flick.forceActiveFocus()
        else
            root.forceActiveFocus()
    }

    actions: [
        IconButton {
            objectName: "pdfPrint"
            visible: root.shown && root.controller.canPrint
            icon: "print"
            tooltip: PdfTexts.print
            onClicked: {
                root.controller.print()
                root.takeKeyboardBack()
            }
        },
        IconButton {
            objectName: "pdfShare"
            visible: root.shown && root.controller.canShare
            icon: "save_alt"
            tooltip: PdfTexts.share
            onClicked: {
                const saved = root.controller.share() !== ""
                root.takeKeyboardBack()
                if (saved)
                    Toast.success(root, PdfTexts.saved)
            }
        }
    ]

    Item {
        anchors.fill: parent

        Spinner {
            objectName: "pdfProgress"
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: root.status === "pending" || (root.shown && root.renderedPages < Math.min(1, root.pageCount))
        }

        ErrorView {
            objectName: "pdfError"
            anchors.fill: parent
            visible: root.status === "failed"
            error: root.controller && root.status === "failed" ? root.controller.error : undefined
            message: root.controller && root.controller.displayFailed ? PdfTexts.displayFailed : ""
            retryCallback: () => root.controller.retry()
        }

        Flickable {
            id: flick
            objectName: "pdfPages"
            anchors.fill: parent
            visible: root.shown
            focus: root.shown
            activeFocusOnTab: true
            clip: true
            contentWidth: width
            contentHeight: pages.height + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { id: bar }

            readonly property real step: 48
            function scrollTo(y) {
                contentY = Math.max(0, Math.min(y, contentHeight - height))
            }
            Keys.onPressed: event => {
                const page = Math.max(flick.step, flick.height - flick.step)
                if (event.key === Qt.Key_Down) flick.scrollTo(flick.contentY + flick.step)
                else if (event.key === Qt.Key_Up) flick.scrollTo(flick.contentY - flick.step)
                else if (event.key === Qt.Key_PageDown || (event.key === Qt.Key_Space && !(event.modifiers & Qt.ShiftModifier)))
                    flick.scrollTo(flick.contentY + page)
                else if (event.key === Qt.Key_PageUp || (event.key === Qt.Key_Space && (event.modifiers & Qt.ShiftModifier)))
                    flick.scrollTo(flick.contentY - page)
                else if (event.key === Qt.Key_Home) flick.scrollTo(0)
                else if (event.key === Qt.Key_End) flick.scrollTo(flick.contentHeight)
                else return
                event.accepted = true
            }
            // A fixed step per wheel notch, without momentum.
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => flick.scrollTo(flick.contentY - event.angleDelta.y / 120 * flick.step * 2)
            }

            Column {
                id: pages
                y: 24
                // Pages are drawn at most 720 wide.
                width: Math.min(flick.width - 32, 720)
                x: (flick.width - width) / 2
                spacing: 16

                Repeater {
                    model: root.shown ? root.pageCount : 0
                    delegate: Rectangle {
                        required property int index
                        readonly property size points: root.controller.pageSize(index)
                        objectName: "pdfPage" + index
                        width: pages.width
                        height: Math.round(width * points.height / Math.max(1, points.width))
                        color: "white"
                        border.color: Theme.outlineVariant
                        border.width: 1
                        PdfPageView {
                            anchors.fill: parent
                            anchors.margins: 1
                            document: root.controller.document
                            page: parent.index
                            onRenderedChanged: if (rendered) root.renderedPages += 1
                        }
                        Accessible.name: PdfTexts.pageLabel(index + 1, root.pageCount)
                    }
                }
            }
        }
    }
}
