import QtQuick
import Kelvaro

// The product editor's steps under the page title, on the seller bar's violet: one
// pill a step, in order, holding the step's number in Persian digits in a small
// circle and its label, and a red dot after the label when the step holds errors.
// The current step's pill is opaque white with a violet circle and a bold violet
// label; the others are translucent white with white labels. When the current step
// changes, its pill slides to the middle of the row within 250 ms. The row scrolls
// sideways; Tab reaches every pill, Enter or Space opens its step, and the arrows
// move between the pills.
Item {
    id: header
    objectName: "editorStepHeader"
    // [{name, label, number, hasErrors}]
    property var steps: []
    property string current
    signal selected(string name)

    implicitWidth: 400
    implicitHeight: 56

    readonly property color violet: "#5B21B6"
    // The bar's own focus colour: the theme's violet ring does not show on the violet.
    readonly property color ringColour: "#FBBF24"

    function chipOf(name) {
        for (let i = 0; i < chips.count; ++i) {
            const chip = chips.itemAt(i)
            if (chip && chip.stepName === name)
                return chip
        }
        return null
    }
    // Where the row must stand for the chip to be in its middle, within the row's ends.
    function centredX(chip) {
        const middle = row.x + chip.x + chip.width / 2
        return Math.max(0, Math.min(flick.contentWidth - flick.width, middle - flick.width / 2))
    }
    function centreCurrent(animated) {
        const chip = chipOf(header.current)
        if (!chip || flick.width <= 0)
            return
        const target = centredX(chip)
        slide.stop()
        if (!animated) {
            flick.contentX = target
            return
        }
        slide.to = target
        slide.start()
    }
    // After the frame that shows the new current step, once its pill has its size.
    onCurrentChanged: Qt.callLater(() => header.centreCurrent(true))
    onWidthChanged: Qt.callLater(() => header.centreCurrent(false))
    Component.onCompleted: Qt.callLater(() => header.centreCurrent(false))

    Flickable {
        id: flick
        objectName: "editorStepHeaderRow"
        anchors.fill: parent
        contentWidth: Math.max(width, row.width + 32)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        NumberAnimation {
            id: slide
            target: flick
            property: "contentX"
            duration: 250
            easing.type: Easing.OutCubic
        }

        Row {
            id: row
            // The row starts at the reading start: at the right end in right to left.
            x: header.LayoutMirroring.enabled ? flick.contentWidth - width - 16 : 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Repeater {
                id: chips
                model: header.steps
                delegate: Item {
                    id: chip
                    objectName: "editorStepChip_" + modelData.name
                    required property var modelData
                    required property int index
                    readonly property string stepName: modelData.name
                    readonly property bool current: modelData.name === header.current
                    readonly property bool hasErrors: modelData.hasErrors === true
                    width: content.implicitWidth + 20
                    height: 36
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.onPressAction: header.selected(chip.stepName)

                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                            event.accepted = true
                            header.selected(chip.stepName)
                            return
                        }
                        // The arrows follow the row's direction: the next pill is to the
                        // left in right to left.
                        const forward = header.LayoutMirroring.enabled ? Qt.Key_Left : Qt.Key_Right
                        const backward = header.LayoutMirroring.enabled ? Qt.Key_Right : Qt.Key_Left
                        const to = event.key === forward ? chip.index + 1 : event.key === backward ? chip.index - 1 : -1
                        if (to >= 0 && to < chips.count) {
                            event.accepted = true
                            chips.itemAt(to).forceActiveFocus(Qt.TabFocusReason)
                        }
                    }
                    onActiveFocusChanged: if (activeFocus) {
                        // A pill reached by the keyboard comes into view.
                        const left = row.x + chip.x - 8, right = row.x + chip.x + chip.width + 8
                        if (left < flick.contentX || right > flick.contentX + flick.width) {
                            slide.stop()
                            slide.to = header.centredX(chip)
                            slide.start()
                        }
                    }

                    Rectangle {
                        objectName: "editorStepChipFill"
                        anchors.fill: parent
                        radius: height / 2
                        color: chip.current ? "white" : Qt.rgba(1, 1, 1, mouse.containsMouse ? 0.2 : 0.12)
                        border.width: chip.current ? 0 : 1
                        border.color: Qt.rgba(1, 1, 1, 0.22)
                    }
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 22
                            height: 22
                            radius: 11
                            // A dark shade under the white number: a light one would not read on the violet.
                            color: chip.current ? header.violet : Qt.rgba(0.1, 0.02, 0.25, 0.45)
                            AppText {
                                objectName: "editorStepNumber"
                                anchors.centerIn: parent
                                text: chip.modelData.number
                                textStyle: "labelSmall"
                                weight: 700
                                tight: true
                                color: "white"
                            }
                        }
                        AppText {
                            objectName: "editorStepLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            textStyle: "labelLarge"
                            weight: chip.current ? 700 : 500
                            tight: true
                            color: chip.current ? header.violet : "white"
                        }
                        Rectangle {
                            objectName: "editorStepErrorDot"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: chip.hasErrors
                            width: 8
                            height: 8
                            radius: 4
                            color: "#EF4444"
                            border.width: chip.current ? 0 : 1
                            border.color: "white"
                        }
                    }
                    FocusRing {
                        shown: chip.activeFocus
                        offset: 2
                        radius: chip.height / 2 + offset
                        ringColor: header.ringColour
                    }
                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: header.selected(chip.stepName)
                    }
                }
            }
        }
    }
}
