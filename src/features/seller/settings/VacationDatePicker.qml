import QtQuick
import QtQuick.Layouts
import Kelvaro

// A Jalali month grid, Saturday first, for picking one day of a vacation: the days
// from yesterday to a year ahead can be picked; the arrows move by a month within
// that range. It closes with the day (Tehran midnight as an ISO text).
//
// Every cell stands where its index puts it (row and column, the columns mirrored
// right to left), computed from the grid's width alone: a grid rebuilt for another
// month, or for the month it was opened on, is in place at once and never waits for a
// layout pass.
//
// By keyboard: the day that takes the focus is the chosen day, else today, else the
// month's first day that can be picked; the arrows move it by a day or a week (into
// the next or previous month too), PageUp and PageDown show the month before or
// after, Enter or Space picks it.
ColumnLayout {
    id: root
    objectName: "vacationDatePicker"
    property var sheet: null
    // The day the grid opens on (today when empty) and the day shown as chosen.
    property string openIso
    property string selectedIso
    property var shown: VacationCalendar.monthOf(openIso)
    readonly property var cells: VacationCalendar.days(shown.year, shown.month, selectedIso)
    readonly property var previous: VacationCalendar.shifted(shown.year, shown.month, -1)
    readonly property var next: VacationCalendar.shifted(shown.year, shown.month, 1)
    // Where the keyboard moved to ("" until it moves).
    property string cursorIso: ""
    // The day of the month shown that takes the keyboard focus.
    readonly property string focusIso: {
        const pickable = cells.filter(c => !c.blank && c.enabled)
        const first = test => { const c = pickable.find(test); return c ? c.iso : "" }
        return first(c => c.iso === cursorIso) || first(c => c.selected) || first(c => c.today)
            || (pickable.length > 0 ? pickable[0].iso : "")
    }
    spacing: 10

    function showMonth(month) {
        if (!VacationCalendar.hasSelectable(month.year, month.month))
            return
        const hadFocus = grid.activeFocus
        root.cursorIso = ""
        root.shown = month
        if (hadFocus)
            Qt.callLater(root.focusDay)
    }
    // Moves the keyboard's day; it stays inside the days that can be picked.
    function moveBy(days) {
        const day = VacationCalendar.dayAfter(root.focusIso, days)
        if (!day.enabled)
            return
        root.cursorIso = day.iso
        if (day.year !== root.shown.year || day.month !== root.shown.month)
            root.shown = { year: day.year, month: day.month }
        Qt.callLater(root.focusDay)
    }
    // Gives the keyboard focus to the month's focus day.
    function focusDay() {
        for (let i = 0; i < days.count; ++i) {
            const cell = days.itemAt(i)
            if (cell && cell.modelData.iso === root.focusIso) {
                cell.tap.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    // The grid holds the keyboard from the moment the sheet is up.
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { root.focusDay() }
    }

    RowLayout {
        Layout.fillWidth: true
        IconButton {
            objectName: "pickerPreviousMonth"
            icon: "chevron_right"
            tooltip: SellerSettingsTexts.previousMonth
            enabled: VacationCalendar.hasSelectable(root.previous.year, root.previous.month)
            onClicked: root.showMonth(root.previous)
        }
        AppText {
            objectName: "pickerMonthTitle"
            Layout.fillWidth: true
            text: VacationCalendar.title(root.shown.year, root.shown.month)
            textStyle: "titleMedium"
            weight: 700
            horizontalAlignment: Text.AlignHCenter
        }
        IconButton {
            objectName: "pickerNextMonth"
            icon: "chevron_left"
            tooltip: SellerSettingsTexts.nextMonth
            enabled: VacationCalendar.hasSelectable(root.next.year, root.next.month)
            onClicked: root.showMonth(root.next)
        }
    }

    Item {
        id: grid
        objectName: "pickerGrid"
        readonly property real cellWidth: width / 7
        readonly property real headerHeight: 24
        readonly property real rowHeight: 44
        Layout.fillWidth: true
        implicitHeight: headerHeight + 4 + Math.ceil(root.cells.length / 7) * rowHeight

        // Column 0 is Saturday: at the reading start, the right edge right to left.
        function columnX(column) {
            return (grid.LayoutMirroring.enabled ? 6 - column : column) * grid.cellWidth
        }

        // Keys the focused day does not take itself (it takes Enter and Space).
        Keys.onPressed: event => {
            const mirrored = grid.LayoutMirroring.enabled
            switch (event.key) {
            case Qt.Key_Left: root.moveBy(mirrored ? 1 : -1); break
            case Qt.Key_Right: root.moveBy(mirrored ? -1 : 1); break
            case Qt.Key_Up: root.moveBy(-7); break
            case Qt.Key_Down: root.moveBy(7); break
            case Qt.Key_PageUp: root.showMonth(root.previous); break
            case Qt.Key_PageDown: root.showMonth(root.next); break
            default: return
            }
            event.accepted = true
        }

        Repeater {
            model: VacationCalendar.weekdays()
            delegate: AppText {
                required property string modelData
                required property int index
                x: grid.columnX(index)
                width: grid.cellWidth
                height: grid.headerHeight
                text: modelData
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Repeater {
            id: days
            model: root.cells
            delegate: Item {
                id: cell
                objectName: "pickerCell"
                required property var modelData
                required property int index
                readonly property alias tap: tap
                x: grid.columnX(index % 7)
                y: grid.headerHeight + 4 + Math.floor(index / 7) * grid.rowHeight
                width: grid.cellWidth
                height: grid.rowHeight
                Rectangle {
                    anchors.centerIn: parent
                    width: 38
                    height: 38
                    radius: 19
                    visible: !cell.modelData.blank && (cell.modelData.selected || cell.modelData.today)
                    color: cell.modelData.selected ? Theme.primary : "transparent"
                    border.width: cell.modelData.today && !cell.modelData.selected ? 1 : 0
                    border.color: Theme.primary
                }
                AppText {
                    anchors.centerIn: parent
                    visible: !cell.modelData.blank
                    text: cell.modelData.day || ""
                    textStyle: "bodyMedium"
                    color: cell.modelData.selected ? Theme.onPrimary
                         : cell.modelData.enabled ? Theme.onSurface : AppColors.alpha(Theme.onSurface, 0.38)
                }
                Item {
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    TapLayer {
                        id: tap
                        objectName: "pickerDay"
                        visible: !cell.modelData.blank
                        enabled: !cell.modelData.blank && cell.modelData.enabled === true
                        // One stop in the Tab order: the day the arrows move.
                        activeFocusOnTab: enabled && (cell.modelData.iso === root.focusIso || activeFocus)
                        radius: 20
                        tint: Theme.primary
                        accessibleName: cell.modelData.day || ""
                        onActivated: if (root.sheet) root.sheet.closeWith(cell.modelData.iso)
                    }
                }
            }
        }
    }
}
