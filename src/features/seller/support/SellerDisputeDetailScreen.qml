import QtQuick
import QtQuick.Layouts
import Kelvaro

// One dispute about a parcel of the shop ("/s/disputes/:number"): the case's band
// with the parcel's link, the conversation with the customer and the arbiter, and the
// reply box (text and pictures) while the server allows replies.
SellerPage {
    id: root
    objectName: "sellerDisputeDetailScreen"
    property string disputeNumber
    title: SellerSupportTexts.disputeTitlePrefix + Fmt.digits(disputeNumber)
    subtitle: detail.loaded ? detail.record.customerName : ""

    property bool sending: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    SellerSupportDetail {
        id: detail
        kind: "dispute"
        key: root.disputeNumber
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

    Item {
        Spinner {
            objectName: "sellerDisputeLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: detail.loading
        }
        ErrorView {
            objectName: "sellerDisputeError"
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
                description: detail.loaded ? detail.record.description : ""
                parcelNumber: detail.loaded ? detail.record.vendorOrderNumber : ""
            }
            MessageThread {
                id: conversation
                objectName: "sellerDisputeThread"
                Layout.fillWidth: true
                Layout.fillHeight: true
                messages: detail.messages
                otherPartyName: SellerSupportTexts.customerOrArbiter
            }
            // The reply box exists only while replies are open: closing them removes it
            // and its draft with it.
            Loader {
                Layout.fillWidth: true
                active: detail.loaded && detail.record.mayReply === true
                visible: active
                sourceComponent: ReplyBox {
                    objectName: "sellerDisputeReplyBox"
                    hint: SellerSupportTexts.disputeReplyHint
                    maxAttachments: 4
                    busy: root.sending
                    sendAction: (text, paths) => root.reply(text, paths)
                }
            }
        }
    }
}
