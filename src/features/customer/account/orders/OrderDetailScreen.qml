import QtQuick
import QtQuick.Layouts
import Kelvaro

// One order in full and everything that can still be done with it, as the server's
// action flags allow: paying (or the card-to-card details), parcels with their own
// actions, lines, files, address, gift or note, the money, and the actions card.
AppScaffold {
    id: root
    objectName: "orderDetailScreen"
    property string orderNumber
    title: OrderTexts.orderPrefix + Fmt.digits(orderNumber)

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property var order: page.order
    // Whether the order's own action flags allow an action.
    function can(name) { return page.hasOrder && page.order.actions !== undefined && page.order.actions[name] === true }
    OrderColors { id: colors }

    OrderPage { id: page; number: root.orderNumber }
    OrderPayer { id: payer; context: root }

    // Paying does not reload the order: the payment result page takes over.
    function pay() { return payer.start(orderNumber) }

    function cancelOrder() {
        const note = order.refundNote
        Sheets.showConfirmSheet(root, OrderTexts.cancelOrderQuestion, {
            message: OrderTexts.cancelOrderWarning + (note !== "" ? " " + note : ""),
            confirmLabel: OrderTexts.proceed, destructive: true, icon: "cancel" }).then(confirmed => {
            if (!confirmed || !root.life.alive)
                return
            const done = page.orderCancelledText()
            askReason(OrderTexts.cancelOrder, page.order.refundNote).then(reason => {
                if (reason === undefined || reason === null || !root.life.alive)
                    return
                page.cancel(reason).then(() => {
                    if (root.life.alive)
                        Toast.success(root, done)
                }, error => {
                    if (root.life.alive)
                        Toast.error(root, error)
                })
            })
        })
    }

    function cancelParcel(parcel) {
        const done = page.parcelCancelledText()
        askReason(OrderTexts.cancelParcel, page.parcelCancelNote()).then(reason => {
            if (reason === undefined || reason === null || !root.life.alive)
                return
            page.cancelParcel(parcel.number, reason).then(() => {
                if (root.life.alive)
                    Toast.success(root, done)
            }, error => {
                if (root.life.alive)
                    Toast.error(root, error)
            })
        })
    }

    function askReason(title, note) {
        return Sheets.showAppSheet(root, reasonContent, { title: title, properties: {
            note: note || "", reasons: SupportForms.cancelReasons() } })
    }

    function dispute(parcelNumber) {
        const all = order.disputeParcels || []
        if (all.length === 0)
            return
        const allowed = all.filter(p => p.canDispute)
        const candidates = allowed.length > 0 ? allowed : all
        let start = candidates[0].number
        for (const p of candidates)
            if (p.number === parcelNumber)
                start = p.number
        Sheets.showAppSheet(root, disputeContent, { title: OrderTexts.disputeTitle, properties: {
            orderNumber: orderNumber, parcels: candidates, parcelNumber: start } }).then(number => {
            if (!root.life.alive || number === undefined || number === null || number === "")
                return
            page.reload()
            Router.push(Routes.disputePath(number))
        })
    }

    function reviewSellers() {
        const pending = order.pendingReviews || []
        if (pending.length === 0)
            return
        Sheets.showAppSheet(root, reviewContent, { title: OrderTexts.rateSeller, properties: {
            orderNumber: orderNumber, pending: pending } }).then(sent => {
            if (root.life.alive && sent === true)
                page.reload()
        })
    }

    function openFile(file) {
        page.fileLink(file.id).then(url => {
            if (!root.life.alive)
                return
            if (!/^https?:\/\/[^\s]+$/i.test(url || "")) {
                Toast.error(root, { code: "unknown" })
                return
            }
            if (!LinkOpener.openOutside(url))
                Toast.error(root, OrderTexts.fileOpenFailed)
        }, error => {
            if (root.life.alive)
                Toast.error(root, error)
        })
    }

    Component { id: reasonContent; ReasonPickerContent {} }
    Component { id: disputeContent; DisputeFormContent {} }
    Component { id: reviewContent; SellerReviewContent {} }

    Item {
        SkeletonList {
            objectName: "orderSkeleton"
            anchors.fill: parent
            visible: page.loading
            rowCount: 5
            padding: 20
        }
        ErrorView {
            objectName: "orderError"
            anchors.fill: parent
            visible: page.failed
            error: page.error
            retryCallback: () => page.reload()
        }
        AppFlickable {
            id: flick
            objectName: "orderContent"
            anchors.fill: parent
            visible: page.hasOrder
            contentHeight: content.implicitHeight + 36
            boundsBehavior: Flickable.DragOverBounds

            ColumnLayout {
                id: content
                x: (flick.width - width) / 2
                y: 12
                width: Math.min(flick.width - 40, 880)
                spacing: 0

                OrderStatusCard { order: page.order }

                // A card-to-card order awaiting its transfer shows the transfer details
                // (with paying online instead); any other order that may be paid the banner.
                Loader {
                    id: transferSlot
                    objectName: "bankTransferSlot"
                    Layout.fillWidth: true
                    Layout.bottomMargin: active ? 14 : 0
                    active: root.can("pay") && page.order.awaitsBankTransfer === true && page.order.transferCard !== undefined
                    visible: active
                    sourceComponent: BankTransferCard {
                        objectName: "orderTransferCard"
                        info: page.order.transferCard
                        order: root.orderNumber
                        deadline: page.order.deadline
                        payOnlineOffered: true
                        onPayOnline: root.pay()
                    }
                }

                PayBanner {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 14
                    visible: root.can("pay") && !transferSlot.active
                    order: page.order
                    payAction: () => root.pay()
                }

                Repeater {
                    model: page.hasOrder ? page.order.parcels : []
                    delegate: ParcelCard {
                        required property var modelData
                        parcel: modelData
                        cancelAction: modelData.canCancel ? () => root.cancelParcel(modelData) : null
                        disputeAction: modelData.canDispute ? () => root.dispute(modelData.number) : null
                        returnAction: modelData.canReturn ? () => Router.push(Routes.returnRequestPath(root.orderNumber)) : null
                        invoiceAction: root.can("invoice") ? () => page.openInvoice(modelData.number) : null
                    }
                }

                SectionCard {
                    objectName: "orderItemsSection"
                    visible: page.hasOrder && page.order.looseSection
                    icon: "shopping_bag"
                    title: OrderTexts.itemsSection
                    Repeater {
                        model: page.hasOrder ? page.order.looseLines : []
                        delegate: OrderItemRow {
                            required property var modelData
                            Layout.fillWidth: true
                            item: modelData
                        }
                    }
                }

                SectionCard {
                    objectName: "orderFilesSection"
                    visible: page.hasOrder && page.order.files.length > 0
                    icon: "download"
                    title: OrderTexts.filesSection
                    Repeater {
                        model: page.hasOrder ? page.order.files : []
                        delegate: Item {
                            id: fileRow
                            objectName: "orderFile"
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: fileContent.implicitHeight + 12
                            RowLayout {
                                id: fileContent
                                anchors.fill: parent
                                anchors.margins: 6
                                spacing: 10
                                AppIcon { name: "insert_drive_file"; color: Theme.primary; size: 22 }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    AppText { text: fileRow.modelData.name }
                                    AppText {
                                        visible: fileRow.modelData.downloadsLeft >= 0
                                        text: Fmt.number(fileRow.modelData.downloadsLeft) + OrderTexts.downloadsLeft
                                        textStyle: "bodySmall"
                                    }
                                }
                                AppIcon { name: "open_in_new"; color: Theme.onSurfaceVariant; size: 20 }
                            }
                            TapLayer {
                                anchors.fill: parent
                                radius: 12
                                accessibleName: fileRow.modelData.name
                                onActivated: root.openFile(fileRow.modelData)
                            }
                        }
                    }
                }

                SectionCard {
                    objectName: "orderAddressSection"
                    visible: page.hasOrder && page.order.address.text !== undefined
                    icon: "location_on"
                    title: OrderTexts.addressSection
                    AppText {
                        Layout.fillWidth: true
                        text: page.hasOrder ? page.order.address.text || "" : ""
                        lineHeight: 1.7
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        text: page.hasOrder ? page.order.address.receiver || "" : ""
                        textStyle: "bodySmall"
                    }
                    AppText {
                        visible: page.hasOrder && (page.order.address.postalCode || "") !== ""
                        text: OrderTexts.postalCodePrefix + (page.hasOrder ? page.order.address.postalCode || "" : "")
                        textStyle: "bodySmall"
                    }
                }

                SectionCard {
                    objectName: "orderGiftSection"
                    visible: page.hasOrder && (page.order.isGift || page.order.note !== "")
                    icon: "card_giftcard"
                    title: page.hasOrder && page.order.isGift ? OrderTexts.gift : OrderTexts.note
                    AppText {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        text: !page.hasOrder ? ""
                            : page.order.isGift ? (page.order.giftMessage !== "" ? page.order.giftMessage : OrderTexts.giftDefault)
                            : page.order.note
                    }
                }

                OrderPaymentSummary { order: page.order }

                ColumnLayout {
                    id: actionsCard
                    objectName: "orderActions"
                    Layout.fillWidth: true
                    spacing: 10
                    readonly property bool rate: root.can("review_sellers") && page.hasOrder && (page.order.pendingReviews || []).length > 0
                    readonly property bool invoice: root.can("invoice")
                    readonly property bool returns: root.can("return")
                    readonly property bool disputes: root.can("dispute") || (page.hasOrder && page.order.anyParcelDispute === true)
                    readonly property bool cancel: root.can("cancel")
                    visible: page.hasOrder && (rate || invoice || returns || disputes || cancel
                                               || (page.order.returnsCount || 0) > 0 || (page.order.disputesCount || 0) > 0)
                    SecondaryButton {
                        objectName: "actionRateSeller"
                        visible: actionsCard.rate
                        icon: "star"
                        label: OrderTexts.rateSeller
                        onClicked: root.reviewSellers()
                    }
                    SecondaryButton {
                        objectName: "actionInvoice"
                        visible: actionsCard.invoice
                        icon: "receipt_long"
                        label: OrderTexts.invoice
                        onClicked: page.openInvoice("")
                    }
                    SecondaryButton {
                        objectName: "actionReturn"
                        visible: actionsCard.returns
                        icon: "assignment_return"
                        label: OrderTexts.requestReturn
                        onClicked: Router.push(Routes.returnRequestPath(root.orderNumber))
                    }
                    SecondaryButton {
                        objectName: "actionDispute"
                        visible: actionsCard.disputes
                        icon: "gavel"
                        label: OrderTexts.requestDispute
                        onClicked: root.dispute("")
                    }
                    SecondaryButton {
                        objectName: "actionReturns"
                        visible: page.hasOrder && (page.order.returnsCount || 0) > 0
                        icon: "history"
                        label: OrderTexts.orderReturns(page.order.returnsCount || 0)
                        onClicked: Router.push("/c/account/returns")
                    }
                    SecondaryButton {
                        objectName: "actionDisputes"
                        visible: page.hasOrder && (page.order.disputesCount || 0) > 0
                        icon: "gavel"
                        label: OrderTexts.orderDisputes(page.order.disputesCount || 0)
                        onClicked: Router.push("/c/account/disputes")
                    }
                    SecondaryButton {
                        objectName: "actionCancel"
                        visible: actionsCard.cancel
                        icon: "cancel"
                        label: OrderTexts.cancelOrder
                        tint: colors.red
                        onClicked: root.cancelOrder()
                    }
                }
            }
        }
        PullToRefresh {
            id: pull
            anchors.fill: parent
            flickable: flick
            visible: page.hasOrder
            enabled: visible
            onRefresh: {
                refreshing = true
                page.refresh().then(() => { pull.refreshing = false }, () => { pull.refreshing = false })
            }
        }
    }
}
