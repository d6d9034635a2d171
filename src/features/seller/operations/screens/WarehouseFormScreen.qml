import QtQuick
import QtQuick.Layouts
import Kelvaro

// A new warehouse, or one to edit ("/s/warehouses/form" with the warehouse as the
// route's extra): the name and code, the address section (province and city chosen
// from the province list, the address, phone and person in charge) and the settings
// (priority, active, default, pickup), with the save button fixed under the form. The
// server's messages show under their fields; a save closes the page with true.
//
// Keys: Tab goes through the fields, pickers, switches and the save button; Enter moves
// from a field to the next one, and on the priority, the last typed field, saves (as
// Ctrl+S does anywhere on the page); Esc closes an open sheet, else leaves the page.
SellerPage {
    id: root
    objectName: "warehouseFormScreen"
    // The route's extra: the warehouse to edit, or none.
    property var warehouse: undefined

    title: form.title
    subtitle: form.subtitle
    readonly property var errors: form.errors
    readonly property var t: form.texts

    WarehouseForm {
        id: form
        objectName: "warehouseFormState"
        view: root
        warehouse: root.warehouse
        onSaved: Router.pop(true)
    }
    ProvinceList { id: geo }

    function save() {
        // Every field shows its own message, not only the first.
        const nameOk = nameField.validate()
        const codeOk = codeField.validate()
        if (nameOk && codeOk)
            form.save()
    }
    function pickProvince() {
        const list = geo.provinces.map(p => ({ value: p.id, label: p.name }))
        Sheets.showOptionsSheet(root, list, root.t.province, form.provinceId).then(id => {
            if (id === undefined || id === null || !root.visible)
                return
            const province = geo.provinces.find(p => p.id === id)
            if (province)
                form.setProvince(province.id, province.name)
        })
    }
    function pickCity() {
        if (form.provinceId === undefined || form.provinceId === null) {
            Toast.warning(root, root.t.provinceFirst)
            return
        }
        const province = geo.provinces.find(p => p.id === form.provinceId)
        const list = province ? province.cities.map(c => ({ value: c.id, label: c.name })) : []
        Sheets.showOptionsSheet(root, list, root.t.city, form.cityId).then(id => {
            if (id === undefined || id === null || !root.visible || !province)
                return
            const city = province.cities.find(c => c.id === id)
            if (city)
                form.setCity(city.id, city.name)
        })
    }

    Shortcut {
        sequence: "Ctrl+S"
        onActivated: root.save()
    }

    bottomBar: saveBar
    property Item saveBar: Rectangle {
        objectName: "warehouseSaveBar"
        implicitHeight: 50 + 24
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        PrimaryButton {
            objectName: "warehouseSave"
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 32, 760)
            buttonHeight: 50
            icon: "check"
            label: root.t.save
            loading: form.saving
            onClicked: root.save()
        }
    }

    ScrollPage {
        id: scroller
        objectName: "warehouseFormScroll"

        ColumnLayout {
            spacing: 12

            PersianTextField {
                id: nameField
                objectName: "warehouseNameField"
                Layout.fillWidth: true
                kind: FieldKind.Text
                label: root.t.name
                prefixIcon: "warehouse"
                maxLength: 120
                text: form.start.name || ""
                errorText: root.errors.name || ""
                validator: value => form.nameError(value)
                onEdited: value => form.setText("name", value)
            }
            PersianTextField {
                id: codeField
                objectName: "warehouseCodeField"
                Layout.fillWidth: true
                kind: FieldKind.Identifier
                label: root.t.code
                hint: root.t.codeHint
                helperText: form.editing ? "" : root.t.codeHelp
                prefixIcon: "sell"
                maxLength: 20
                text: form.start.code || ""
                errorText: root.errors.code || ""
                validator: value => form.codeError(value)
                onEdited: value => form.setText("code", value)
            }

            OpsFormSection {
                Layout.fillWidth: true
                title: root.t.addressSection

                OpsBusyBar {
                    objectName: "warehouseProvincesLoading"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    visible: geo.loading
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PickerField {
                        objectName: "warehouseProvince"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: root.t.province
                        value: form.provinceName
                        icon: "map"
                        errorText: root.errors.province_id || ""
                        enabled: geo.provinces.length > 0
                        onClicked: root.pickProvince()
                    }
                    PickerField {
                        objectName: "warehouseCity"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: root.t.city
                        value: form.cityName
                        icon: "place"
                        errorText: root.errors.city_id || ""
                        enabled: geo.provinces.length > 0
                        onClicked: root.pickCity()
                    }
                }
                TextButton {
                    objectName: "warehouseReloadProvinces"
                    Layout.topMargin: 4
                    visible: geo.failed
                    label: root.t.reloadProvinces
                    icon: "refresh"
                    onClicked: geo.retry()
                }
                PersianTextField {
                    objectName: "warehouseAddressField"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    kind: FieldKind.Text
                    label: root.t.address
                    maxLines: 3
                    maxLength: 1000
                    text: form.start.address || ""
                    errorText: root.errors.address || ""
                    onEdited: value => form.setText("address", value)
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    spacing: 12
                    PersianTextField {
                        objectName: "warehousePhoneField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        kind: FieldKind.Mobile
                        label: root.t.phone
                        prefixIcon: "phone"
                        maxLength: 20
                        text: form.start.phone || ""
                        errorText: root.errors.phone || ""
                        onEdited: value => form.setText("phone", value)
                    }
                    PersianTextField {
                        objectName: "warehouseManagerField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        kind: FieldKind.Text
                        label: root.t.manager
                        prefixIcon: "person"
                        maxLength: 120
                        text: form.start.manager || ""
                        errorText: root.errors.manager || ""
                        onEdited: value => form.setText("manager", value)
                    }
                }
            }

            OpsFormSection {
                Layout.fillWidth: true
                title: root.t.settingsSection

                PersianTextField {
                    objectName: "warehousePriorityField"
                    Layout.fillWidth: true
                    kind: FieldKind.Number
                    label: root.t.priority
                    helperText: root.t.priorityHelp
                    prefixIcon: "sort"
                    maxLength: 5
                    textInputAction: "done"
                    text: form.start.priority || ""
                    errorText: root.errors.priority || ""
                    onEdited: value => form.setText("priority", value)
                    onSubmitted: root.save()
                }
                OpsSwitchTile {
                    objectName: "warehouseActive"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    title: root.t.active
                    subtitle: root.t.activeHelp
                    value: form.active
                    onToggled: value => form.setActive(value)
                }
                OpsSwitchTile {
                    objectName: "warehouseDefault"
                    Layout.fillWidth: true
                    title: root.t.isDefault
                    subtitle: form.defaultFixed ? root.t.defaultFixedHelp : root.t.defaultHelp
                    value: form.isDefault
                    interactive: form.defaultEnabled
                    onToggled: value => form.setDefault(value)
                }
                OpsSwitchTile {
                    objectName: "warehousePickup"
                    Layout.fillWidth: true
                    title: root.t.pickup
                    subtitle: root.t.pickupHelp
                    value: form.pickup
                    onToggled: value => form.setPickup(value)
                }
                AppText {
                    objectName: "warehouseSwitchError"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.errors.switches || ""
                    textStyle: "bodySmall"
                    color: Theme.error
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
