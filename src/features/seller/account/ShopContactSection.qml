import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's contact: phone, province and city (from the shared province list; while
// it is empty, the saved names on one line), address and postal code (checked as it is
// typed; the check does not stop a save). Filled once, when first shown.
SettingsSectionCard {
    id: root
    objectName: "contactSection"
    required property ShopSettingsState page
    readonly property var s: page.settings
    readonly property var errors: page.errors.contact || ({})
    property real provinceId: -1
    property real cityId: -1
    readonly property var province: geo.provinces.find(p => p.id === root.provinceId)
    readonly property var city: province ? province.cities.find(c => c.id === root.cityId) : undefined
    title: ShopSettingsTexts.contactTitle
    icon: "phone"
    saving: !!page.saving.contact
    onSave: page.saveContact(phoneField.text, root.provinceId, root.cityId, addressField.text, postalField.text)

    Component.onCompleted: {
        phoneField.text = s.phone
        provinceId = s.provinceId
        cityId = s.cityId
        addressField.text = s.address
        postalField.text = s.postalCode
    }

    ProvinceList { id: geo }

    function pickProvince() {
        const list = geo.provinces.map(p => ({ value: p.id, label: p.name }))
        Sheets.showOptionsSheet(root, list, ShopSettingsTexts.province, root.province ? root.provinceId : undefined).then(id => {
            if (id === undefined || id === null || !root.visible || id === root.provinceId)
                return
            root.provinceId = id
            root.cityId = -1
        })
    }
    function pickCity() {
        if (!root.province)
            return
        const list = root.province.cities.map(c => ({ value: c.id, label: c.name }))
        Sheets.showOptionsSheet(root, list, ShopSettingsTexts.city, root.city ? root.cityId : undefined).then(id => {
            if (id !== undefined && id !== null && root.visible)
                root.cityId = id
        })
    }

    PersianTextField {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        kind: FieldKind.Number
        label: ShopSettingsTexts.phone
        prefixIcon: "phone"
        maxLength: 12
        errorText: root.errors["contact.phone"] || ""
    }
    AppText {
        objectName: "savedPlace"
        Layout.fillWidth: true
        visible: geo.provinces.length === 0
        text: root.s.savedPlace
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }
    RowLayout {
        Layout.fillWidth: true
        visible: geo.provinces.length > 0
        spacing: 12
        PickerField {
            objectName: "provinceField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ShopSettingsTexts.province
            value: root.province ? root.province.name : ""
            icon: "map"
            errorText: root.errors["contact.province_id"] || ""
            onClicked: root.pickProvince()
        }
        PickerField {
            objectName: "cityField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: ShopSettingsTexts.city
            value: root.city ? root.city.name : ""
            icon: "place"
            enabled: !!root.province
            errorText: root.errors["contact.city_id"] || ""
            onClicked: root.pickCity()
        }
    }
    PersianTextField {
        id: addressField
        objectName: "addressField"
        Layout.fillWidth: true
        label: ShopSettingsTexts.address
        prefixIcon: "location_on"
        maxLines: 2
        errorText: root.errors["contact.address"] || ""
    }
    PersianTextField {
        id: postalField
        objectName: "postalField"
        Layout.fillWidth: true
        kind: FieldKind.PostalCode
        label: ShopSettingsTexts.postalCode
        maxLength: 10
        validator: text => root.page.checkPostalCode(text)
        errorText: root.errors["contact.postal_code"] || ""
    }
}
