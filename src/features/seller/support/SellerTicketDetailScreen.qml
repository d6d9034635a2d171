import QtQuick
import QtQuick.Layouts
import Kelvaro

// One customer's ticket ("/s/tickets/:number"): the subject band, the conversation
// (the shop's messages at the end side under "شما") and the reply box while the
// ticket takes replies. The app bar closes or reopens it, as the ticket allows.
SellerPage {
    id: root
    objectName: "sellerTicketDetailScreen"
    property string ticketNumber
    title: SellerSupportTexts.ticketTitlePrefix + Fmt.digits(ticketNumber)
    subtitle: detail.loaded ? detail.record.customerName : ""

    property bool sending: false
    property bool toggling: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    SellerSupportDetail {
        id: detail
        kind: "ticket"
        key: root.ticketNumber
    }

    function reply(text, paths) {
        if (text === "" && paths.length === 0)
            return Promise.resolve()
        sending = true
        const life = root.life
        return detail.reply(text, paths).then(() => {
            if (!life.alive)
                return
            root.sending = false
            conversation.scrollToEnd()
        }, error => {
            if (life.alive) {
                root.sending = false
                Toast.error(root, error)
            }
            throw error
        })
    }

    function toggle() {
        const closing = detail.record.mayClose === true
        const life = root.life
        const question = closing
            ? Sheets.showConfirmSheet(root, SellerSupportTexts.closeTicketQuestion,
                                      { confirmLabel: SellerSupportTexts.closeTicket, destructive: true })
            : Sheets.showConfirmSheet(root, SellerSupportTexts.reopenTicketQuestion,
                                      { confirmLabel: SellerSupportTexts.reopenTicket })
        question.then(confirmed => {
            if (!confirmed || !life.alive)
                return
            root.toggling = true
            const call = closing ? detail.close() : detail.reopen()
            call.then(() => {
                if (!life.alive)
                    return
                root.toggling = false
                Toast.success(root, closing ? SellerSupportTexts.ticketClosed : SellerSupportTexts.ticketReopened)
            }, error => {
                if (!life.alive)
                    return
                root.toggling = false
                Toast.error(root, error)
            })
        })
    }

    actions: [
        TextButton {
            objectName: "sellerTicketToggle"
            visible: detail.loaded && (detail.record.mayClose === true || detail.record.mayReopen === true)
            enabled: !root.toggling
            label: detail.loaded && detail.record.mayClose === true ? SellerSupportTexts.closeTicket
                                                                  : SellerSupportTexts.reopenTicket
            color: "white"
            focusRingColor: "#FBBF24"
            onClicked: root.toggle()
        }
    ]

    Item {
        Spinner {
            objectName: "sellerTicketLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: detail.loading
        }
        ErrorView {
            objectName: "sellerTicketError"
            anchors.fill: parent
            visible: detail.failed
            error: detail.error
            retryCallback: () => detail.retry()
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            visible: detail.loaded
            SellerThreadHeader {
                Layout.fillWidth: true
                title: detail.loaded ? detail.record.subject : ""
                statusLabel: detail.loaded ? detail.record.statusLabel : ""
                statusColor: detail.loaded ? detail.record.statusColor : ""
            }
            MessageThread {
                id: conversation
                objectName: "sellerTicketThread"
                Layout.fillWidth: true
                Layout.fillHeight: true
                messages: detail.messages
                otherPartyName: detail.loaded && detail.record.customerName !== "" ? detail.record.customerName
                                                                                 : SellerSupportTexts.customer
            }
            // The reply box exists only while replies are open: closing them removes it
            // and its draft with it.
            Loader {
                Layout.fillWidth: true
                active: detail.loaded && detail.record.mayReply === true
                visible: active
                sourceComponent: ReplyBox {
                    objectName: "sellerTicketReplyBox"
                    hint: SellerSupportTexts.replyToCustomer
                    maxAttachments: 4
                    busy: root.sending
                    sendAction: (text, paths) => root.reply(text, paths)
                }
            }
        }
    }
}
