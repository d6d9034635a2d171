import QtQuick
import QtQuick.Layouts
import Kelvaro

// The Jalali day dialog, in a sheet: three drop-downs in one row, the day (one share
// of the width), the month by name and the year (two shares each), each applied at
// once; "انصراف" closes without a day, "تأیید" closes with the chosen day as
// "1403-01-05". The years offered run from next year down to `yearsBack` years before
// this one, the day starts on `initial` (today when empty). Tab moves through the
// drop-downs and the buttons (Enter opens a drop-down or presses a button); Esc closes.
//
// Settings for a bounded choice (see JalaliDayPicker): `earliest` and `latest` days,
// beyond which a line in the error colour refuses the day and "تأیید" waits;
// `yearRule` and `keepsDay` for the years offered and a day kept through a shorter
// month.
ColumnLayout {
    id: root
    objectName: "jalaliDayDialog"
    property var sheet: null
    property string initial
    property int yearsBack: 5
    property string earliest
    property string latest
    property int yearRule: JalaliDayPicker.RecentYears
    property bool keepsDay: false
    readonly property alias picker: picker
    spacing: 16

    JalaliDayPicker {
        id: picker
        objectName: "jalaliDayPicker"
        yearsBack: root.yearsBack
        yearRule: root.yearRule
        keepsDay: root.keepsDay
        earliest: root.earliest
        latest: root.latest
        initial: root.initial
    }

    function confirm() {
        if (root.sheet && picker.acceptable)
            root.sheet.closeWith(picker.key)
    }


    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { dayField.forceActiveFocus(Qt.TabFocusReason) }
    }

    function indexIn(list, value) {
        for (let i = 0; i < list.length; ++i)
            if (list[i].value === value)
                return i
        return -1
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        SelectField {
            id: dayField
            objectName: "jalaliDay"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: JalaliDayTexts.day
            model: picker.days
            textRole: "text"
            valueRole: "value"
            // Built anew with the list, so that a day moved to the month's end shows.
            currentIndex: root.indexIn(picker.days, picker.day)
            onActivated: index => picker.day = picker.days[index].value
        }
        SelectField {
            objectName: "jalaliMonth"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            label: JalaliDayTexts.month
            model: picker.months
            textRole: "text"
            valueRole: "value"
            currentIndex: picker.month - 1
            onActivated: index => picker.month = index + 1
        }
        SelectField {
            objectName: "jalaliYear"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            label: JalaliDayTexts.year
            model: picker.years
            textRole: "text"
            valueRole: "value"
            currentIndex: root.indexIn(picker.years, picker.year)
            onActivated: index => picker.year = picker.years[index].value
        }
    }

    AppText {
        objectName: "jalaliRefusal"
        Layout.fillWidth: true
        Layout.topMargin: -8
        visible: picker.refusal !== ""
        text: picker.refusal
        textStyle: "bodySmall"
        color: Theme.error
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        SecondaryButton {
            objectName: "jalaliCancel"
            Layout.fillWidth: true
            buttonHeight: 46
            label: JalaliDayTexts.cancel
            onClicked: if (root.sheet) root.sheet.closeWith(undefined)
        }
        PrimaryButton {
            objectName: "jalaliConfirm"
            Layout.fillWidth: true
            buttonHeight: 46
            label: JalaliDayTexts.confirm
            enabled: picker.acceptable
            onClicked: root.confirm()
        }
    }
}
