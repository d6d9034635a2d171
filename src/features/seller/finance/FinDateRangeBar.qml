import QtQuick
import QtQuick.Layouts
import Kelvaro

// A range of Jalali days: the preset chips first when there are any (the last n days,
// one selected when the range is that preset's for today), then the start and end
// buttons (the end's label, or "از تاریخ" / "تا تاریخ" when open) and, when clearable
// and an end is set, the button that clears the range. Picking an end opens the day
// dialog on that end, else the other end, else today; the other end is kept as it is
// (a start after the end is passed on unchanged).
ColumnLayout {
    id: root
    objectName: "finDateRangeBar"
    // The ends as Jalali day keys ("1403-01-05"); empty for an open end.
    property string fromKey
    property string toKey
    property var presets: []
    property bool clearable: false
    signal rangeChanged(string fromKey, string toKey)
    spacing: 10

    function pick(start) {
        const initial = start ? (root.fromKey || root.toKey) : (root.toKey || root.fromKey)
        Sheets.showAppSheet(root, dayDialog, {
            title: start ? FinanceTexts.fromDate : FinanceTexts.toDate,
            scrollable: false,
            properties: { initial: initial, yearsBack: 5 }
        }).then(key => {
            if (typeof key !== "string" || key === "")
                return
            if (start)
                root.rangeChanged(key, root.toKey)
            else
                root.rangeChanged(root.fromKey, key)
        })
    }

    Component {
        id: dayDialog
        JalaliDayDialog {}
    }

    Flow {
        Layout.fillWidth: true
        visible: root.presets.length > 0
        spacing: 8
        Repeater {
            model: FinRange.presets(root.presets, root.fromKey, root.toKey)
            delegate: AppChip {
                required property var modelData
                objectName: "finRangePreset_" + modelData.days
                label: modelData.label
                selected: modelData.selected
                icon: selected ? "check" : ""
                Accessible.role: Accessible.RadioButton
                Accessible.checked: selected
                onClicked: {
                    const r = FinRange.lastDays(modelData.days)
                    root.rangeChanged(r.from, r.to)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        SecondaryButton {
            objectName: "finRangeFrom"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 44
            icon: "calendar_today"
            label: root.fromKey !== "" ? FinRange.label(root.fromKey) : FinanceTexts.fromDate
            onClicked: root.pick(true)
        }
        SecondaryButton {
            objectName: "finRangeTo"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 44
            icon: "event"
            label: root.toKey !== "" ? FinRange.label(root.toKey) : FinanceTexts.toDate
            onClicked: root.pick(false)
        }
        IconButton {
            objectName: "finRangeClear"
            visible: root.clearable && (root.fromKey !== "" || root.toKey !== "")
            icon: "close"
            tooltip: FinanceTexts.clearRange
            onClicked: root.rangeChanged("", "")
        }
    }
}
