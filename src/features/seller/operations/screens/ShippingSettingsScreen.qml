import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's shipping settings ("/s/shipping/settings"): the platform's note when it
// ships the orders, the free-shipping amount for every method, the preparation time
// (the site's default, or the shop's own days on the stepper) and the return address
// and instructions, saved in one request. The form is filled once from the first data;
// after a save the settings reload and the form keeps what was typed.
//
// Keys: Tab goes through the amount, the switch, the stepper, the two texts and the
// save button; Enter in the amount (or Ctrl+S anywhere) saves; Up and Down step a
// focused stepper; Esc leaves the page.
SellerPage {
    id: root
    objectName: "shippingSettingsScreen"
    title: ShippingTexts.settingsTitle

    property bool filled: false
    property bool customDays: false
    property int days: 2
    property bool saving: false
    property var fieldErrors: ({})
    readonly property var info: settings.data
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    ShippingSettingsState {
        id: settings
        objectName: "shippingSettingsState"
        view: root
    }
    onInfoChanged: fill()
    Component.onCompleted: fill()

    function fill() {
        if (filled || info.defaultDays === undefined)
            return
        filled = true
        freeField.text = info.freeOver
        addressField.text = info.returnAddress
        instructionsField.text = info.instructions
        customDays = info.customDays
        days = info.days
    }
    function firstError(key) {
        const list = fieldErrors[key]
        return list && list.length > 0 ? String(list[0]) : ""
    }
    function save() {
        if (saving || !filled)
            return
        saving = true
        fieldErrors = ({})
        const life = root.life
        settings.save(freeField.text, customDays, days, addressField.text, instructionsField.text).then(() => {
            if (!life.alive)
                return
            root.saving = false
            Toast.success(root, ShippingTexts.settingsSaved)
        }, error => {
            if (!life.alive)
                return
            root.saving = false
            root.fieldErrors = error && error.fields ? error.fields : ({})
            Toast.error(root, error)
        })
    }

    Shortcut {
        sequences: ["Ctrl+S"]
        enabled: root.filled
        onActivated: root.save()
    }

    Item {
        anchors.fill: parent
        Spinner {
            objectName: "shippingSettingsLoading"
            anchors.centerIn: parent
            visible: !root.filled && !settings.failed
        }
        ErrorView {
            objectName: "shippingSettingsError"
            anchors.fill: parent
            visible: !root.filled && settings.failed
            error: settings.error
            retryCallback: () => settings.retry()
        }
        ScrollPage {
            objectName: "shippingSettingsForm"
            anchors.fill: parent
            visible: root.filled
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            bottomPadding: 32

            ColumnLayout {
                spacing: 0
                NoteBox {
                    objectName: "shippingSettingsNote"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    visible: (root.info.platformNote || "") !== ""
                    text: root.info.platformNote || ""
                    icon: "info_outline"
                }
                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.freeSection
                    PersianTextField {
                        id: freeField
                        objectName: "shippingFreeShippingField"
                        Layout.fillWidth: true
                        kind: FieldKind.Number
                        maxLength: 12
                        prefixIcon: "local_shipping"
                        label: ShippingTexts.freeShippingLabel
                        helperText: ShippingTexts.freeShippingHelp
                        textInputAction: "done"
                        errorText: root.firstError("free_shipping_over_toman")
                        onSubmitted: root.save()
                    }
                }
                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.preparationSection
                    OpsSwitchTile {
                        objectName: "shippingCustomDaysTile"
                        Layout.fillWidth: true
                        title: ShippingTexts.customDays
                        subtitle: root.customDays ? ShippingTexts.customDaysOn
                                                  : ShippingTexts.customDaysOff(root.info.defaultDays || 0)
                        value: root.customDays
                        onToggled: value => root.customDays = value
                    }
                    OpsIntStepper {
                        objectName: "shippingPreparationDays"
                        Layout.fillWidth: true
                        visible: root.customDays
                        label: ShippingTexts.workingDays
                        unit: ShippingTexts.dayUnit
                        value: root.days
                        minimum: 0
                        maximum: 60
                        onChanged: value => root.days = value
                    }
                    AppText {
                        objectName: "shippingPreparationError"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.firstError("preparation_days")
                        textStyle: "bodySmall"
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                }
                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.returnSection
                    PersianTextField {
                        id: addressField
                        objectName: "shippingReturnAddressField"
                        Layout.fillWidth: true
                        label: ShippingTexts.returnAddress
                        maxLines: 3
                        maxLength: 1000
                        hint: root.info.shopAddress || ""
                        helperText: (root.info.shopAddress || "") !== "" ? ShippingTexts.returnAddressHelp : ""
                        errorText: root.firstError("return_address")
                    }
                    PersianTextField {
                        id: instructionsField
                        objectName: "shippingReturnInstructionsField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        label: ShippingTexts.returnInstructions
                        hint: ShippingTexts.returnInstructionsHint
                        maxLines: 3
                        maxLength: 1000
                        errorText: root.firstError("return_instructions")
                    }
                }
                PrimaryButton {
                    objectName: "shippingSettingsSave"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    buttonHeight: 54
                    icon: "check"
                    label: ShippingTexts.save
                    loading: root.saving
                    onClicked: root.save()
                }
            }
        }
    }
}
