import QtQuick
import QtQuick.Layouts
import Kelvaro

// The money of an order: goods, shipping, tax, coupon and wallet, the totals, the
// SnappPay note, and each payment attempt with its state.
SectionCard {
    id: root
    objectName: "orderPaymentSummary"
    property var order: ({})
    OrderColors { id: colors }
    icon: "receipt_long"
    title: OrderTexts.summarySection

    component AmountRow: RowLayout {
        id: amountRow
        property string label
        property var amount: 0
        property bool bold: false
        property bool deduction: false
        readonly property bool nonZero: Number(amount) !== 0
        OrderColors { id: rowColors }
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        AppText {
            Layout.fillWidth: true
            text: amountRow.label
            textStyle: amountRow.bold ? "titleSmall" : "bodyMedium"
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "summaryAmount"
            text: (amountRow.deduction && amountRow.nonZero ? "- " : "") + Fmt.toman(amountRow.amount)
            textStyle: amountRow.bold ? "titleSmall" : "bodyMedium"
            weight: amountRow.bold ? Font.Bold : -1
            color: amountRow.deduction && amountRow.nonZero ? rowColors.green : Theme.onSurface
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        AmountRow { label: OrderTexts.itemsTotal; amount: root.order.itemsTotal }
        AmountRow { label: OrderTexts.shipping; amount: root.order.shippingTotal }
        AmountRow { visible: Number(root.order.taxTotal) !== 0; label: OrderTexts.tax; amount: root.order.taxTotal }
        AmountRow {
            objectName: "couponRow"
            visible: root.order.couponCode !== undefined && root.order.couponCode !== null
            label: OrderTexts.couponRow(root.order.couponCode || "")
            amount: root.order.couponDiscount
            deduction: true
        }
        AmountRow {
            visible: Number(root.order.walletPaid) !== 0
            label: OrderTexts.walletPart
            amount: root.order.walletPaid
            deduction: true
        }
        Rectangle { Layout.fillWidth: true; Layout.topMargin: 8; Layout.bottomMargin: 8; height: 1; color: Theme.outlineVariant }
        AmountRow { label: OrderTexts.grandTotal; amount: root.order.grandTotal; bold: true }
        AmountRow {
            objectName: "payableRow"
            visible: Number(root.order.payable) !== Number(root.order.grandTotal)
            label: OrderTexts.payableRow
            amount: root.order.payable
            bold: true
        }
        AmountRow { visible: Number(root.order.codDue) > 0; label: OrderTexts.codRow; amount: root.order.codDue; bold: true }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.order.isSnappPay === true
            spacing: 2
            RowLayout {
                spacing: 6
                AppIcon { name: "event"; size: 18; color: colors.green }
                AppText { text: OrderTexts.snappPayMethod; weight: Font.Bold }
            }
            AppText {
                Layout.fillWidth: true
                text: OrderTexts.snappPayNote
                textStyle: "bodySmall"
                lineHeight: 1.6
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        Rectangle {
            Layout.fillWidth: true; Layout.topMargin: 8; Layout.bottomMargin: 8; height: 1
            color: Theme.outlineVariant
            visible: (root.order.payments || []).length > 0
        }
        Repeater {
            model: root.order.payments || []
            delegate: RowLayout {
                id: attempt
                objectName: "paymentAttempt"
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { text: attempt.modelData.gateway; textStyle: "bodySmall" }
                    AppText {
                        visible: attempt.modelData.reference !== ""
                        text: OrderTexts.referencePrefix + attempt.modelData.reference
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        visible: attempt.modelData.time !== ""
                        text: attempt.modelData.time
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                }
                ColumnLayout {
                    spacing: 4
                    AppText { Layout.alignment: Qt.AlignRight; text: Fmt.toman(attempt.modelData.amount) }
                    BadgeChip {
                        objectName: "paymentAttemptChip"
                        Layout.alignment: Qt.AlignRight
                        small: true
                        label: attempt.modelData.label
                        tone: BadgeTone.fromName(attempt.modelData.color)
                    }
                }
            }
        }
    }
}
