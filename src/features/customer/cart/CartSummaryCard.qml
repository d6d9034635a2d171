import QtQuick
import QtQuick.Layouts
import Kelvaro

// The order summary of the cart and the checkout: goods, discounts, shipping, tax and
// wallet when given, the total (or the payable amount) and what the customer saves.
SoftCard {
    id: root
    objectName: "cartSummaryCard"
    property var summary
    property string title: CartTexts.summaryTitle
    // Optional amounts (undefined: not shown).
    property var shipping: undefined
    property var tax: undefined
    property var total: undefined
    property var wallet: undefined
    property var payable: undefined

    readonly property real promotion: summary ? summary.promotionDiscount.amount : 0
    readonly property real couponOff: summary ? summary.couponDiscount.amount : 0
    function given(value) { return value !== undefined && value !== null }
    function amountOf(value) { return typeof value === "object" && value !== null && value.amount !== undefined ? value.amount : Number(value) }

    shadow: true

    ColumnLayout {
        spacing: 10
        AppText {
            objectName: "summaryTitle"
            text: root.title
            textStyle: "titleMedium"
            weight: 700
        }
        SummaryRow {
            objectName: "summaryGoods"
            Layout.fillWidth: true
            label: CartTexts.goodsRow(root.summary ? root.summary.count : 0)
            amount: root.summary ? root.summary.itemsTotal.amount : 0
        }
        SummaryRow {
            objectName: "summaryPromotion"
            Layout.fillWidth: true
            visible: root.promotion !== 0
            label: CartTexts.promotionDiscountRow
            amount: root.promotion
            discount: true
        }
        SummaryRow {
            objectName: "summaryCoupon"
            Layout.fillWidth: true
            visible: root.couponOff !== 0
            label: CartTexts.couponDiscountRow
            amount: root.couponOff
            discount: true
        }
        SummaryRow {
            objectName: "summaryShipping"
            Layout.fillWidth: true
            visible: root.given(root.shipping)
            label: CartTexts.shippingRow
            amount: root.given(root.shipping) ? root.amountOf(root.shipping) : 0
            valueText: root.given(root.shipping) && root.amountOf(root.shipping) === 0 ? CartTexts.free : ""
        }
        SummaryRow {
            objectName: "summaryTax"
            Layout.fillWidth: true
            visible: root.given(root.tax) && root.amountOf(root.tax) !== 0
            label: CartTexts.taxRow
            amount: root.given(root.tax) ? root.amountOf(root.tax) : 0
        }
        SummaryRow {
            objectName: "summaryWallet"
            Layout.fillWidth: true
            visible: root.given(root.wallet) && root.amountOf(root.wallet) !== 0
            label: CartTexts.walletRow
            amount: root.given(root.wallet) ? root.amountOf(root.wallet) : 0
            discount: true
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            color: Theme.outlineVariant
        }
        SummaryRow {
            objectName: "summaryTotal"
            Layout.fillWidth: true
            emphasised: true
            label: root.given(root.payable) ? CartTexts.payableRow : CartTexts.totalRow
            amount: root.given(root.payable) ? root.amountOf(root.payable)
                    : root.given(root.total) ? root.amountOf(root.total)
                    : root.summary ? root.summary.total.amount : 0
        }
        Rectangle {
            objectName: "summarySavings"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: root.promotion + root.couponOff !== 0
            implicitHeight: savings.implicitHeight + 16
            radius: 12
            color: AppColors.alpha(Theme.success, 0.1)
            AppText {
                id: savings
                anchors.centerIn: parent
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.summary ? CartTexts.savings(root.summary.totalDiscount) : ""
                textStyle: "labelLarge"
                color: Theme.success
            }
        }
    }
}
