import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Card-to-card transfer instructions of an order: the amount, the card and IBAN to
// copy, the account holder and bank, the time left to pay, and the way to send the
// receipt (and, when given, to pay online instead).
SoftCard {
    id: root
    property var info: null
    property string order
    // A deadline given by the caller wins over the info's.
    property var deadline: undefined
    // The order detail screen offers paying online instead: it sets this and
    // handles onPayOnline.
    property bool payOnlineOffered: false
    signal payOnline()
    readonly property var due: deadline !== undefined && deadline !== null ? deadline
                                                                           : (info && info.deadline ? info.deadline : null)
    readonly property color amber: Theme.dark ? "#FBBF24" : "#B45309"
    readonly property color red: Theme.dark ? "#FB7185" : "#BE123C"

    bordered: true

    ColumnLayout {
        spacing: 10
        RowLayout {
            spacing: 8
            AppIcon { name: "account_balance"; color: Theme.primary }
            AppText { text: CheckoutTexts.transferTitle; weight: 700; textStyle: "titleSmall" }
        }
        InfoRow {
            objectName: "transferAmount"
            label: CheckoutTexts.amount
            value: root.info && root.info.amount && root.info.amount.amount !== 0 ? Fmt.toman(root.info.amount) : ""
        }
        CopyRow {
            objectName: "cardRow"
            label: CheckoutTexts.cardNumber
            shown: root.info ? root.info.cardShown : ""
            copied: root.info ? root.info.cardCopied : ""
            message: CheckoutTexts.cardCopied
        }
        CopyRow {
            objectName: "ibanRow"
            label: CheckoutTexts.iban
            shown: root.info ? root.info.ibanShown : ""
            copied: root.info ? root.info.ibanCopied : ""
            message: CheckoutTexts.ibanCopied
        }
        InfoRow { label: CheckoutTexts.accountHolder; value: root.info ? root.info.accountHolder : "" }
        InfoRow { label: CheckoutTexts.bank; value: root.info ? root.info.bankName : "" }
        InfoRow { label: CheckoutTexts.deadline; value: root.info ? root.info.deadlineJalali : "" }

        Rectangle {
            objectName: "transferCountdown"
            Layout.fillWidth: true
            visible: root.due !== null
            implicitHeight: 40
            radius: 10
            readonly property bool passed: countdown.done
            readonly property real leftMs: countdown.remainingMs
            readonly property color tint: passed || leftMs < 2 * 3600 * 1000 ? root.red : root.amber
            color: AppColors.alpha(tint, 0.12)
            CountdownTimer {
                id: countdown
                deadline: root.due !== null ? root.due : new Date(0)
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                AppIcon { name: "timer"; size: 18; color: parent.parent.tint }
                AppText {
                    objectName: "countdownText"
                    Layout.fillWidth: true
                    text: parent.parent.passed ? CheckoutTexts.deadlinePassed
                                               : CheckoutTexts.remaining(Math.floor(parent.parent.leftMs / 1000))
                    color: parent.parent.tint
                    weight: 700
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.info ? root.info.instructions : ""
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        AppText {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.info ? root.info.receiptNote : ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        PrimaryButton {
            objectName: "sendReceipt"
            Layout.fillWidth: true
            icon: "receipt_long"
            label: CheckoutTexts.sendReceipt
            onClicked: Router.push("/c/account/tickets/new?order=" + encodeURIComponent(root.order))
        }
        SecondaryButton {
            Layout.fillWidth: true
            objectName: "payOnlineInstead"
            visible: root.payOnlineOffered
            icon: "credit_card"
            label: CheckoutTexts.payOnlineInstead
            onClicked: root.payOnline()
        }
    }

    component InfoRow: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        visible: value !== ""
        AppText { text: parent.label; textStyle: "bodySmall"; color: Theme.onSurfaceVariant }
        Item { Layout.fillWidth: true }
        AppText { text: parent.value; weight: 700; textFormat: Text.PlainText }
    }

    component CopyRow: RowLayout {
        id: copyRow
        property string label
        property string shown
        property string copied
        property string message
        Layout.fillWidth: true
        visible: shown !== "" || copied !== ""
        AppText { text: copyRow.label; textStyle: "bodySmall"; color: Theme.onSurfaceVariant }
        Item { Layout.fillWidth: true }
        AppText {
            objectName: "copyValue"
            text: CheckoutViews.persianLtr(copyRow.shown !== "" ? copyRow.shown : copyRow.copied)
            weight: 700
            font.letterSpacing: 0.5
        }
        IconButton {
            icon: "content_copy"
            tooltip: CheckoutTexts.copy
            iconSize: 18
            onClicked: {
                CheckoutViews.copy(CheckoutViews.copyText(copyRow.copied !== "" ? copyRow.copied : copyRow.shown))
                Toast.success(root, copyRow.message)
            }
        }
    }
}
