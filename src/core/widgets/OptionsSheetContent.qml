import QtQuick
import QtQuick.Layouts
import Kelvaro

// One row per option; the selected one is marked; clicking a row closes the sheet with
// its value; an option with `disabled: true` is shown muted and cannot be chosen. By
// keyboard: the selected row (else the first) has the focus once the sheet is up, the
// arrows move it from row to row (Home and End to the first and last), Enter or Space
// chooses, Esc closes the sheet without a choice.
ColumnLayout {
    id: root
    property var sheet: null
    property var options: []
    property var selected: undefined
    property bool hasSelected: false
    spacing: 4

    function focusRow(index) {
        const row = rows.itemAt(Math.max(0, Math.min(index, rows.count - 1)))
        if (row)
            row.tap.forceActiveFocus(Qt.TabFocusReason)
    }
    function focusedRow() {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row && row.tap.activeFocus)
                return i
        }
        return -1
    }
    function focusStart() {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.itemAt(i)
            if (row && row.isSelected) {
                focusRow(i)
                return
            }
        }
        focusRow(0)
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { root.focusStart() }
    }

    // The rows take Enter and Space themselves; the moves between them are here.
    Keys.onPressed: event => {
        const at = root.focusedRow()
        if (at < 0)
            return
        switch (event.key) {
        case Qt.Key_Up: root.focusRow(at - 1); break
        case Qt.Key_Down: root.focusRow(at + 1); break
        case Qt.Key_Home: root.focusRow(0); break
        case Qt.Key_End: root.focusRow(rows.count - 1); break
        default: return
        }
        event.accepted = true
    }

    Repeater {
        id: rows
        model: root.options
        Item {
            id: row
            objectName: "option" + index
            readonly property bool isSelected: root.hasSelected && modelData.value === root.selected
            readonly property alias tap: tap
            enabled: modelData.disabled !== true
            Layout.fillWidth: true
            implicitHeight: Math.max(52, content.implicitHeight + 16)
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: row.isSelected ? AppColors.alpha(Theme.primary, 0.1) : "transparent"
            }
            // Plain anchors rather than a layout: the texts wrap to the width left between
            // the icons, and their height never feeds back into that width.
            Item {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                implicitHeight: Math.max(texts.implicitHeight, 22)
                AppIcon {
                    id: leading
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (modelData.icon || "") !== ""
                    name: modelData.icon || ""
                    color: row.isSelected ? Theme.primary : Theme.onSurfaceVariant
                }
                Column {
                    id: texts
                    anchors.left: leading.visible ? leading.right : parent.left
                    anchors.right: check.visible ? check.left : parent.right
                    anchors.leftMargin: leading.visible ? 12 : 0
                    anchors.rightMargin: check.visible ? 12 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        width: parent.width
                        text: modelData.label
                        textStyle: "titleMedium"
                        weight: row.isSelected ? 700 : -1
                        color: row.isSelected ? Theme.primary : row.enabled ? Theme.onSurface : Theme.onSurfaceVariant
                        tight: true
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        visible: (modelData.subtitle || "") !== ""
                        width: parent.width
                        text: modelData.subtitle || ""
                        textStyle: "bodySmall"
                        // Read over the row's strongest tint (chosen, then focused or pressed).
                        color: AppColors.readable(Theme.onSurfaceVariant,
                                                  Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.22)))
                        wrapMode: Text.Wrap
                    }
                }
                AppIcon {
                    id: check
                    objectName: "optionCheck"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.isSelected
                    name: "check_circle"
                    color: Theme.primary
                }
            }
            TapLayer {
                id: tap
                objectName: "optionTap"
                radius: 14
                // Inside the row: the sheet's scroller would cut a ring drawn outside.
                ringOffset: -2
                tint: Theme.primary
                accessibleName: modelData.label
                onActivated: if (root.sheet) root.sheet.closeWith(modelData.value)
            }
        }
    }
}
