import QtQuick
import QtQuick.Layouts
import Kelvaro

// The Jalali date-time field of the seller's forms. It keeps no value of its own: the
// owner passes `instant` (a UTC text, empty for none) and takes `picked(instant)` (empty
// when cleared). A click, Enter or Space opens the Jalali day dialog (titled with the
// label, on the value's Tehran day, else on `earliest`'s, else today; days before
// `earliest`'s Tehran day are refused) and then, unless `dateOnly`, the 24-hour time
// sheet on the value's Tehran time, else on `defaultHour`:`defaultMinute`. A cancelled
// step changes nothing; a date-only pick gives Tehran midnight of the day. The earliest
// day bounds the day only: any time of that day is taken.
PickerField {
    id: root
    objectName: "jalaliDateTimePicker"
    property string instant
    property string earliest
    property bool dateOnly: false
    property int defaultHour: 0
    property int defaultMinute: 0
    // Cleared as the field goes, so that a pick under way ends without a result.
    property bool alive: true
    signal picked(string instant)

    icon: dateOnly ? "calendar_today" : "event"
    trailingIcon: ""
    // "انتخاب نشده" stands in the value's place while there is none.
    value: root.instant !== "" ? JalaliDateTime.display(root.instant, root.dateOnly) : JalaliDateTime.notChosen
    Component.onDestruction: alive = false

    onClicked: root.pick()
    // A clear button while there is an instant, unless `allowClear` is off.
    property bool allowClear: true
    clearable: root.allowClear && root.instant !== ""
    onCleared: root.picked("")

    function pick() {
        Sheets.showAppSheet(root, dayDialog, {
            title: root.label,
            scrollable: false,
            properties: {
                initial: JalaliDateTime.dayKeyOf(root.instant),
                earliest: JalaliDateTime.dayKeyOf(root.earliest),
                yearRule: JalaliDayPicker.WindowYears,
                keepsDay: true
            }
        }).then(key => {
            if (!root.alive || typeof key !== "string" || key === "")
                return
            if (root.dateOnly) {
                root.picked(JalaliDateTime.instantOf(key, 0, 0))
                return
            }
            TimeOfDay.pick(root, JalaliDateTime.hourOf(root.instant, root.defaultHour),
                           JalaliDateTime.minuteOf(root.instant, root.defaultMinute)).then(time => {
                if (root.alive && time !== undefined && time !== null)
                    root.picked(JalaliDateTime.instantOf(key, time.hour, time.minute))
            })
        })
    }

    Component {
        id: dayDialog
        JalaliDayDialog {}
    }
}
