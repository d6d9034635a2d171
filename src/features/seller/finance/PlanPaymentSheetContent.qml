import QtQuick
import QtQuick.Layouts
import Kelvaro

// The payment of a plan at the gateway, in a sheet that a click outside does not close:
// it follows the one payment flow, and the status it shows is this payment's only.
// Paid: a green seal, the title and the tracking code, and "بستن". Failed: a red mark,
// the gateway's message (or the usual one) and "بستن". Otherwise: a spinner while the
// status is asked for, else an hourglass, what to do now (the gateway page did not
// open, the answer is late, or come back after paying), the buttons that open the
// gateway again and check the status, and "بعداً".
//
// Keys: Tab walks the buttons; Enter or Space runs them; Esc closes the sheet.
ColumnLayout {
    id: root
    objectName: "planPaymentContent"
    property var sheet: null
    property string uuid
    property string payUrl
    spacing: 14

    readonly property bool mine: uuid !== "" && PaymentFlow.uuid === uuid
    readonly property var status: mine && PaymentFlow.hasStatus ? PaymentFlow.status : ({})
    readonly property string outcome: status.status === "success" || status.status === "failed" ? status.status : "pending"
    readonly property color successColor: Theme.dark ? "#34D399" : "#047857"
    readonly property color failColor: Theme.dark ? "#F87171" : "#DC2626"

    function close() {
        if (root.sheet)
            root.sheet.closeWith(true)
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            const first = root.outcome === "pending" ? checkButton : closeButton
            first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Item {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 56
        Layout.preferredHeight: 56
        Spinner {
            objectName: "planPaymentPolling"
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: root.outcome === "pending" && PaymentFlow.polling && root.mine
        }
        AppIcon {
            objectName: "planPaymentIcon"
            anchors.centerIn: parent
            visible: !(root.outcome === "pending" && PaymentFlow.polling && root.mine)
            name: root.outcome === "success" ? "verified" : root.outcome === "failed" ? "error" : "hourglass_empty"
            size: root.outcome === "pending" ? 40 : 56
            color: root.outcome === "success" ? root.successColor : root.outcome === "failed" ? root.failColor : Theme.primary
        }
    }

    AppText {
        objectName: "planPaymentText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textStyle: root.outcome === "success" ? "titleMedium" : "bodyMedium"
        weight: root.outcome === "success" ? 800 : -1
        text: root.outcome === "success" ? PlanTexts.paymentSuccess
              : root.outcome === "failed" ? (root.status.message || PlanTexts.paymentFailed)
              : root.mine && PaymentFlow.launchFailed ? PlanTexts.launchFailed
              : root.mine && PaymentFlow.timedOut ? PlanTexts.timedOut
              : PlanTexts.waiting
    }

    AppText {
        objectName: "planPaymentRef"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        visible: root.outcome === "success" && (root.status.refId || "") !== ""
        text: PlanTexts.trackingPrefix + Fmt.digits(root.status.refId || "")
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.outcome === "pending"
        spacing: 10
        SecondaryButton {
            objectName: "planPaymentReopen"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            label: PlanTexts.openGateway
            onClicked: PaymentFlow.reopenPage(root.payUrl)
        }
        PrimaryButton {
            id: checkButton
            objectName: "planPaymentCheck"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 48
            label: PlanTexts.checkStatus
            enabled: !(PaymentFlow.polling && root.mine)
            onClicked: PaymentFlow.check()
        }
    }
    TextButton {
        objectName: "planPaymentLater"
        Layout.alignment: Qt.AlignHCenter
        visible: root.outcome === "pending"
        label: PlanTexts.later
        onClicked: root.close()
    }

    PrimaryButton {
        id: closeButton
        objectName: "planPaymentClose"
        Layout.fillWidth: true
        visible: root.outcome === "success"
        label: PlanTexts.close
        onClicked: root.close()
    }
    SecondaryButton {
        objectName: "planPaymentCloseFailed"
        Layout.fillWidth: true
        visible: root.outcome === "failed"
        label: PlanTexts.close
        onClicked: root.close()
    }
}
