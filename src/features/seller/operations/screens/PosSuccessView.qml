import QtQuick
import QtQuick.Layouts
import Kelvaro

// A placed order: its number (copied with a button), customer, amount and status; for
// an order that waits for an online payment, the payment link with copy and share, a
// renewal and the note about the link; then the next order and the parcel's page.
ScrollPage {
    id: root
    objectName: "posSuccessView"
    property PosController pos
    property PosScreenState view
    readonly property var result: pos ? pos.result : ({})
    readonly property bool awaiting: result.awaitsOnlinePayment === true
    readonly property color amber: Theme.dark ? "#FBBF24" : "#B45309"
    readonly property color green: Theme.dark ? "#34D399" : "#047857"
    maxContentWidth: 640

    function renew() {
        root.pos.renewPaymentLink().then(() => {
            if (root.visible)
                Toast.success(root, PosScreenTexts.renewed)
        }, error => {
            if (root.visible)
                Toast.error(root, error)
        })
    }

    ColumnLayout {
        spacing: 16

        AppIcon {
            objectName: "posResultIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            name: root.awaiting ? "hourglass_empty" : "check_circle"
            size: 72
            color: root.awaiting ? root.amber : root.green
        }
        AppText {
            objectName: "posResultTitle"
            Layout.fillWidth: true
            text: root.awaiting ? PosScreenTexts.placedAwaiting : PosScreenTexts.placed
            textStyle: "titleLarge"
            weight: 700
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        SoftCard {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 8
                KeyValueRow {
                    objectName: "posResultNumber"
                    Layout.fillWidth: true
                    label: PosScreenTexts.orderNumber
                    value: Fmt.digits(root.result.number || "")
                    bold: true
                    leftToRight: true
                    trailing: IconButton {
                        objectName: "posCopyNumber"
                        icon: "content_copy"
                        iconSize: 18
                        tooltip: PosScreenTexts.copy
                        onClicked: {
                            root.view.copy(root.result.number)
                            if (root.visible)
                                Toast.info(root, PosScreenTexts.numberCopied)
                        }
                    }
                }
                KeyValueRow {
                    objectName: "posResultCustomer"
                    Layout.fillWidth: true
                    visible: (root.result.customerName || "") !== ""
                    label: PosScreenTexts.customer
                    value: root.result.customerName || ""
                }
                KeyValueRow {
                    objectName: "posResultAmount"
                    Layout.fillWidth: true
                    label: PosScreenTexts.amount
                    value: root.result.grandTotal || ""
                    bold: true
                }
                KeyValueRow {
                    Layout.fillWidth: true
                    label: PosScreenTexts.status
                    trailing: BadgeChip {
                        objectName: "posResultStatus"
                        label: root.result.statusLabel || ""
                        tone: root.awaiting ? BadgeTone.Warning : BadgeTone.Success
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.awaiting
            spacing: 12
            SoftCard {
                id: linkCard
                objectName: "posLinkCard"
                Layout.fillWidth: true
                visible: (root.result.payUrl || "") !== ""
                ColumnLayout {
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppIcon { name: "link"; color: Theme.primary }
                        AppText {
                            Layout.fillWidth: true
                            text: PosScreenTexts.linkTitle
                            textStyle: "titleSmall"
                            weight: 700
                        }
                        CountdownText {
                            objectName: "posLinkCountdown"
                            // On the server's clock, as the link's expiry is.
                            visible: root.view.ahead(root.result.expiresAt)
                            deadline: root.result.expiresAt || new Date(0)
                            textStyle: "labelLarge"
                            color: root.amber
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: urlText.implicitHeight + 20
                        radius: 10
                        color: AppColors.alpha(Theme.primary, 0.08)
                        TextEdit {
                            id: urlText
                            objectName: "posPayUrl"
                            anchors.fill: parent
                            anchors.margins: 10
                            readOnly: true
                            selectByMouse: true
                            text: root.result.payUrl || ""
                            font.family: "monospace"
                            font.pixelSize: 13
                            color: Theme.onSurface
                            wrapMode: TextEdit.WrapAnywhere
                            horizontalAlignment: TextEdit.AlignLeft
                            LayoutMirroring.enabled: false
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        SecondaryButton {
                            objectName: "posCopyLink"
                            Layout.fillWidth: true
                            buttonHeight: 46
                            label: PosScreenTexts.copyLink
                            icon: "content_copy"
                            onClicked: {
                                root.view.copy(root.result.payUrl)
                                if (root.visible)
                                    Toast.success(root, PosScreenTexts.linkCopied)
                            }
                        }
                        PrimaryButton {
                            objectName: "posShareLink"
                            Layout.fillWidth: true
                            buttonHeight: 46
                            label: PosScreenTexts.share
                            icon: "share"
                            onClicked: root.view.shareLink()
                        }
                    }
                }
            }
            AppText {
                objectName: "posLinkError"
                Layout.fillWidth: true
                visible: (root.result.payUrl || "") === "" && (root.result.paymentLinkError || "") !== ""
                text: root.result.paymentLinkError || ""
                color: Theme.dark ? "#F87171" : "#DC2626"
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                objectName: "posRenewLink"
                Layout.fillWidth: true
                buttonHeight: 46
                label: root.pos.renewing ? PosScreenTexts.renewing : PosScreenTexts.renew
                icon: "refresh"
                enabled: !root.pos.renewing
                onClicked: root.renew()
            }
            NoteBox {
                objectName: "posLinkInfo"
                Layout.fillWidth: true
                text: PosScreenTexts.linkNote
            }
        }

        PrimaryButton {
            objectName: "posNextOrder"
            Layout.fillWidth: true
            label: PosScreenTexts.nextOrder
            icon: "add_shopping_cart"
            onClicked: root.pos.reset()
        }
        SecondaryButton {
            objectName: "posViewParcel"
            Layout.fillWidth: true
            visible: (root.result.vendorOrderNumber || "") !== ""
            label: PosScreenTexts.viewParcel
            icon: "local_shipping"
            onClicked: Router.push(Routes.sellerOrderPath(root.result.vendorOrderNumber))
        }
    }
}
