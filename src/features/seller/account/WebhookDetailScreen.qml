import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// One webhook ("/s/webhooks/:id"): its card, "ویرایش", "ارسال آزمایشی" and "کلید جدید"
// as the server allows, a thin bar while a step runs, and its delivery log page by
// page; the title bar's "حذف" when allowed. A delivery opens in a sheet. The webhook is
// found in the shop's list (there is no endpoint for one): an unknown id ends in
// "وب‌هوک پیدا نشد".
//
// Keys: Tab walks the buttons, the deliveries and their redeliver buttons; Enter or
// Space runs them; Esc leaves the page (or closes an open sheet); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "webhookDetailScreen"
    title: WebhookTexts.detailTitle
    property var webhookId: 0

    WebhookDetailState {
        id: detail
        objectName: "webhookDetailState"
        view: root
        webhookId: root.webhookId
    }
    readonly property var hook: detail.hook
    readonly property bool found: hook.state === "found"

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: detail.refresh()
    }

    Component {
        id: deliverySheet
        DeliverySheetContent {}
    }
    function openDelivery(row) {
        Sheets.showAppSheet(root, deliverySheet, {
            title: row.title,
            objectName: "deliverySheet",
            properties: { delivery: row.sheet }
        })
    }

    actions: [
        SellerAppBarButton {
            objectName: "webhookDelete"
            visible: root.found && root.hook.canDelete === true
            enabled: !detail.busy
            icon: "delete"
            tooltip: WebhookTexts.remove
            onClicked: detail.remove()
        }
    ]

    ShimmerBox {
        objectName: "webhookLoading"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 16
        width: Math.min(parent.width - 32, 900)
        height: 120
        radius: 20
        visible: root.hook.state === "loading"
    }
    FinErrorOrLocked {
        objectName: "webhookError"
        anchors.fill: parent
        anchors.margins: 16
        visible: root.hook.state === "error"
        error: root.hook.error || ({})
        retryCallback: () => detail.refresh()
    }
    EmptyState {
        objectName: "webhookMissing"
        anchors.fill: parent
        visible: root.hook.state === "missing"
        icon: "webhook"
        title: WebhookTexts.notFound
    }

    // Made once the webhook is known, so that its header is laid out with the card
    // and buttons it shows and the list starts at its top.
    Loader {
        anchors.fill: parent
        active: root.found
        sourceComponent: Component {
            PagedListView {
                id: listView
                objectName: "deliveriesList"
                list: detail.model
                emptyIcon: "outbox"
                emptyTitle: WebhookTexts.deliveriesEmpty
                readonly property real columnWidth: Math.min(width - 32, 900)
                leftPadding: Math.max(16, (width - columnWidth) / 2)
                rightPadding: leftPadding
                topPadding: 12
                bottomPadding: 32
                separatorHeight: 10
                header: Component {
                    ColumnLayout {
                        spacing: 12
                        WebhookSummaryCard {
                            Layout.fillWidth: true
                            hook: root.hook.card || ({})
                        }
                        RowLayout {
                            objectName: "webhookButtons"
                            Layout.fillWidth: true
                            spacing: 8
                            visible: root.hook.canEdit === true || root.hook.canTest === true || root.hook.canRotate === true
                            SecondaryButton {
                                objectName: "webhookEdit"
                                visible: root.hook.canEdit === true
                                enabled: !detail.busy
                                Layout.fillWidth: false
                                buttonHeight: 40
                                icon: "edit"
                                label: WebhookTexts.edit
                                onClicked: detail.edit()
                            }
                            SecondaryButton {
                                objectName: "webhookTest"
                                visible: root.hook.canTest === true
                                enabled: !detail.busy
                                Layout.fillWidth: false
                                buttonHeight: 40
                                icon: "send"
                                label: WebhookTexts.test
                                onClicked: detail.test()
                            }
                            SecondaryButton {
                                objectName: "webhookRotate"
                                visible: root.hook.canRotate === true
                                enabled: !detail.busy
                                Layout.fillWidth: false
                                buttonHeight: 40
                                icon: "autorenew"
                                label: WebhookTexts.rotate
                                onClicked: detail.rotate()
                            }
                            Item { Layout.fillWidth: true }
                        }
                        // Always there, so that the list below does not move when it shows.
                        ProgressBar {
                            objectName: "webhookBusy"
                            Layout.fillWidth: true
                            opacity: detail.busy ? 1 : 0
                            indeterminate: detail.busy
                        }
                        FinCardTitle {
                            Layout.fillWidth: true
                            icon: "outbox"
                            title: WebhookTexts.deliveries
                        }
                    }
                }
                delegate: DeliveryTile {
                    id: tile
                    canRedeliver: tile.row.canRedeliver === true && !detail.busy
                    onTapped: root.openDelivery(tile.row)
                    onRedeliverAsked: detail.redeliver(tile.row.id)
                }
            }
        }
    }
}
