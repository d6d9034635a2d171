import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// One parcel of the shop ("/s/orders/:number"): its status, cash to collect, items,
// customer and shipping cards, the actions the server leaves open in the bottom bar
// (reject, accept, ship, delivered) and the documents and archiving in the app bar's
// menu. One thing runs at a time: while it does, every action is disabled. After an
// action the page shows the order the server returns and the open tabs of the orders
// list reload.
SellerPage {
    id: root
    objectName: "vendorOrderDetailScreen"
    property string orderNumber: ""
    title: VendorOrderTexts.parcelPrefix + Fmt.ltr(Fmt.digits(orderNumber))
    subtitle: detail.loaded ? detail.record.subtitle : ""

    property bool busy: false
    property bool refreshing: false
    // The entries of the menu last opened (documents and archiving), as offered.
    property var menuOptions: []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property var order: detail.loaded ? detail.record : ({})
    readonly property var allowed: detail.loaded ? detail.record.actions : ({})

    VendorOrderDetail {
        id: detail
        objectName: "vendorOrderDetail"
        number: root.orderNumber
    }

    // Runs one action: busy while it runs, then the success toast or the failure.
    function run(start, successMessage) {
        const life = root.life
        if (!life.alive || root.busy)
            return
        const promise = start()
        if (!promise)
            return
        root.busy = true
        promise.then(() => {
            if (!life.alive)
                return
            root.busy = false
            if (successMessage !== "")
                Toast.success(root, successMessage)
        }, error => {
            if (!life.alive)
                return
            root.busy = false
            Toast.error(root, error)
        })
    }
    function confirmThen(title, message, confirmLabel, icon, start, successMessage) {
        const life = root.life
        Sheets.showConfirmSheet(root, title, { message: message, confirmLabel: confirmLabel, icon: icon }).then(confirmed => {
            if (confirmed === true && life.alive)
                root.run(start, successMessage)
        })
    }
    function accept() {
        confirmThen(VendorOrderTexts.acceptTitle, VendorOrderTexts.acceptMessage, VendorOrderTexts.acceptConfirm,
                    "check_circle", () => detail.accept(), VendorOrderTexts.accepted)
    }
    function deliver() {
        confirmThen(VendorOrderTexts.deliverTitle, VendorOrderTexts.deliverMessage, VendorOrderTexts.deliverConfirm,
                    "check_circle", () => detail.deliver(), VendorOrderTexts.delivered)
    }
    function archive() {
        confirmThen(VendorOrderTexts.archiveTitle, VendorOrderTexts.archiveMessage, VendorOrderTexts.archiveConfirm,
                    "archive", () => detail.archive(), VendorOrderTexts.archived)
    }
    function reject() {
        const life = root.life
        Sheets.showAppSheet(root, rejectContent, { title: VendorOrderTexts.rejectSheetTitle }).then(input => {
            if (!input || !life.alive)
                return
            root.run(() => detail.reject(input.reason, input.note), VendorOrderTexts.rejected)
        })
    }
    function ship() {
        const life = root.life
        // After a lost answer the sheet opens with what was sent: sent again as it is,
        // it repeats that shipment instead of making a second one.
        const sent = detail.pendingShipment()
        const properties = { carriers: root.order.carriers, currentCarrier: sent.carrier || root.order.carrier, sent: sent }
        Sheets.showAppSheet(root, shipContent, { title: VendorOrderTexts.shipSheetTitle, properties: properties }).then(input => {
            if (!input || !life.alive)
                return
            root.run(() => detail.ship(input.carrier, input.trackingCode, input.trackingUrl, input.note), VendorOrderTexts.shipped)
        })
    }
    function openMenu() {
        const a = root.allowed
        const options = []
        if (a.packingSlip)
            options.push({ value: "slip", label: VendorOrderTexts.packingSlip, icon: "inventory_2" })
        if (a.invoice)
            options.push({ value: "invoice", label: VendorOrderTexts.invoice, icon: "receipt_long" })
        if (a.archive)
            options.push({ value: "archive", label: VendorOrderTexts.archive, icon: "archive" })
        if (a.unarchive)
            options.push({ value: "unarchive", label: VendorOrderTexts.unarchive, icon: "unarchive" })
        root.menuOptions = options
        const life = root.life
        Sheets.showOptionsSheet(root, options, VendorOrderTexts.more).then(choice => {
            if (!life.alive || root.busy)
                return
            if (choice === "slip" || choice === "invoice")
                root.run(() => detail.showDocument(choice === "invoice"), "")
            else if (choice === "archive")
                root.archive()
            else if (choice === "unarchive")
                root.run(() => detail.unarchive(), VendorOrderTexts.unarchived)
        })
    }

    Component {
        id: shipContent
        ShipSheetContent {}
    }
    Component {
        id: rejectContent
        RejectSheetContent {}
    }

    actions: [
        IconButton {
            objectName: "vendorOrderMenu"
            visible: detail.loaded
            enabled: !root.busy
            icon: "more_vert"
            color: "white"
            tooltip: VendorOrderTexts.more
            onClicked: root.openMenu()
        }
    ]

    bottomBar: detail.loaded && root.allowed.bar === true ? actionBar : null
    property Item actionBar: Rectangle {
        objectName: "vendorOrderActionBar"
        implicitHeight: 74
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: 13
            spacing: 10
            SecondaryButton {
                objectName: "vendorOrderReject"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: root.allowed.reject === true
                enabled: !root.busy
                buttonHeight: 48
                tint: Theme.error
                icon: "cancel"
                label: VendorOrderTexts.reject
                onClicked: root.reject()
            }
            PrimaryButton {
                objectName: "vendorOrderAccept"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: root.allowed.accept === true
                enabled: !root.busy
                loading: root.busy
                buttonHeight: 48
                icon: "check"
                label: VendorOrderTexts.accept
                onClicked: root.accept()
            }
            PrimaryButton {
                objectName: "vendorOrderShip"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: root.allowed.ship === true
                enabled: !root.busy
                buttonHeight: 48
                gradient: false
                color: "#7C3AED"
                icon: "local_shipping"
                label: VendorOrderTexts.ship
                onClicked: root.ship()
            }
            PrimaryButton {
                objectName: "vendorOrderDeliver"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                visible: root.allowed.deliver === true
                enabled: !root.busy
                buttonHeight: 48
                gradient: false
                color: "#047857"
                icon: "check_circle"
                label: VendorOrderTexts.deliver
                onClicked: root.deliver()
            }
        }
    }

    Item {
        Spinner {
            objectName: "vendorOrderLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: detail.loading
        }
        ErrorView {
            objectName: "vendorOrderError"
            anchors.fill: parent
            visible: detail.failed
            error: detail.error
            retryCallback: () => detail.retry()
        }
        AppFlickable {
            id: scroller
            objectName: "vendorOrderScroll"
            anchors.fill: parent
            visible: detail.loaded
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content
                x: Math.max(16, (scroller.width - width) / 2)
                y: 16
                width: Math.min(scroller.width - 32, 820)
                spacing: 16

                VendorOrderStatusCard {
                    Layout.fillWidth: true
                    order: root.order
                }
                VendorOrderCodCard {
                    Layout.fillWidth: true
                    visible: root.order.cod === true
                    order: root.order
                }
                VendorOrderItemsCard {
                    Layout.fillWidth: true
                    order: root.order
                }
                VendorOrderCustomerCard {
                    Layout.fillWidth: true
                    order: root.order
                    detail: detail
                }
                VendorOrderShippingCard {
                    Layout.fillWidth: true
                    order: root.order
                    detail: detail
                }
                // Room under the last card, so that the action bar never covers it.
                Item {
                    Layout.preferredHeight: 90
                }
            }
        }
        PullToRefresh {
            anchors.fill: parent
            visible: detail.loaded
            flickable: scroller
            refreshing: root.refreshing
            onRefresh: {
                const life = root.life
                root.refreshing = true
                const done = () => {
                    if (life.alive)
                        root.refreshing = false
                }
                const promise = detail.refresh()
                if (promise)
                    promise.then(done, done)
                else
                    done()
            }
        }
    }
}
