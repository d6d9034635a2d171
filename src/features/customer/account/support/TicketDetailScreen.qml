import QtQuick
import QtQuick.Layouts
import Kelvaro

// One support ticket: its header band, the conversation, and the reply box while the
// ticket takes replies (else the closed note). The app bar closes or reopens it.
AppScaffold {
    id: root
    objectName: "ticketDetailScreen"
    property string ticketNumber
    title: SupportTexts.ticketTitlePrefix + Fmt.digits(ticketNumber)

    property bool sending: false
    property bool busy: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property var ticket: thread.record
    readonly property bool loaded: ticket && ticket.number !== undefined

    SupportThread { id: thread; kind: "ticket"; number: root.ticketNumber }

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

    function toggle() {
        const closing = ticket.mayClose
        const question = closing
            ? Sheets.showConfirmSheet(root, SupportTexts.closeTicketQuestion,
                                      { message: SupportTexts.closeTicketMessage, confirmLabel: SupportTexts.close,
                                        destructive: true, icon: "lock" })
            : Sheets.showConfirmSheet(root, SupportTexts.reopenQuestion, { confirmLabel: SupportTexts.reopen })
        question.then(confirmed => {
            if (!confirmed || !root.life.alive)
                return
            root.busy = true
            const call = closing ? thread.close() : thread.reopen()
            call.then(() => {
                if (!root.life.alive)
                    return
                root.busy = false
                Toast.success(root, closing ? SupportTexts.ticketClosed : SupportTexts.ticketReopened)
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
            objectName: "ticketToggle"
            visible: root.loaded && (root.ticket.mayClose || root.ticket.mayReopen)
            enabled: !root.busy
            label: root.loaded && root.ticket.mayClose ? SupportTexts.closeTicket : SupportTexts.reopenTicket
            // The error colour deepened just enough to read on the bar.
            color: root.loaded && root.ticket.mayClose ? AppColors.readable(Theme.error, Theme.pageBackground) : Theme.primary
            onClicked: root.toggle()
        }
    ]

    Item {
        Spinner {
            objectName: "ticketLoading"
            anchors.centerIn: parent
            width: 32; height: 32
            visible: thread.loading
        }
        ErrorView {
            objectName: "ticketError"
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
                title: root.loaded ? root.ticket.subject : ""
                statusLabel: root.loaded ? root.ticket.statusLabel : ""
                statusColor: root.loaded ? root.ticket.statusColor : ""
                chips: {
                    if (!root.loaded)
                        return []
                    const t = root.ticket
                    const out = []
                    if (t.departmentLabel !== "")
                        out.push({ label: t.departmentLabel, tone: BadgeTone.Neutral })
                    out.push({ label: SupportTexts.priorityPrefix + SupportTexts.priorityName(t.priority), tone: BadgeTone.Neutral })
                    if (t.counterpartName !== "")
                        out.push({ label: t.counterpartName, tone: BadgeTone.Info })
                    if (t.orderNumber !== "")
                        out.push({ label: SupportTexts.orderPrefix + Fmt.digits(t.orderNumber), tone: BadgeTone.Brand,
                                   icon: "receipt_long", path: Routes.orderPath(t.orderNumber) })
                    return out
                }
            }
            MessageThread {
                id: conversation
                objectName: "ticketThread"
                Layout.fillWidth: true
                Layout.fillHeight: true
                messages: thread.messages
                otherPartyName: root.loaded && root.ticket.counterpartName !== "" ? SupportTexts.sellerAnswer : SupportTexts.support
            }
            // The reply box exists only while replies are open: closing them removes it
            // and its draft with it.
            Loader {
                Layout.fillWidth: true
                active: root.loaded && root.ticket.mayReply
                visible: active
                sourceComponent: ReplyBox {
                    objectName: "ticketReplyBox"
                    hint: SupportTexts.writeMessage
                    maxAttachments: 4
                    busy: root.sending
                    sendAction: (text, paths) => root.reply(text, paths)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.loaded && !root.ticket.mayReply
                color: Theme.surfaceContainerLow
                implicitHeight: closedNote.implicitHeight + 28
                AppText {
                    id: closedNote
                    objectName: "ticketClosedNote"
                    anchors.centerIn: parent
                    width: parent.width - 40
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textStyle: "bodySmall"
                    text: SupportTexts.ticketClosedNote + (root.loaded && root.ticket.mayReopen ? SupportTexts.reopenHint : "")
                }
            }
        }
    }
}
