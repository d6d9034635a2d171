import QtQuick
import QtQuick.Layouts
import Kelvaro

// How the parcel travels: the shipping method, the carrier, the tracking code (with
// copy) and the carrier's tracking page, opened outside only when it is a web address.
SoftCard {
    id: root
    objectName: "vendorOrderShippingCard"
    property var order: ({})
    property var detail: null
    readonly property var shipping: order.shipping || ({})
    visible: shipping.shown === true
    padding: 16

    ColumnLayout {
        spacing: 10
        AppText {
            text: VendorOrderTexts.shippingTitle
            textStyle: "titleSmall"
            weight: Font.Bold
        }
        KeyValueRow {
            objectName: "vendorOrderShippingMethod"
            Layout.fillWidth: true
            visible: (root.shipping.method || "") !== ""
            label: VendorOrderTexts.shippingMethod
            value: root.shipping.method || ""
        }
        KeyValueRow {
            objectName: "vendorOrderCarrier"
            Layout.fillWidth: true
            visible: (root.shipping.carrier || "") !== ""
            label: VendorOrderTexts.carrier
            value: root.shipping.carrier || ""
        }
        KeyValueRow {
            objectName: "vendorOrderTrackingCode"
            Layout.fillWidth: true
            visible: (root.shipping.trackingCode || "") !== ""
            label: VendorOrderTexts.trackingCode
            value: root.shipping.trackingCode || ""
            leftToRight: true
            trailing: IconButton {
                objectName: "vendorOrderCopyTracking"
                icon: "content_copy"
                iconSize: 18
                width: 32
                height: 32
                tooltip: VendorOrderTexts.copy
                onClicked: {
                    root.detail.copy(root.shipping.trackingCode)
                    Toast.success(root, VendorOrderTexts.trackingCopied)
                }
            }
        }
        TextButton {
            objectName: "vendorOrderTrackingPage"
            visible: (root.shipping.trackingUrl || "") !== ""
            label: VendorOrderTexts.trackingPage
            icon: "open_in_new"
            onClicked: root.detail.openTracking(root.shipping.trackingUrl)
        }
    }
}
