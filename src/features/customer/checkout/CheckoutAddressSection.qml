import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The delivery address: the chosen one with its receiver and its point on the map,
// a way to choose another and to add a new one.
SectionCard {
    id: root
    objectName: "checkoutAddress"
    property var view
    property var page
    readonly property var address: view && view.address ? view.address : ({})
    readonly property bool hasAddress: address.id !== undefined
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    icon: "location_on"
    title: CheckoutTexts.addressTitle
    trailing: TextButton {
        objectName: "checkoutChangeAddress"
        visible: root.hasAddress
        label: CheckoutTexts.change
        compact: true
        onClicked: root.pick()
    }

    function pick() {
        const life = root.life
        Sheets.showAppSheet(root, pickerSheet, {
            title: CheckoutTexts.pickAddress,
            properties: { addresses: root.view.addresses, current: root.view.addressId }
        }).then(chosen => {
            if (chosen === undefined || chosen === null || !life.alive)
                return
            if (chosen === -1)
                root.add()
            else
                root.page.selectAddress(chosen)
        })
    }

    function add() {
        const life = root.life
        Router.push("/c/account/addresses/new").then(saved => {
            if (life.alive)
                root.page.addressesChanged(typeof saved === "number" ? saved : 0)
        })
    }

    // Sends the address back with its new point (or without one) and reloads the
    // checkout; the toast says what was stored.
    function saveLocation(addressId, point) {
        const life = root.life
        root.page.saveLocation(addressId, point).then(stored => {
            if (life.alive)
                Toast.success(root, stored ? CheckoutTexts.locationSaved : CheckoutTexts.locationRemoved)
        }, error => {
            if (life.alive)
                Toast.error(root, error)
        })
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !root.hasAddress
        spacing: 10
        AppText {
            text: CheckoutTexts.noAddress
            color: Theme.onSurfaceVariant
        }
        SecondaryButton {
            objectName: "checkoutAddAddress"
            Layout.fillWidth: true
            icon: "add_location"
            label: CheckoutTexts.addAddress
            onClicked: root.add()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.hasAddress
        spacing: 6
        AppText {
            objectName: "checkoutAddressTitle"
            Layout.fillWidth: true
            text: root.address.title || ""
            weight: 700
            textFormat: Text.PlainText
        }
        AppText {
            Layout.fillWidth: true
            text: root.address.fullText || ""
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
            textFormat: Text.PlainText
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            AppIcon { name: "person"; size: 18; color: Theme.onSurfaceVariant }
            AppText {
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: root.address.receiverName || ""
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Item { width: 8 }
            AppIcon { name: "phone"; size: 18; color: Theme.onSurfaceVariant }
            AppText { text: root.address.receiverMobile || "" }
            Item { Layout.fillWidth: true }
        }
        MapLocationField {
            objectName: "checkoutAddressLocation"
            Layout.fillWidth: true
            Layout.topMargin: 4
            point: root.address.point || null
            city: root.address.cityName || ""
            province: root.address.provinceName || ""
            onPointPicked: point => root.saveLocation(root.address.id, point)
        }
    }

    Component {
        id: pickerSheet
        ColumnLayout {
            id: picker
            property var sheet
            property var addresses: []
            property var current
            spacing: 8
            Repeater {
                model: picker.addresses
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "addressOption"
                    onClicked: picker.sheet.closeWith(modelData.id)
                    contentItem: RowLayout {
                        spacing: 10
                        AppIcon {
                            name: row.modelData.id === picker.current ? "radio_button_checked" : "radio_button_unchecked"
                            color: row.modelData.id === picker.current ? Theme.primary : Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                Layout.fillWidth: true
                                text: row.modelData.pickerTitle
                                weight: 700
                                textFormat: Text.PlainText
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: row.modelData.fullText
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
            SecondaryButton {
                Layout.fillWidth: true
                icon: "add"
                label: CheckoutTexts.addAddress
                onClicked: picker.sheet.closeWith(-1)
            }
        }
    }
}
