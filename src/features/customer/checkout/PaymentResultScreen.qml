import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The result of one online payment, as the payment flow follows it: pending while
// no final status is known (with a check button), then failed or successful. A
// payment id that is not a UUID shows the not-found state and asks nothing.
AppScaffold {
    id: root
    objectName: "paymentResultScreen"
    property string paymentId
    title: CheckoutTexts.resultTitle
    showBack: false

    readonly property bool validId: PaymentFlow.isPaymentId(paymentId)
    readonly property bool mine: validId && PaymentFlow.uuid === paymentId
    readonly property var status: mine && PaymentFlow.hasStatus ? PaymentFlow.status : ({})
    readonly property bool success: status.isSuccess === true
    readonly property bool failed: status.isFailed === true
    readonly property bool settled: success || failed
    readonly property bool installment: status.installment === true

    // Going back is for a settled payment (or an id that names none): the page is left,
    // for the shop when nothing is beneath. While the payment is pending every way back
    // leads to the orders instead.
    BackRule.leadsTo: root.validId && !root.settled ? "/c/orders" : (Router.canPop ? "" : "/c/home")

    opacity: 0
    Component.onCompleted: {
        fadeIn.start()
        if (root.validId)
            Qt.callLater(() => PaymentFlow.attach(root.paymentId))
    }
    NumberAnimation { id: fadeIn; target: root; property: "opacity"; to: 1; duration: 250 }

    EmptyState {
        objectName: "paymentNotFound"
        anchors.fill: parent
        visible: !root.validId
        icon: "search_off"
        title: CheckoutTexts.paymentNotFound
        actionLabel: CheckoutTexts.backToShop
        actionCallback: () => Router.go("/c/home")
    }

    AppFlickable {
        anchors.fill: parent
        visible: root.validId
        contentHeight: Math.max(height, column.implicitHeight + 48)

        ColumnLayout {
            id: column
            width: Math.min(parent.width - 48, 520)
            x: (parent.width - width) / 2
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 14

            // Pending
            ColumnLayout {
                objectName: "paymentPending"
                Layout.fillWidth: true
                visible: !root.settled
                spacing: 14
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 96
                    implicitHeight: 96
                    BusyIndicator {
                        anchors.fill: parent
                        running: PaymentFlow.polling && root.mine
                        visible: running
                    }
                    AppIcon { anchors.centerIn: parent; name: "hourglass_empty"; size: 44; color: Theme.primary }
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: CheckoutTexts.pendingTitle
                    textStyle: "titleLarge"
                    weight: 700
                }
                AppText {
                    objectName: "pendingText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                    text: CheckoutTexts.pendingText(root.installment, root.mine && PaymentFlow.timedOut)
                }
                AppText {
                    objectName: "launchFailed"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: root.mine && PaymentFlow.launchFailed
                    text: CheckoutTexts.launchFailed
                    textStyle: "bodySmall"
                    color: Theme.error
                }
                PrimaryButton {
                    objectName: "checkPayment"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    icon: "refresh"
                    label: root.mine && PaymentFlow.timedOut ? CheckoutTexts.checkAgain : CheckoutTexts.checkStatus
                    loading: !root.mine || (PaymentFlow.polling && !PaymentFlow.timedOut)
                    onClicked: PaymentFlow.startPolling()
                }
                SecondaryButton {
                    Layout.fillWidth: true
                    label: CheckoutTexts.myOrders
                    onClicked: Router.go("/c/orders")
                }
            }

            // Failed
            ColumnLayout {
                objectName: "paymentFailed"
                Layout.fillWidth: true
                visible: root.failed
                spacing: 14
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 96; height: 96; radius: 48
                    color: AppColors.alpha("#E11D48", 0.12)
                    AppIcon { anchors.centerIn: parent; name: "close"; size: 52; color: Theme.dark ? "#FB7185" : "#E11D48" }
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: CheckoutTexts.failedTitle
                    textStyle: "titleLarge"
                    weight: 700
                }
                AppText {
                    objectName: "failedText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.onSurfaceVariant
                    textFormat: Text.PlainText
                    text: root.status.message ? root.status.message : CheckoutTexts.failedText(root.installment)
                }
                PrimaryButton {
                    objectName: "failedPrimary"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    visible: !!root.status.orderNumber || root.status.walletTopup === true
                    icon: root.status.orderNumber ? "replay" : "wallet"
                    label: root.status.orderNumber ? CheckoutTexts.payAgain : CheckoutTexts.backToWallet
                    onClicked: Router.go(root.status.orderNumber ? Routes.orderPath(root.status.orderNumber) : "/c/account/wallet")
                }
                SecondaryButton {
                    Layout.fillWidth: true
                    label: CheckoutTexts.backToShop
                    onClicked: Router.go("/c/home")
                }
            }

            // Success
            ColumnLayout {
                objectName: "paymentSuccess"
                Layout.fillWidth: true
                visible: root.success
                spacing: 12
                SuccessMark { Layout.alignment: Qt.AlignHCenter; shown: root.success }
                AppText {
                    objectName: "successTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: CheckoutTexts.successTitle(root.status.walletTopup === true, root.installment)
                    textStyle: "titleLarge"
                    weight: 700
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.success ? Fmt.toman(root.status.amount) : ""
                    textStyle: "headlineSmall"
                    weight: 700
                    color: Theme.dark ? "#34D399" : "#047857"
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: !!root.status.refId
                    text: root.status.refId ? CheckoutTexts.reference(root.status.refId) : ""
                    textStyle: "bodySmall"
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: !!root.status.message
                    text: root.status.message || ""
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                AppText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: root.installment
                    text: CheckoutTexts.installmentNote
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                PrimaryButton {
                    objectName: "successPrimary"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    visible: root.status.walletTopup === true || !!root.status.orderNumber
                    icon: root.status.walletTopup === true ? "wallet" : "receipt_long"
                    label: root.status.walletTopup === true ? CheckoutTexts.wallet : CheckoutTexts.viewOrder
                    onClicked: Router.go(root.status.walletTopup === true ? "/c/account/wallet" : Routes.orderPath(root.status.orderNumber))
                }
                SecondaryButton {
                    Layout.fillWidth: true
                    label: CheckoutTexts.backToShop
                    onClicked: Router.go("/c/home")
                }
            }
        }
    }
}
