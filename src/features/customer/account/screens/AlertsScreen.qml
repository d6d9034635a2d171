import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's price-drop and back-in-stock alerts; each opens its product and can
// be deleted after confirmation (it stays until the server has deleted it).
AppScaffold {
    id: root
    objectName: "alertsScreen"
    title: AccountScreenTexts.alertsTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function remove(alert) {
        const life = root.life
        Sheets.showConfirmSheet(root, AccountScreenTexts.removeAlertQuestion, {
            message: alert.productName,
            confirmLabel: AccountScreenTexts.remove,
            destructive: true,
            icon: "notifications_off"
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            alerts.remove(alert.id).then(() => { if (life.alive) Toast.success(root, AccountScreenTexts.alertRemoved) },
                                         error => { if (life.alive) Toast.error(root, error) })
        })
    }

    AccountRecords {
        id: alerts
        kind: "alerts"
    }

    RecordsPage {
        anchors.fill: parent
        records: alerts
        skeletonRows: 5
        skeletonSize: 56
        emptyTitle: AccountScreenTexts.noAlerts
        emptyMessage: AccountScreenTexts.noAlertsMessage
        emptyIcon: "notifications_active"
        emptyActionLabel: AccountScreenTexts.browseProducts
        emptyAction: () => Router.go("/c/home")
        delegate: AlertCard {}
    }

    component AlertCard: SoftCard {
        id: card
        objectName: "alertCard"
        property var modelData
        readonly property bool opens: modelData !== undefined && modelData.productSlug !== ""
        shadow: true
        interactive: opens
        onClicked: Router.push(Routes.productPath(card.modelData.productSlug))
        RowLayout {
            spacing: 12
            AppImage {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                url: card.modelData.image
                fit: NetworkImage.Contain
                radius: 12
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "alertName"
                    Layout.fillWidth: true
                    text: card.modelData.productName
                    textStyle: "titleSmall"
                    weight: 600
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.modelData.variantLabel
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "alertTarget"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.modelData.targetPrice
                    textStyle: "bodySmall"
                    horizontalAlignment: Text.AlignLeft
                }
                RowLayout {
                    spacing: 8
                    BadgeChip {
                        objectName: "alertType"
                        label: card.modelData.typeLabel
                        tone: card.modelData.priceDrop ? BadgeTone.Warning : BadgeTone.Info
                        small: true
                    }
                    AppText {
                        visible: text !== ""
                        text: card.modelData.createdAt
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                }
            }
            IconButton {
                objectName: "alertDelete"
                icon: "delete_outline"
                tooltip: AccountScreenTexts.remove
                color: "#E11D48"
                onClicked: root.remove(card.modelData)
            }
        }
    }
}
