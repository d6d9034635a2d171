import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The modal sheet behind Sheets.show*: a centred card in wide windows, anchored to the
// bottom (top corners rounded) in narrow ones; Esc, a drag down on the handle and, when
// dismissible, a click outside close it without a result. The content closes it with
// a value through sheet.closeWith(value).
Popup {
    id: sheet
    objectName: "appSheet"
    property string title
    property bool dismissible: true
    property bool scrollable: true
    property Component content: null
    property var contentProperties: ({})
    // Set by Sheets: the promise's resolver and whether the answer is a confirmation.
    property var resolve: null
    property bool confirmAnswer: false
    property var result: undefined
    property bool answered: false
    property real dragOffset: 0
    // Set by Sheets: the control that had the keyboard before the sheet opened.
    property Item focusBefore: null
    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property bool centred: Responsive.wide(windowWidth)
    signal finished(var result)

    // The keyboard goes back where it was (a button reached with Tab keeps its ring
    // and Tab goes on from there). Without such a control the window keeps it, where
    // Esc and the scrolling keys reach the page as well.
    function giveKeyboardBack() {
        if (focusBefore && focusBefore.visible && focusBefore.enabled)
            focusBefore.forceActiveFocus(Qt.PopupFocusReason)
    }

    function closeWith(value) {
        result = value
        answered = true
        close()
    }

    modal: true
    focus: true
    dim: true
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    padding: 0
    width: centred ? Math.min(560, windowWidth - 48) : Math.min(640, windowWidth)
    height: Math.min(implicitHeight, windowHeight * (centred ? 0.85 : 0.9))
    x: (windowWidth - width) / 2
    y: (centred ? (windowHeight - height) / 2 : windowHeight - height) + dragOffset

    Overlay.modal: Rectangle {
        color: Qt.rgba(0.06, 0.05, 0.1, Theme.dark ? 0.6 : 0.4)
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 180 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }
    onClosed: {
        giveKeyboardBack()
        let value = answered ? result : undefined
        if (confirmAnswer)
            value = value === true
        finished(value)
        if (typeof resolve === "function")
            resolve(value)
        resolve = null
    }

    background: PaintedRect {
        color: Theme.surface
        radius: 28
        bottomLeftRadius: sheet.centred ? 28 : 0
        bottomRightRadius: sheet.centred ? 28 : 0
    }

    contentItem: Item {
        implicitHeight: layout.implicitHeight
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true

        ColumnLayout {
            id: layout
            anchors.fill: parent
            spacing: 0

            // The drag handle: dragging down closes the sheet.
            Item {
                objectName: "sheetHandle"
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 4
                    radius: 2
                    color: AppColors.alpha(Theme.onSurfaceVariant, 0.4)
                }
                DragHandler {
                    target: null
                    yAxis.enabled: true
                    xAxis.enabled: false
                    onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
                    onActiveChanged: if (!active) {
                        if (sheet.dragOffset > Math.min(120, sheet.height / 4))
                            sheet.close()
                        else
                            sheet.dragOffset = 0
                    }
                }
            }

            AppText {
                objectName: "sheetTitle"
                visible: sheet.title !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: 4
                Layout.bottomMargin: 12
                text: sheet.title
                textStyle: "titleLarge"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            AppFlickable {
                id: scroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: loader.implicitHeight + 24 + (sheet.title === "" ? 4 : 0)
                contentHeight: loader.implicitHeight + 24 + (sheet.title === "" ? 4 : 0)
                interactive: sheet.scrollable && contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

                Loader {
                    id: loader
                    x: 20
                    y: sheet.title === "" ? 4 : 0
                    width: scroller.width - 40
                    sourceComponent: sheet.content
                    onLoaded: {
                        if ("sheet" in item)
                            item.sheet = sheet
                        const props = sheet.contentProperties || {}
                        for (const key in props) {
                            if (key in item)
                                item[key] = props[key]
                        }
                        item.width = Qt.binding(() => loader.width)
                    }
                }
            }
        }
    }
}
