import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// What the seller tells when shipping a parcel: the carrier, its tracking code (typed
// or scanned; required by carriers that give one), the carrier's tracking link and a
// note for the customer. It closes with {carrier, trackingCode, trackingUrl, note}
// once the input holds; nothing is sent from here. It opens with `sent` (the same
// keys) when a shipment of this order was sent and its answer lost.
ColumnLayout {
    id: root
    objectName: "shipSheet"
    property var sheet: null
    // [{code, name, trackingRequired}]: the order's carriers, or the defaults.
    property var carriers: []
    // The carrier code the sheet starts with.
    property string currentCarrier
    property string selectedCode: currentCarrier !== "" ? currentCarrier : (carriers.length > 0 ? carriers[0].code : "")
    readonly property var selected: {
        for (let i = 0; i < carriers.length; ++i)
            if (carriers[i].code === selectedCode)
                return carriers[i]
        return carriers.length > 0 ? carriers[0] : ({ code: "", name: "", trackingRequired: false })
    }
    property string codeError: ""
    // {carrier, trackingCode, trackingUrl, note} of a shipment whose answer was lost.
    property var sent: ({})
    spacing: 14

    function showSent() {
        if (!root.sent || Object.keys(root.sent).length === 0)
            return
        trackingCode.text = root.sent.trackingCode || ""
        trackingLink.text = root.sent.trackingUrl || ""
        note.text = root.sent.note || ""
        root.codeError = ""
    }
    // The sheet's properties may be given when it is made or just after.
    Component.onCompleted: showSent()
    onSentChanged: showSent()

    function submit() {
        const checked = VendorOrderForms.checkShipment(root.selected.trackingRequired === true, trackingCode.text,
                                                       trackingLink.text, note.text)
        if (checked.codeError) {
            root.codeError = checked.codeError
            return
        }
        if (checked.warning) {
            Toast.warning(root, checked.warning)
            return
        }
        if (root.sheet)
            root.sheet.closeWith({
                carrier: root.selected.code,
                trackingCode: checked.trackingCode,
                trackingUrl: checked.trackingUrl,
                note: checked.note
            })
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        RowLayout {
            spacing: 6
            AppIcon {
                name: "local_shipping"
                size: 18
                color: Theme.onSurfaceVariant
            }
            AppText {
                text: VendorOrderTexts.carrier
                textStyle: "labelLarge"
            }
        }
        ComboBox {
            id: carrierBox
            objectName: "shipCarrier"
            Layout.fillWidth: true
            model: root.carriers
            textRole: "name"
            valueRole: "code"
            Component.onCompleted: currentIndex = Math.max(0, indexOfValue(root.selectedCode))
            onActivated: {
                if (currentValue !== undefined && currentValue !== null)
                    root.selectedCode = currentValue
                root.codeError = ""
            }
        }
    }
    PersianTextField {
        id: trackingCode
        objectName: "shipTrackingCode"
        Layout.fillWidth: true
        kind: FieldKind.Identifier
        label: root.selected.trackingRequired === true ? VendorOrderTexts.trackingCode : VendorOrderTexts.trackingCodeOptional
        prefixIcon: "code"
        errorText: root.codeError
        onTextChanged: root.codeError = ""
        suffix: IconButton {
            objectName: "shipScan"
            icon: "qr_code_scanner"
            iconSize: 20
            width: 36
            height: 36
            tooltip: VendorOrderTexts.scanBarcode
            onClicked: scanner.scan(VendorOrderTexts.scanTrackingTitle, VendorOrderTexts.scanTrackingHint)
        }
    }
    PersianTextField {
        id: trackingLink
        objectName: "shipTrackingLink"
        Layout.fillWidth: true
        kind: FieldKind.Email
        label: VendorOrderTexts.trackingLink
        prefixIcon: "link"
    }
    PersianTextField {
        id: note
        objectName: "shipNote"
        Layout.fillWidth: true
        label: VendorOrderTexts.noteForCustomer
        maxLines: 2
        maxLength: 500
        textInputAction: "newline"
    }
    AppText {
        Layout.fillWidth: true
        text: VendorOrderTexts.shipNotice
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    PrimaryButton {
        objectName: "shipSubmit"
        Layout.fillWidth: true
        icon: "local_shipping"
        label: VendorOrderTexts.submitShipment
        onClicked: root.submit()
    }

    BarcodeScanPopup {
        id: scanner
        onScanned: code => {
            trackingCode.text = VendorOrderForms.latinCode(code)
            root.codeError = ""
        }
    }
}
