import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's webhooks ("/s/webhooks"): the note on the signature header and the
// automatic disabling, a card a webhook (opening its page), and "وب‌هوک جدید" while the
// shop is under its limit. A new webhook's signing secret shows once, in the show-once
// dialog.
//
// Keys: Tab walks the cards and "وب‌هوک جدید"; Enter or Space opens them; Esc leaves
// the page (or closes an open sheet); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "webhooksScreen"
    title: WebhookTexts.title

    WebhooksState {
        id: hooks
        objectName: "webhooksState"
        view: root
    }
    readonly property var page: hooks.page

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: hooks.reload()
    }

    floatingButton: newButton
    property Item newButton: PrimaryButton {
        objectName: "webhookNew"
        visible: root.page.state === "data" && root.page.canCreate === true
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: WebhookTexts.newWebhook
        enabled: !hooks.creating
        onClicked: hooks.create()
    }

    SkeletonList {
        objectName: "webhooksLoading"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.page.state === "loading"
        rowCount: 4
    }

    ScrollPage {
        objectName: "webhooksScroll"
        anchors.fill: parent
        visible: root.page.state !== "loading"
        topPadding: 12
        bottomPadding: 96
        maxContentWidth: 900
        refreshable: true
        onRefresh: hooks.reload()

        ColumnLayout {
            spacing: 12
            FinErrorOrLocked {
                objectName: "webhooksError"
                Layout.fillWidth: true
                Layout.topMargin: 60
                visible: root.page.state === "error"
                error: root.page.error || ({})
                retryCallback: () => hooks.reload()
            }
            NoteBox {
                objectName: "webhooksNote"
                Layout.fillWidth: true
                visible: root.page.state === "data"
                text: root.page.note || ""
            }
            AppText {
                objectName: "webhooksEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 40
                visible: root.page.state === "data" && (root.page.hooks || []).length === 0
                text: WebhookTexts.empty
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
            Repeater {
                model: root.page.state === "data" ? root.page.hooks : []
                delegate: WebhookSummaryCard {
                    required property var modelData
                    Layout.fillWidth: true
                    hook: modelData
                    tappable: true
                    onTapped: Router.push(SellerP4Paths.webhookDetailOf(modelData.id))
                }
            }
        }
    }
}
