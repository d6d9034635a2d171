import QtQuick
import QtQuick.Layouts
import Kelvaro

// The delivery address of a shipped order: one of the picked customer's saved
// addresses, or a typed one (province and city from the province list, the address,
// the receiver, the postal code, a point on the map and, for a new customer, whether
// to keep it among the customer's addresses). Every change goes into the order's
// draft at once; the fields start from the draft and are not refreshed from it.
ColumnLayout {
    id: root
    objectName: "posAddressSection"
    property PosController pos
    property PosScreenState view
    readonly property var draft: view ? view.draft : ({})
    readonly property bool hasSaved: view && view.savedAddresses.length > 0 && !pos.isNewCustomer
    readonly property bool formShown: pos.addressId === undefined || pos.addressId === null
    spacing: 12

    ProvinceList { id: geo }

    function push(extra) {
        const change = Object.assign({
            addressText: addressField.text,
            receiverName: receiverField.text,
            receiverMobile: mobileField.text,
            postalCode: postalField.text
        }, extra || {})
        root.view.pushDraft(change)
    }
    function pickProvince() {
        const list = geo.provinces.map(p => ({ value: p.id, label: p.name }))
        Sheets.showOptionsSheet(root, list, PosScreenTexts.province, root.draft.provinceId).then(id => {
            if (id === undefined || id === null || !root.visible)
                return
            const province = geo.provinces.find(p => p.id === id)
            if (!province)
                return
            root.push({ provinceId: province.id, provinceName: province.name,
                        clearCity: province.id !== root.draft.provinceId })
        })
    }
    function pickCity() {
        const province = geo.provinces.find(p => p.id === root.draft.provinceId)
        if (!province) {
            Toast.warning(root, PosScreenTexts.provinceFirst)
            return
        }
        const list = province.cities.map(c => ({ value: c.id, label: c.name }))
        Sheets.showOptionsSheet(root, list, PosScreenTexts.city, root.draft.cityId).then(id => {
            if (id === undefined || id === null || !root.visible)
                return
            const city = province.cities.find(c => c.id === id)
            if (city)
                root.push({ cityId: city.id, cityName: city.name })
        })
    }

    Repeater {
        model: root.hasSaved ? root.view.savedAddresses.concat([{ id: -1, title: PosScreenTexts.newAddress, subtitle: "" }]) : []
        delegate: PosRadioTile {
            required property var modelData
            objectName: "posSavedAddress"
            Layout.fillWidth: true
            title: modelData.title
            subtitle: modelData.subtitle
            chosen: modelData.id === -1 ? root.formShown : root.pos.addressId === modelData.id
            onActivated: {
                if (modelData.id === -1)
                    root.push({})
                else
                    root.pos.setAddressId(modelData.id)
            }
        }
    }

    ColumnLayout {
        objectName: "posAddressForm"
        Layout.fillWidth: true
        visible: root.formShown
        spacing: 12

        OpsBusyBar {
            Layout.fillWidth: true
            visible: geo.loading
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PickerField {
                objectName: "posProvince"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: PosScreenTexts.province
                value: root.draft.provinceName || ""
                icon: "map"
                enabled: geo.provinces.length > 0
                onClicked: root.pickProvince()
            }
            PickerField {
                objectName: "posCity"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: PosScreenTexts.city
                value: root.draft.cityName || ""
                icon: "place"
                enabled: geo.provinces.length > 0
                onClicked: root.pickCity()
            }
        }
        TextButton {
            objectName: "posReloadProvinces"
            visible: geo.failed
            label: PosScreenTexts.reloadProvinces
            icon: "refresh"
            onClicked: geo.retry()
        }
        PersianTextField {
            id: addressField
            objectName: "posAddressText"
            Layout.fillWidth: true
            kind: FieldKind.Text
            label: PosScreenTexts.fullAddress
            maxLines: 2
            maxLength: 500
            text: root.draft.addressText || ""
            onEdited: root.push({})
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PersianTextField {
                id: receiverField
                objectName: "posReceiver"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: FieldKind.Text
                label: PosScreenTexts.receiver
                maxLength: 120
                text: root.draft.receiverName || ""
                onEdited: root.push({})
            }
            PersianTextField {
                id: mobileField
                objectName: "posReceiverMobile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: FieldKind.Mobile
                label: PosScreenTexts.receiverMobile
                maxLength: 14
                text: root.draft.receiverMobile || ""
                onEdited: root.push({})
            }
        }
        PersianTextField {
            id: postalField
            objectName: "posPostal"
            Layout.fillWidth: true
            kind: FieldKind.PostalCode
            label: PosScreenTexts.postal
            maxLength: 10
            text: root.draft.postalCode || ""
            onEdited: root.push({})
        }
        MapLocationField {
            objectName: "posMapPoint"
            Layout.fillWidth: true
            point: root.draft.point || null
            city: root.draft.cityName || ""
            province: root.draft.provinceName || ""
            onPointPicked: point => root.push(point ? { point: point } : { clearPoint: true })
            onAddressPicked: address => {
                let filled = false
                if (addressField.text.trim() === "" && (address.label || "") !== "") {
                    addressField.text = address.label
                    filled = true
                }
                if (postalField.text.trim() === "" && (address.postalCode || "") !== "") {
                    postalField.text = address.postalCode
                    filled = true
                }
                if (filled)
                    root.push({})
            }
        }
        OpsSwitchTile {
            objectName: "posSaveAddress"
            Layout.fillWidth: true
            // Only a new customer's address may be kept among their addresses.
            visible: root.pos.isNewCustomer
            title: PosScreenTexts.saveAddress
            value: root.draft.save === true
            onToggled: value => root.push({ save: value })
        }
    }
}
