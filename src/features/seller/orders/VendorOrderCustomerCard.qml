import QtQuick
import QtQuick.Layouts
import Kelvaro

// The receiver and the address: name, mobile (copy and call), the address with its
// copy button and the postal code, or the digital-order note; the customer's own
// note. Without customer data a sentence says why.
SoftCard {
    id: root
    objectName: "vendorOrderCustomerCard"
    property var order: ({})
    // The order page's element (copy and call go through it).
    property var detail: null
    readonly property var customer: order.customer || null

    function copyMobile() {
        root.detail.copy(root.customer.mobile)
        Toast.success(root, VendorOrderTexts.mobileCopied)
    }
    function callMobile() {
        if (!root.detail.call(root.customer.mobile))
            Toast.error(root, VendorOrderTexts.callFailed)
    }
    function copyAddress() {
        root.detail.copy(root.customer.address)
        Toast.success(root, VendorOrderTexts.addressCopied)
    }

    padding: 16
    ColumnLayout {
        spacing: 10
        AppText {
            text: VendorOrderTexts.customerTitle
            textStyle: "titleSmall"
            weight: Font.Bold
        }
        AppText {
            objectName: "vendorOrderCustomerMissing"
            Layout.fillWidth: true
            visible: root.customer === null
            text: root.order.customerMissing || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        KeyValueRow {
            objectName: "vendorOrderReceiver"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.receiverName !== ""
            label: VendorOrderTexts.receiver
            value: root.customer ? root.customer.receiverName : ""
        }
        KeyValueRow {
            objectName: "vendorOrderMobile"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.mobile !== ""
            label: VendorOrderTexts.mobile
            value: root.customer ? root.customer.mobileShown : ""
            leftToRight: true
            trailing: [
                IconButton {
                    objectName: "vendorOrderCopyMobile"
                    icon: "content_copy"
                    iconSize: 18
                    width: 32
                    height: 32
                    tooltip: VendorOrderTexts.copy
                    onClicked: root.copyMobile()
                },
                IconButton {
                    objectName: "vendorOrderCall"
                    icon: "call"
                    iconSize: 18
                    width: 32
                    height: 32
                    tooltip: VendorOrderTexts.call
                    onClicked: root.callMobile()
                }
            ]
        }
        NoteBox {
            objectName: "vendorOrderDigital"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.digital === true
            text: VendorOrderTexts.digitalOrder
            icon: "download"
        }
        KeyValueRow {
            objectName: "vendorOrderAddress"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.digital !== true && root.customer.address !== ""
            label: VendorOrderTexts.address
            value: root.customer ? root.customer.address : ""
            trailing: IconButton {
                objectName: "vendorOrderCopyAddress"
                icon: "content_copy"
                iconSize: 18
                width: 32
                height: 32
                tooltip: VendorOrderTexts.copyAddress
                onClicked: root.copyAddress()
            }
        }
        KeyValueRow {
            objectName: "vendorOrderPostalCode"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.digital !== true && root.customer.postalCode !== ""
            label: VendorOrderTexts.postalCode
            value: root.customer ? root.customer.postalCode : ""
            leftToRight: true
        }
        NoteBox {
            objectName: "vendorOrderCustomerNote"
            Layout.fillWidth: true
            visible: root.customer !== null && root.customer.note !== ""
            text: root.customer ? VendorOrderTexts.customerNotePrefix + root.customer.note : ""
            icon: "chat_bubble_outline"
        }
    }
}
