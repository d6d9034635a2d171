import QtQuick
import QtQuick.Layouts
import Kelvaro

// The working days an order takes to prepare; empty returns the shop to the site's
// default, shown under the field.
SettingsSectionCard {
    id: root
    objectName: "preparationSection"
    required property ShopSettingsState page
    readonly property var errors: page.errors.preparation || ({})
    title: ShopSettingsTexts.preparationTitle
    icon: "timer"
    saving: !!page.saving.preparation
    onSave: page.savePreparation(daysField.text)

    Component.onCompleted: daysField.text = page.settings.preparationDays

    PersianTextField {
        id: daysField
        objectName: "preparationField"
        Layout.fillWidth: true
        kind: FieldKind.Number
        label: ShopSettingsTexts.workingDays
        maxLength: 2
        helperText: root.page.settings.defaultPreparation
        errorText: root.errors["preparation_days"] || ""
    }
}
