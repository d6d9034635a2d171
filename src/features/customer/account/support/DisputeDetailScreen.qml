import QtQuick
import QtQuick.Layouts
import Kelvaro

// One dispute: its header band, the conversation with the arbiter and the seller,
// and the reply box while the case takes replies (else the closed note). The app bar
// closes the case after a confirmation.
AppScaffold {
    id: root
    objectName: "disputeDetailScreen"
    property string disputeNumber
    title: SupportTexts.disputeTitlePrefix + Fmt.digits(disputeNumber)

    property bool sending: false
    property bool busy: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property var dispute: thread.record
    readonly property bool loaded: dispute && dispute.number !== undefined

    SupportThread { id: thread; kind: "dispute"; number: root.disputeNumber }

    function reply(text, paths) {
        if (text === "" && paths.length === 0)
            return Promise.resolve()
        sending = true
        return thread.reply(text, paths).then(() => {
            if (!root.life.alive)
                return
            root.sending = false
            Qt.callLater(() => conversation.scrollToEnd())
        }, error => {
            if (root.life.alive) {
                root.sending = false
                Toast.error(root, error)
            }
            throw error
        })
    }

    function closeCase() {
        Sheets.showConfirmSheet(root, SupportTexts.closeCaseQuestion,
                                { message: SupportTexts.closeCaseMessage, confirmLabel: SupportTexts.close,
                                  destructive: true, icon: "gavel" }).then(confirmed => {
            if (!confirmed || !root.life.alive)
                return
            root.busy = true
            thread.close().then(() => {
                if (!root.life.alive)
                    return
                root.busy = false
                Toast.success(root, SupportTexts.caseClosed)
            }, error => {
                if (!root.life.alive)
                    return
                root.busy = false
                Toast.error(root, error)
            })
        })
    }

    actions: [
        TextButton {
            objectName: "disputeClose"
            visible: root.loaded && root.dispute.mayClose
            enabled: !root.busy
            label: SupportTexts.closeCase
            color: Theme.error
            onClicked: root.closeCase()
        }
    ]

    Item {
        Spinner {
            objectName: "disputeLoading"
            anchors.centerIn: parent
            width: 32; height: 32
            visible: thread.loading
        }
        ErrorView {
            objectName: "disputeError"
            anchors.fill: parent
            visible: thread.failed
            error: thread.error
            retryCallback: () => thread.refresh()
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            visible: root.loaded
            SupportHeaderBand {
                Layout.fillWidth: true
                title: root.loaded ? (root.dispute.subject !== "" ? root.dispute.subject : SupportTexts.disputeFallbackTitle) : ""
                statusLabel: root.loaded ? root.dispute.statusLabel : ""
                statusColor: root.loaded ? root.dispute.statusColor : ""
                chips: {
                    if (!root.loaded)
                        return []
                    const d = root.dispute
                    const out = []
                    if (d.sellerName !== "")
                        out.push({ label: d.sellerName, tone: BadgeTone.Info })
                    if (d.parcelNumber !== "")
                        out.push({ label: SupportTexts.parcelPrefix + Fmt.digits(d.parcelNumber), tone: BadgeTone.Neutral })
                    if (d.orderNumber !== "")
                        out.push({ label: SupportTexts.orderPrefix + Fmt.digits(d.orderNumber), tone: BadgeTone.Brand,
                                   icon: "receipt_long", path: Routes.orderPath(d.orderNumber) })
                    return out
                }
            }
            MessageThread {
                id: conversation
                objectName: "disputeThread"
                Layout.fillWidth: true
                Layout.fillHeight: true
                messages: thread.messages
                otherPartyName: SupportTexts.arbiterOrSeller
            }
            // The reply box exists only while replies are open: closing them removes it
            // and its draft with it.
            Loader {
                Layout.fillWidth: true
                active: root.loaded && root.dispute.mayReply
                visible: active
                sourceComponent: ReplyBox {
                    objectName: "disputeReplyBox"
                    hint: SupportTexts.writeMessage
                    maxAttachments: 4
                    busy: root.sending
                    sendAction: (text, paths) => root.reply(text, paths)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.loaded && !root.dispute.mayReply
                color: Theme.surfaceContainerLow
                implicitHeight: closedNote.implicitHeight + 28
                AppText {
                    id: closedNote
                    objectName: "disputeClosedNote"
                    anchors.centerIn: parent
                    width: parent.width - 40
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textStyle: "bodySmall"
                    text: SupportTexts.caseClosedNote
                }
            }
        }
    }
}
