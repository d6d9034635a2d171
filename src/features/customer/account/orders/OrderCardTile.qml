import QtQuick
import QtQuick.Layouts
import Kelvaro

// One order of the orders list: number, time and status, the first pictures with the
// count of the rest, the item count and the total, and the pay button while the order
// awaits payment and a pay operation was given.
SoftCard {
    id: root
    objectName: "orderCard"
    property var order: ({})
    // Runs the pay operation; null gives no pay button.
    property var payAction: null
    readonly property bool canPay: order.actions !== undefined && order.actions.pay === true
    readonly property bool showsPay: canPay && typeof payAction === "function"
    interactive: true
    padding: 14
    onClicked: Router.push(Routes.orderPath(order.number))

    ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "orderCardNumber"
                    text: OrderTexts.orderPrefix + Fmt.digits(root.order.number)
                    textStyle: "titleSmall"
                    weight: Font.Bold
                }
                AppText {
                    objectName: "orderCardTime"
                    visible: text !== ""
                    text: root.order.placedAtTime || ""
                    textStyle: "bodySmall"
                }
            }
            BadgeChip {
                small: true
                label: root.order.statusLabel || ""
                tone: BadgeTone.fromName(root.order.statusColor)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: (root.order.previewImages || []).slice(0, 3)
                delegate: AppImage {
                    objectName: "orderCardImage"
                    required property var modelData
                    Layout.preferredWidth: 54
                    Layout.preferredHeight: 54
                    url: modelData
                    fit: NetworkImage.Contain
                    radius: 12
                }
            }
            Rectangle {
                objectName: "orderCardMore"
                visible: root.order.itemsCount > 3
                Layout.preferredWidth: 54
                Layout.preferredHeight: 54
                radius: 12
                color: Theme.surfaceContainer
                AppText {
                    anchors.centerIn: parent
                    text: "+" + Fmt.digits(root.order.itemsCount - 3)
                    textStyle: "titleSmall"
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 2
                AppText {
                    Layout.alignment: Qt.AlignRight
                    text: Fmt.count(root.order.itemsCount, "کالا")
                    textStyle: "bodySmall"
                }
                AppText {
                    objectName: "orderCardTotal"
                    Layout.alignment: Qt.AlignRight
                    text: Fmt.toman(root.order.grandTotal)
                    textStyle: "titleSmall"
                    weight: Font.Bold
                }
            }
        }
        SecondaryButton {
            objectName: "orderCardPay"
            Layout.fillWidth: true
            visible: root.showsPay
            buttonHeight: 44
            icon: root.order.isBankTransfer ? "account_balance" : "credit_card"
            label: root.order.isBankTransfer ? OrderTexts.transferDetails : OrderTexts.payOrder
            onClicked: root.payAction()
        }
    }
}
