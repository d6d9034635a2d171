import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The placed order: its number to copy and, for a card-to-card payment, the
// transfer instructions from the place result (when the route carried one).
AppScaffold {
    id: root
    objectName: "orderSuccessScreen"
    property string orderNumber
    property var placeResult
    title: CheckoutTexts.successPageTitle
    showBack: false
    // The placed checkout beneath has nothing left to place: going back leads to the
    // shop, as "بازگشت به فروشگاه" does.
    BackRule.leadsTo: "/c/home"

    readonly property var result: CheckoutViews.placeResult(placeResult)
    readonly property var transfer: result.hasTransfer ? result.transfer : null

    AppFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 32, 560)
            x: (flick.width - width) / 2
            y: 24
            spacing: 14

            SuccessMark { Layout.alignment: Qt.AlignHCenter }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: CheckoutTexts.orderPlaced
                textStyle: "titleLarge"
                weight: 700
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: CheckoutTexts.thanks
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            SoftCard {
                Layout.fillWidth: true
                RowLayout {
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText { text: CheckoutTexts.orderNumber; textStyle: "labelMedium"; color: Theme.onSurfaceVariant }
                        AppText {
                            objectName: "orderNumber"
                            text: CheckoutViews.persianLtr(root.orderNumber)
                            textStyle: "titleLarge"
                            weight: 700
                        }
                    }
                    IconButton {
                        objectName: "copyOrderNumber"
                        icon: "content_copy"
                        tooltip: CheckoutTexts.copy
                        onClicked: {
                            CheckoutViews.copy(root.orderNumber)
                            Toast.success(root, CheckoutTexts.orderNumberCopied)
                        }
                    }
                }
            }
            BankTransferCard {
                objectName: "transferCard"
                Layout.fillWidth: true
                visible: root.transfer !== null && root.transfer.awaiting
                info: root.transfer
                order: root.orderNumber
            }
            SoftCard {
                objectName: "transferInstructions"
                Layout.fillWidth: true
                visible: root.transfer !== null && !root.transfer.awaiting && root.transfer.instructions !== ""
                AppText {
                    text: root.transfer ? root.transfer.instructions : ""
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            PrimaryButton {
                objectName: "viewOrder"
                Layout.fillWidth: true
                icon: "receipt_long"
                label: CheckoutTexts.viewOrder
                onClicked: Router.go(Routes.orderPath(root.orderNumber))
            }
            SecondaryButton {
                Layout.fillWidth: true
                label: CheckoutTexts.backToShop
                onClicked: Router.go("/c/home")
            }
        }
    }
}
