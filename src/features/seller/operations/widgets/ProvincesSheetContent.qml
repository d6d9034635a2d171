import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The provinces a shipping method covers, in a sheet: "همهٔ استان‌ها" (ticked while
// nothing is chosen; ticking it clears the choice), then one box per offered province
// in the server's order, and the confirm button with the count. Confirming closes the
// sheet with the chosen ids in the order they were ticked, or with none at all (every
// province) once each offered province is ticked; closing it any other way changes
// nothing. Keys: Tab moves through the boxes and the button; Space ticks; Enter
// confirms; Esc closes; the list scrolls by the wheel and the arrows.
ColumnLayout {
    id: root
    objectName: "provincesSheetContent"
    property var sheet: null
    // [{id, name}] and the ids chosen so far (none: every province).
    property var provinces: []
    property var ids: []
    property var chosen: (ids || []).slice()
    readonly property bool all: chosen.length === 0
    spacing: 0

    function toggle(id, on) {
        const next = root.chosen.slice()
        const at = next.indexOf(id)
        if (on && at < 0)
            next.push(id)
        else if (!on && at >= 0)
            next.splice(at, 1)
        root.chosen = next
    }
    function confirm() {
        if (root.sheet)
            root.sheet.closeWith(ShippingRules.provincesResult(root.provinces, root.chosen))
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.sheetFocus
        onActivated: root.confirm()
    }
    readonly property bool sheetFocus: {
        const item = root.Window.activeFocusItem
        for (let up = item; up; up = up.parent)
            if (up === root)
                return true
        return false
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { allBox.forceActiveFocus(Qt.TabFocusReason) }
    }

    CheckBox {
        id: allBox
        objectName: "provincesAll"
        Layout.fillWidth: true
        text: ShippingTexts.allProvinces
        checked: root.all
        // Unticking it while it is ticked changes nothing.
        onToggled: {
            root.chosen = []
            checked = Qt.binding(() => root.all)
        }
        FocusRing {
            shown: parent.visualFocus
            radius: 8
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.outlineVariant
    }
    AppFlickable {
        id: list
        objectName: "provincesList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(boxes.implicitHeight, (root.Window.height > 0 ? root.Window.height : 800) * 0.6)
        contentHeight: boxes.implicitHeight
        contentWidth: width
        Column {
            id: boxes
            width: list.width
            Repeater {
                model: root.provinces
                delegate: CheckBox {
                    id: box
                    required property var modelData
                    objectName: "provinceBox"
                    width: boxes.width
                    topPadding: 2
                    bottomPadding: 2
                    text: modelData.name
                    checked: root.chosen.indexOf(modelData.id) >= 0
                    onToggled: {
                        root.toggle(modelData.id, checked)
                        checked = Qt.binding(() => root.chosen.indexOf(box.modelData.id) >= 0)
                    }
                    onActiveFocusChanged: if (activeFocus) {
                        const y = box.y
                        if (y < list.contentY)
                            list.contentY = y
                        else if (y + box.height > list.contentY + list.height)
                            list.contentY = y + box.height - list.height
                    }
                    FocusRing {
                        shown: parent.visualFocus
                        radius: 8
                    }
                }
            }
        }
    }
    PrimaryButton {
        objectName: "provincesConfirm"
        Layout.fillWidth: true
        Layout.topMargin: 12
        buttonHeight: 50
        label: root.all ? ShippingTexts.confirmAll : ShippingTexts.confirmCount(root.chosen.length)
        onClicked: root.confirm()
    }
}
