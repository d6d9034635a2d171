import QtQuick
import QtQuick.Layouts
import Kelvaro

// The last twelve months as the server sends them: per month its label, sales, the
// commission (in the error colour) and what the seller kept (bold, at the end).
SoftCard {
    id: root
    objectName: "commissionMonthly"
    // [CommissionRules::month]
    property var months: []
    padding: 14

    ColumnLayout {
        spacing: 8
        RowLayout {
            spacing: 8
            AppIcon {
                name: "calendar_today"
                size: 18
                color: Theme.primary
            }
            AppText {
                text: CommissionTexts.lastTwelveMonths
                textStyle: "titleSmall"
                weight: 700
            }
        }
        Repeater {
            model: root.months
            delegate: RowLayout {
                id: monthRow
                objectName: "commissionMonth"
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "commissionMonthLabel"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: monthRow.modelData.label
                    textStyle: "bodySmall"
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: monthRow.modelData.sales
                    textStyle: "bodySmall"
                    color: Theme.onSurface
                }
                AppText {
                    objectName: "commissionMonthCommission"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: monthRow.modelData.commission
                    textStyle: "bodySmall"
                    color: Theme.error
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: monthRow.modelData.net
                    textStyle: "bodySmall"
                    weight: 700
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
