import QtQuick
import QtQuick.Layouts
import Kelvaro

// The sums of the range shown: sales (with the number of lines), the platform's
// commission and what the seller keeps, three tiles of equal width.
RowLayout {
    id: root
    objectName: "commissionTotals"
    // CommissionRules::totals
    property var totals: ({})
    spacing: 8
    StatCard {
        objectName: "commissionTotalSales"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: CommissionTexts.sales
        value: root.totals.sales || ""
        hint: root.totals.items || ""
    }
    StatCard {
        objectName: "commissionTotalCommission"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        label: CommissionTexts.commission
        value: root.totals.commission || ""
    }
    StatCard {
        objectName: "commissionTotalNet"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        label: CommissionTexts.net
        value: root.totals.net || ""
    }
}
