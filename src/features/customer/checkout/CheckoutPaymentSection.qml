import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Payment: the wallet balance and the gateways on offer (instalments, cash on
// delivery, card to card).
SectionCard {
    id: root
    objectName: "checkoutPayment"
    property var view
    property var page
    readonly property var gateways: view && view.gateways ? view.gateways : []
    readonly property int parcels: view && view.physicalParcels ? view.physicalParcels : 0
    readonly property bool walletShown: !!view && view.walletFeature === true && !!view.walletBalance
                                        && view.walletBalance.amount !== 0

    icon: "payments"
    title: CheckoutTexts.paymentTitle

    RowLayout {
        Layout.fillWidth: true
        visible: root.walletShown
        spacing: 10
        AppIcon { name: "wallet"; color: Theme.primary }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText { text: CheckoutTexts.useWallet; weight: 700 }
            AppText {
                objectName: "walletSubtitle"
                Layout.fillWidth: true
                text: root.walletShown ? CheckoutTexts.walletSubtitle(root.view.walletBalance, root.view.usableWallet) : ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        AppSwitch {
            objectName: "walletSwitch"
            checked: root.view ? root.view.useWallet === true : false
            onToggled: root.page.setUseWallet(checked)
        }
    }
    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant; visible: root.walletShown }

    Repeater {
        model: root.gateways
        delegate: GatewayTile {
            required property var modelData
            Layout.fillWidth: true
            gateway: modelData
            selected: root.view.gatewayId === modelData.id
            enabled: modelData.available && !(modelData.driver === "cod" && !root.view.codAllowed)
            onActivated: root.page.selectGateway(modelData.id)
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: !!root.view && !!root.view.gateway && root.view.gateway.driver === "cod" && root.parcels > 1
        spacing: 8
        AppIcon { name: "local_shipping"; size: 18; color: Theme.dark ? "#FBBF24" : "#B45309" }
        AppText {
            objectName: "codParcelsNote"
            Layout.fillWidth: true
            text: root.parcels > 1 ? CheckoutTexts.codParcels(root.parcels) : ""
            wrapMode: Text.Wrap
            textStyle: "bodySmall"
            color: Theme.dark ? "#FBBF24" : "#B45309"
        }
    }
    AppText {
        objectName: "noGateways"
        visible: root.gateways.length === 0
        text: CheckoutTexts.noGateways
        color: Theme.error
    }

    component GatewayTile: Rectangle {
        id: tile
        property var gateway
        property bool selected: false
        signal activated()
        objectName: "gatewayTile"
        implicitHeight: row.implicitHeight + 24
        radius: 14
        opacity: enabled ? 1 : 0.5
        color: selected ? AppColors.alpha(Theme.primary, 0.07) : Theme.surface
        border.width: selected ? 1.6 : 1
        border.color: selected ? Theme.primary : Theme.outline
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            AppIcon {
                name: tile.selected ? "radio_button_checked" : "radio_button_unchecked"
                color: tile.selected ? Theme.primary : Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: 6
                    AppText { text: tile.gateway.name; weight: 700; elide: Text.ElideRight; textFormat: Text.PlainText }
                    BadgeChip {
                        visible: tile.gateway.isInstallment
                        label: CheckoutTexts.installmentBadge
                        tone: BadgeTone.Success
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.gateway.description
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                AppText {
                    Layout.fillWidth: true
                    visible: tile.gateway.available && text !== ""
                    text: tile.gateway.offerTitle
                    weight: 700
                    color: Theme.dark ? "#34D399" : "#047857"
                    textFormat: Text.PlainText
                }
                AppText {
                    Layout.fillWidth: true
                    visible: tile.gateway.available && text !== ""
                    text: tile.gateway.offerDescription
                    textStyle: "bodySmall"
                    maximumLineCount: 3
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                AppText {
                    objectName: "gatewayReason"
                    Layout.fillWidth: true
                    visible: !tile.gateway.available
                    text: tile.gateway.reason
                    textStyle: "bodySmall"
                    color: Theme.error
                    maximumLineCount: 3
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            Item {
                implicitWidth: 36
                implicitHeight: 36
                AppImage {
                    anchors.fill: parent
                    visible: tile.gateway.logo !== ""
                    url: tile.gateway.logo
                    fit: NetworkImage.Contain
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: tile.gateway.logo === ""
                    name: tile.gateway.isOnline ? "credit_card" : "account_balance"
                    color: Theme.onSurfaceVariant
                }
            }
        }
        TapLayer {
            radius: tile.radius
            enabled: tile.enabled
            accessibleName: tile.gateway.name
            onActivated: tile.activated()
        }
    }
}
