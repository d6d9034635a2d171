import QtQuick
import QtQuick.Layouts
import Kelvaro

// The prompt of an order that awaits payment: the amount, the time left to pay on the
// server clock, and the pay button (which stays active after the deadline).
Rectangle {
    id: root
    objectName: "payBanner"
    property var order: ({})
    property var payAction: null
    readonly property bool hasDeadline: order.deadline !== undefined && order.deadline !== null
    readonly property color ink: Theme.dark ? "#FEF3C7" : "#1E1B4B"
    OrderColors { id: colors }
    radius: 20
    color: Theme.dark ? "#3A2E0C" : "#FEF3C7"
    implicitHeight: column.implicitHeight + 32

    CountdownTimer { id: countdown; deadline: root.hasDeadline ? root.order.deadline : new Date(0) }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 4
        AppText { text: OrderTexts.awaitingPayment; weight: Font.Bold; color: root.ink }
        AppText {
            objectName: "payBannerAmount"
            text: OrderTexts.payablePrefix + Fmt.toman(root.order.payable)
            textStyle: "bodySmall"
            color: root.ink
        }
        AppText {
            objectName: "payBannerDeadline"
            Layout.topMargin: 2
            visible: root.hasDeadline
            text: countdown.done ? OrderTexts.deadlinePassed : OrderTexts.deadlineLine(countdown.remainingMs)
            weight: Font.Bold
            // The deadline's red, one step deeper on the pale banner.
            color: Theme.dark ? colors.red : "#BE123C"
        }
        PrimaryButton {
            objectName: "payBannerPay"
            Layout.fillWidth: true
            Layout.topMargin: 8
            buttonHeight: 48
            icon: "credit_card"
            label: OrderTexts.pay
            visible: typeof root.payAction === "function"
            onClicked: if (typeof root.payAction === "function") root.payAction()
        }
    }
}
