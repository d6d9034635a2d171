import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's vacation: the server's notice, the switch with the longest allowed stay,
// and while it is on the start and end moments (a Jalali day, then an hour and minute
// in the 24-hour sheet; a dismissed time keeps the earlier time, or 08:00) and the
// message to customers. Filled once, when first shown.
SettingsSectionCard {
    id: root
    objectName: "vacationSection"
    required property ShopSettingsState page
    readonly property var s: page.settings
    readonly property var errors: page.errors.vacation || ({})
    property bool on: false
    property var from: ({})
    property var until: ({})
    readonly property var life: ({ alive: true })
    title: ShopSettingsTexts.vacationTitle
    icon: "beach_access"
    saving: !!page.saving.vacation
    onSave: page.saveVacation(root.on, root.from, root.until, messageField.text)

    Component.onCompleted: {
        on = s.vacationEnabled
        from = s.vacationFrom
        until = s.vacationUntil
        messageField.text = s.vacationMessage
    }
    Component.onDestruction: life.alive = false

    Component {
        id: dayDialog
        JalaliDayDialog {}
    }

    function pick(start, title, store) {
        const life = root.life
        Sheets.showAppSheet(root, dayDialog, {
            title: title,
            scrollable: false,
            properties: { initial: start.key || "", yearsBack: 0 }
        }).then(key => {
            if (typeof key !== "string" || key === "" || !life.alive)
                return
            const hour = start.hour !== undefined ? start.hour : 8
            const minute = start.minute !== undefined ? start.minute : 0
            TimeOfDay.pick(root, hour, minute).then(time => {
                if (!life.alive)
                    return
                store(root.page.momentAt(key, time ? time.hour : hour, time ? time.minute : minute))
            })
        })
    }

    NoteBox {
        objectName: "vacationNotice"
        Layout.fillWidth: true
        visible: root.s.vacationNotice !== ""
        icon: "beach_access"
        tone: root.s.vacationActive ? "#D97706" : "#2563EB"
        text: root.s.vacationNotice
    }
    SettingsTile {
        objectName: "vacationSwitch"
        Layout.fillWidth: true
        chevron: false
        title: ShopSettingsTexts.onVacation
        subtitle: root.s.vacationLimit
        trailing: AppSwitch {
            checked: root.on
            focusPolicy: Qt.NoFocus
            onToggled: {
                root.on = checked
                checked = Qt.binding(() => root.on)
            }
        }
        onClicked: root.on = !root.on
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.on
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SecondaryButton {
                objectName: "vacationFrom"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: 48
                icon: "event"
                label: root.from.label || ShopSettingsTexts.fromPlaceholder
                onClicked: root.pick(root.from, ShopSettingsTexts.vacationStart, m => root.from = m)
            }
            SecondaryButton {
                objectName: "vacationUntil"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                buttonHeight: 48
                icon: "event"
                label: root.until.label || ShopSettingsTexts.untilPlaceholder
                onClicked: root.pick(root.until.key ? root.until : root.from, ShopSettingsTexts.vacationEnd, m => root.until = m)
            }
        }
        AppText {
            objectName: "vacationError"
            Layout.fillWidth: true
            readonly property string message: root.errors["vacation.from"] || root.errors["vacation.until"] || root.errors["vacation.enabled"] || ""
            visible: message !== ""
            text: message
            textStyle: "bodySmall"
            color: Theme.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        PersianTextField {
            id: messageField
            objectName: "vacationMessage"
            Layout.fillWidth: true
            label: ShopSettingsTexts.vacationMessage
            maxLines: 2
            maxLength: 255
            errorText: root.errors["vacation.message"] || ""
        }
    }
}
