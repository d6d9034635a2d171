import QtQuick
import QtQuick.Layouts
import Kelvaro

// The vacation editor inside its sheet: the note, the start and end days (each
// picked in the Jalali day dialog, from yesterday to a year ahead), the message for customers and the activation
// button. It closes with {from, until, message} (dates as ISO texts, empty when
// never chosen) once the end is not before the start.
ColumnLayout {
    id: root
    objectName: "vacationEditor"
    property var sheet: null
    // The page's settings element (formats days, checks the period).
    property var page: null
    property string fromIso
    property string untilIso
    property string message
    spacing: 14

    function pick(which) {
        if (!root.page)
            return
        const opening = which === "from" ? root.fromIso
                      : (root.untilIso !== "" ? root.untilIso : root.fromIso)
        const days = root.page.dayChoice(opening)
        Sheets.showAppSheet(root, dayDialog, {
            title: SellerSettingsTexts.pickDay,
            scrollable: false,
            properties: {
                initial: days.initial, earliest: days.earliest, latest: days.latest,
                yearRule: JalaliDayPicker.WindowYears, keepsDay: true
            }
        }).then(key => {
            const iso = typeof key === "string" ? root.page.dayIso(key) : ""
            if (iso === "")
                return
            if (which === "from")
                root.fromIso = iso
            else
                root.untilIso = iso
        })
    }

    function activate() {
        const warning = root.page ? root.page.periodError(root.fromIso, root.untilIso) : ""
        if (warning !== "") {
            Toast.warning(root, warning)
            return
        }
        if (root.sheet)
            root.sheet.closeWith({ from: root.fromIso, until: root.untilIso, message: messageField.text.trim() })
    }

    Component {
        id: dayDialog
        JalaliDayDialog {}
    }

    NoteBox {
        Layout.fillWidth: true
        icon: "beach_access"
        text: SellerSettingsTexts.editorNote
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SecondaryButton {
            objectName: "vacationFromButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            icon: "event"
            label: root.fromIso === "" || !root.page ? SellerSettingsTexts.fromButton : root.page.formatDay(root.fromIso)
            onClicked: root.pick("from")
        }
        SecondaryButton {
            objectName: "vacationUntilButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            icon: "event"
            label: root.untilIso === "" || !root.page ? SellerSettingsTexts.untilButton : root.page.formatDay(root.untilIso)
            onClicked: root.pick("until")
        }
    }

    PersianTextField {
        id: messageField
        objectName: "vacationMessageField"
        Layout.fillWidth: true
        label: SellerSettingsTexts.messageLabel
        text: root.message
        maxLines: 2
        maxLength: 255
        textInputAction: "done"
    }

    PrimaryButton {
        objectName: "vacationActivate"
        Layout.fillWidth: true
        Layout.topMargin: 4
        icon: "beach_access"
        label: SellerSettingsTexts.activate
        onClicked: root.activate()
    }
}
