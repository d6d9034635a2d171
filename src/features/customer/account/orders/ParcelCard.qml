import QtQuick
import QtQuick.Layouts
import Kelvaro

// One parcel of an order: seller and status, number, carrier, delivery window, pick-up
// point, cash due to the courier, tracking with copy and the tracking page, its lines,
// and the parcel's actions (each offered only when its operation was given).
SectionCard {
    id: root
    objectName: "parcelCard"
    property var parcel: ({})
    property var cancelAction: null
    property var disputeAction: null
    property var returnAction: null
    property var invoiceAction: null
    OrderColors { id: colors }

    readonly property bool offersCancel: parcel.canCancel === true && typeof cancelAction === "function"
    readonly property bool offersReturn: parcel.canReturn === true && typeof returnAction === "function"
    readonly property bool offersDispute: parcel.canDispute === true && typeof disputeAction === "function"
    readonly property bool offersInvoice: typeof invoiceAction === "function"

    function track() {
        const url = parcel.trackingUrl || ""
        if (url === "" || !/^https?:\/\/[^\s]+$/i.test(url))
            return
        if (!LinkOpener.openOutside(url))
            Toast.error(root, OrderTexts.trackingFailed)
    }

    icon: "inventory_2"
    title: parcel.title || ""
    trailing: BadgeChip { small: true; label: root.parcel.statusLabel || ""; tone: BadgeTone.Brand }

    AppText {
        objectName: "parcelNumber"
        text: OrderTexts.parcelNumberPrefix + Fmt.digits(root.parcel.number)
        textStyle: "bodySmall"
    }
    AppText {
        visible: (root.parcel.carrier || "") !== ""
        text: OrderTexts.carrierPrefix + root.parcel.carrier
        textStyle: "bodySmall"
    }
    AppText {
        objectName: "parcelSlot"
        visible: (root.parcel.timeSlot || "") !== ""
        text: OrderTexts.parcelSlotPrefix + root.parcel.timeSlot
        textStyle: "bodySmall"
    }
    RowLayout {
        Layout.fillWidth: true
        visible: (root.parcel.pickup || "") !== ""
        spacing: 6
        AppIcon { name: "storefront"; size: 16; color: Theme.primary }
        AppText {
            Layout.fillWidth: true
            text: OrderTexts.pickupPrefix + root.parcel.pickup
            textStyle: "bodySmall"
            lineHeight: 1.6
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        IconButton {
            visible: (root.parcel.pickupPhone || "") !== ""
            icon: "call"
            iconSize: 18
            tooltip: OrderTexts.call
            onClicked: LinkOpener.openOutside("tel:" + root.parcel.pickupPhone)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        visible: root.parcel.codDue > 0
        radius: 10
        color: colors.amberFill
        implicitHeight: codRow.implicitHeight + 16
        RowLayout {
            id: codRow
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            AppIcon { name: "payments"; size: 18; color: colors.amber }
            AppText {
                Layout.fillWidth: true
                text: OrderTexts.codPrefix + Fmt.toman(root.parcel.codDue)
                weight: Font.Bold
                textStyle: "bodySmall"
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
    AppText {
        visible: (root.parcel.trackingStatus || "") !== ""
        text: root.parcel.trackingStatus || ""
        textStyle: "bodySmall"
    }
    AppText {
        visible: (root.parcel.shippedAt || "") !== ""
        text: OrderTexts.shippedPrefix + root.parcel.shippedAt
        textStyle: "bodySmall"
    }
    AppText {
        visible: (root.parcel.deliveredAt || "") !== ""
        text: OrderTexts.deliveredPrefix + root.parcel.deliveredAt
        textStyle: "bodySmall"
    }
    Rectangle {
        objectName: "trackingBox"
        Layout.fillWidth: true
        visible: (root.parcel.trackingCode || "") !== ""
        radius: 12
        color: Theme.surfaceContainerLow
        implicitHeight: trackingRow.implicitHeight + 12
        RowLayout {
            id: trackingRow
            anchors.fill: parent
            anchors.margins: 6
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 6
            AppText { text: OrderTexts.trackingPrefix; textStyle: "bodySmall" }
            AppText {
                Layout.fillWidth: true
                text: Fmt.ltr(Fmt.digits(root.parcel.trackingCode))
                weight: Font.Bold
                horizontalAlignment: Text.AlignRight
            }
            IconButton {
                icon: "content_copy"
                iconSize: 18
                tooltip: OrderTexts.copy
                onClicked: {
                    SupportForms.copyText(root.parcel.trackingCode)
                    Toast.success(root, OrderTexts.trackingCopied)
                }
            }
            TextButton {
                objectName: "trackParcel"
                visible: (root.parcel.trackingUrl || "") !== ""
                compact: true
                label: OrderTexts.track
                onClicked: root.track()
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: (root.parcel.lines || []).length > 0
        spacing: 0
        Repeater {
            model: root.parcel.lines || []
            delegate: OrderItemRow {
                required property var modelData
                Layout.fillWidth: true
                item: modelData
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 4
        visible: root.offersCancel || root.offersReturn || root.offersDispute || root.offersInvoice
        TextButton {
            objectName: "parcelCancel"
            visible: root.offersCancel
            icon: "cancel"
            label: OrderTexts.cancelParcel
            color: colors.red
            onClicked: root.cancelAction()
        }
        TextButton {
            objectName: "parcelReturn"
            visible: root.offersReturn
            icon: "assignment_return"
            label: OrderTexts.parcelReturn
            onClicked: root.returnAction()
        }
        TextButton {
            objectName: "parcelDispute"
            visible: root.offersDispute
            icon: "gavel"
            label: OrderTexts.parcelDispute
            onClicked: root.disputeAction()
        }
        TextButton {
            objectName: "parcelInvoice"
            visible: root.offersInvoice
            icon: "receipt_long"
            label: OrderTexts.invoice
            onClicked: root.invoiceAction()
        }
    }
}
