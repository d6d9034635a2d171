import QtQuick
import QtQuick.Layouts
import Kelvaro

// The tags picker: the search box over the matching tags as chips that wrap and
// scroll; a chip is selected while its tag is checked and a click (or Enter / Space
// on it) checks or unchecks it. Down from the search box reaches the first chip, the
// arrows along the line move between chips, Up from the first goes back. The button under them closes the sheet with the
// checked ids in the order they were checked.
Item {
    id: root
    objectName: "tagsPickerContent"
    property var sheet: null
    // [{id, name}]
    property var tags: []
    property var checked: []
    readonly property alias model: picker
    // 72 % of the window's height, short of the sheet's own limit (its handle, title
    // and margins stand around the body) in low windows.
    implicitHeight: sheet ? Math.min(sheet.windowHeight * 0.72,
                                     sheet.windowHeight * (sheet.centred ? 0.85 : 0.9) - 110) : 480

    function confirm() {
        if (root.sheet)
            root.sheet.closeWith(picker.checkedList())
    }
    function focusChip(index) {
        const chip = chips.itemAt(Math.max(0, Math.min(index, chips.count - 1)))
        if (chip)
            chip.forceActiveFocus(Qt.TabFocusReason)
    }

    SpTagsPickerModel {
        id: picker
        tags: root.tags
        checked: root.checked
        query: search.text
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { search.takeFocus() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        SpPickerSearchField {
            id: search
            Layout.fillWidth: true
            hint: SpPickerTexts.tagsHint
            onMoveDown: root.focusChip(0)
        }

        AppFlickable {
            id: area
            objectName: "tagsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: flow.implicitHeight + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Flow {
                id: flow
                x: 4
                y: 4
                width: area.width - 8
                spacing: 8
                Repeater {
                    id: chips
                    model: picker.rows
                    AppChip {
                        objectName: "tagChip"
                        required property var modelData
                        required property int index
                        label: modelData.name
                        selected: picker.checked.indexOf(modelData.id) >= 0
                        icon: selected ? "check" : ""
                        Accessible.role: Accessible.CheckBox
                        onClicked: {
                            picker.toggle(modelData.id)
                            root.focusChip(index)
                        }
                        onActiveFocusChanged: if (activeFocus) {
                            const top = y, bottom = y + height + 8
                            if (top < area.contentY)
                                area.contentY = Math.max(0, top - 4)
                            else if (bottom > area.contentY + area.height)
                                area.contentY = bottom - area.height
                        }
                        Keys.onUpPressed: event => {
                            if (index === 0)
                                search.takeFocus()
                            else
                                event.accepted = false
                        }
                        // Along the line: the next chip towards the reading end, or back.
                        Keys.onLeftPressed: root.focusChip(index + (LayoutMirroring.enabled ? 1 : -1))
                        Keys.onRightPressed: root.focusChip(index + (LayoutMirroring.enabled ? -1 : 1))
                    }
                }
            }
        }

        PrimaryButton {
            objectName: "tagsConfirm"
            Layout.fillWidth: true
            buttonHeight: 50
            label: SpPickerTexts.confirmCount(picker.checkedCount)
            onClicked: root.confirm()
        }
    }
}
