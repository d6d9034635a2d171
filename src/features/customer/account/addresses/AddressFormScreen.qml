import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Creates or edits one saved address: receiver, province and city, the address
// itself, the postal code, an optional point on the map (whose address fills inputs
// left blank) and the default flag. Closes with the saved address's id.
AppScaffold {
    id: root
    objectName: "addressFormScreen"
    title: isEdit ? AddressTexts.editAddress : AddressTexts.newAddress

    // The route's id of the address to edit; none (or not a number) is a new address.
    property var addressId: null
    readonly property bool isEdit: typeof addressId === "number" && addressId > 0

    property var provinceId: null
    property var cityId: null
    property var point: null
    property bool isDefault: false
    property bool saving: false
    property bool filled: false
    property var fieldErrors: ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    readonly property var province: {
        for (const p of geo.provinces)
            if (p.id === provinceId)
                return p
        return null
    }
    readonly property var cities: province ? province.cities : []
    readonly property var city: {
        for (const c of cities)
            if (c.id === cityId)
                return c
        return null
    }

    function firstError(key) {
        const list = fieldErrors[key]
        return list && list.length > 0 ? String(list[0]) : ""
    }
    function inputs() {
        return {
            title: titleField.text,
            receiverName: nameField.text,
            receiverMobile: mobileField.text,
            postalCode: postalField.text,
            address: addressField.text,
            plaque: plaqueField.text,
            unit: unitField.text,
            provinceId: root.provinceId,
            cityId: root.cityId,
            point: root.point,
            isDefault: root.isDefault
        }
    }
    function prefill() {
        if (!isEdit || filled)
            return
        const stored = book.find(addressId)
        if (stored.receiverName === undefined)
            return
        filled = true
        titleField.text = stored.title
        nameField.text = stored.receiverName
        mobileField.text = stored.receiverMobile
        postalField.text = stored.postalCode
        addressField.text = stored.address
        plaqueField.text = stored.plaque
        unitField.text = stored.unit
        provinceId = stored.provinceId === undefined ? null : stored.provinceId
        cityId = stored.cityId === undefined ? null : stored.cityId
        point = stored.point === undefined ? null : stored.point
        isDefault = stored.isDefault
    }
    function prefillFromMap(place) {
        const fill = book.fillFromMap(inputs(), place)
        if (fill.address !== undefined)
            addressField.userEdited(fill.address)
        if (fill.postalCode !== undefined)
            postalField.userEdited(fill.postalCode)
        if (fill.plaque !== undefined)
            plaqueField.userEdited(fill.plaque)
        if (Object.keys(fill).length > 0 && life.alive)
            Toast.show(root, AddressTexts.filledFromMap, "map")
    }
    function save() {
        if (saving)
            return
        fieldErrors = ({})
        let valid = true
        for (const field of [nameField, mobileField, addressField, postalField])
            valid = field.validate() && valid
        if (!valid)
            return
        if (provinceId === null || cityId === null) {
            Toast.warning(root, AddressTexts.chooseProvinceCity)
            return
        }
        saving = true
        const life = root.life
        const editing = isEdit
        book.save(inputs(), editing ? addressId : null).then(savedId => {
            if (!life.alive)
                return
            root.saving = false
            Toast.success(root, editing ? AddressTexts.updated : AddressTexts.created)
            Router.pop(savedId)
        }, error => {
            if (!life.alive)
                return
            root.saving = false
            const fields = error && error.fields ? error.fields : ({})
            root.fieldErrors = fields
            if (Object.keys(fields).length === 0)
                Toast.error(root, error)
        })
    }

    AddressBook {
        id: book
        onChanged: root.prefill()
        Component.onCompleted: root.prefill()
    }
    ProvinceList { id: geo }

    Item {
        Spinner {
            anchors.centerIn: parent
            visible: geo.loading
        }
        ErrorView {
            objectName: "addressGeoError"
            anchors.fill: parent
            visible: geo.failed
            error: geo.error
            retryCallback: () => geo.retry()
        }
        ScrollPage {
            id: page
            objectName: "addressForm"
            anchors.fill: parent
            visible: !geo.loading && !geo.failed
            topPadding: 12
            bottomPadding: 32

            ColumnLayout {
                spacing: 12
                PersianTextField {
                    id: titleField
                    objectName: "addressTitleField"
                    Layout.fillWidth: true
                    label: AddressTexts.titleLabel
                    prefixIcon: "local_offer"
                    errorText: root.firstError("title")
                }
                PersianTextField {
                    id: nameField
                    objectName: "addressReceiverNameField"
                    Layout.fillWidth: true
                    label: AddressTexts.receiverName
                    prefixIcon: "person"
                    validator: text => book.check("receiverName", text)
                    errorText: root.firstError("receiver_name")
                }
                PersianTextField {
                    id: mobileField
                    objectName: "addressReceiverMobileField"
                    Layout.fillWidth: true
                    kind: FieldKind.Mobile
                    label: AddressTexts.receiverMobile
                    prefixIcon: "phone"
                    validator: text => book.check("receiverMobile", text)
                    errorText: root.firstError("receiver_mobile")
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SelectField {
                        id: provinceBox
                        objectName: "addressProvince"
                        Layout.fillWidth: true
                        label: AddressTexts.province
                        hasError: root.firstError("province_id") !== ""
                        model: geo.provinces
                        textRole: "name"
                        currentIndex: geo.provinces.findIndex(p => p.id === root.provinceId)
                        onActivated: index => {
                            root.provinceId = geo.provinces[index].id
                            root.cityId = null
                            currentIndex = Qt.binding(() => geo.provinces.findIndex(p => p.id === root.provinceId))
                        }
                    }
                    AppText {
                        objectName: "addressProvinceError"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.firstError("province_id")
                        textStyle: "bodySmall"
                        color: Theme.error
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SelectField {
                        id: cityBox
                        objectName: "addressCity"
                        Layout.fillWidth: true
                        label: AddressTexts.city
                        hasError: root.firstError("city_id") !== ""
                        enabled: root.province !== null
                        model: root.cities
                        textRole: "name"
                        currentIndex: root.cities.findIndex(c => c.id === root.cityId)
                        onActivated: index => {
                            root.cityId = root.cities[index].id
                            currentIndex = Qt.binding(() => root.cities.findIndex(c => c.id === root.cityId))
                        }
                    }
                    AppText {
                        objectName: "addressCityError"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.firstError("city_id")
                        textStyle: "bodySmall"
                        color: Theme.error
                    }
                }
                PersianTextField {
                    id: addressField
                    objectName: "addressLineField"
                    Layout.fillWidth: true
                    label: AddressTexts.addressLine
                    prefixIcon: "home"
                    maxLines: 3
                    validator: text => book.check("address", text)
                    errorText: root.firstError("address")
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PersianTextField {
                        id: plaqueField
                        objectName: "addressPlaqueField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        kind: FieldKind.Number
                        label: AddressTexts.plaque
                        errorText: root.firstError("plaque")
                    }
                    PersianTextField {
                        id: unitField
                        objectName: "addressUnitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        kind: FieldKind.Number
                        label: AddressTexts.unit
                        errorText: root.firstError("unit")
                    }
                }
                PersianTextField {
                    id: postalField
                    objectName: "addressPostalField"
                    Layout.fillWidth: true
                    kind: FieldKind.PostalCode
                    label: AddressTexts.postalCode
                    prefixIcon: "mail"
                    maxLength: 10
                    validator: text => book.check("postalCode", text)
                    errorText: root.firstError("postal_code")
                }
                MapLocationField {
                    objectName: "addressMapField"
                    Layout.fillWidth: true
                    point: root.point
                    city: root.city ? root.city.name : ""
                    province: root.province ? root.province.name : ""
                    errorText: root.firstError("lat") !== "" ? root.firstError("lat") : root.firstError("lng")
                    onPointPicked: picked => root.point = picked
                    onAddressPicked: place => root.prefillFromMap(place)
                }
                SettingsTile {
                    objectName: "addressDefaultTile"
                    Layout.fillWidth: true
                    icon: "star"
                    title: AddressTexts.defaultSwitch
                    subtitle: AddressTexts.defaultSwitchHint
                    chevron: false
                    onClicked: root.isDefault = !root.isDefault
                    trailing: AppSwitch {
                        objectName: "addressDefaultSwitch"
                        // The tile takes the focus and the keys; the switch is not a stop of its own.
                        focusPolicy: Qt.NoFocus
                        checked: root.isDefault
                        onToggled: root.isDefault = checked
                    }
                }
                PrimaryButton {
                    objectName: "addressSave"
                    Layout.fillWidth: true
                    buttonHeight: 54
                    label: root.isEdit ? AddressTexts.submitEdit : AddressTexts.submitNew
                    loading: root.saving
                    onClicked: root.save()
                }
            }
        }
    }
}
