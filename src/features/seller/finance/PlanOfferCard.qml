import QtQuick
import QtQuick.Layouts
import Kelvaro

// One plan on offer: its name (with "پلن فعلی" when it is the shop's), the price (or
// "رایگان"), the period, the description, the product limit and commission rate, the
// features behind green checks, and the button across the card that buys, renews or
// activates it.
SoftCard {
    id: root
    objectName: "planOfferCard"
    // PlanRules::card
    property var plan: ({})
    signal buyAsked()
    padding: 16
    bordered: plan.current === true
    Accessible.name: plan.name || ""

    ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "planOfferName"
                Layout.fillWidth: true
                text: root.plan.name || ""
                textStyle: "titleLarge"
                weight: 900
                wrapMode: Text.Wrap
            }
            BadgeChip {
                objectName: "planOfferCurrent"
                visible: root.plan.current === true
                small: true
                tone: BadgeTone.Success
                label: PlanTexts.currentPlan
            }
        }
        AppText {
            objectName: "planOfferPrice"
            Layout.fillWidth: true
            text: root.plan.price || ""
            textStyle: "titleLarge"
            weight: 900
            color: Theme.primary
        }
        AppText {
            objectName: "planOfferPeriod"
            Layout.fillWidth: true
            text: root.plan.period || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "planOfferDescription"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.plan.description || ""
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
        }
        KeyValueRow {
            objectName: "planOfferLimit"
            Layout.fillWidth: true
            Layout.topMargin: 4
            label: PlanTexts.productLimit
            value: root.plan.limit || ""
        }
        KeyValueRow {
            objectName: "planOfferRate"
            Layout.fillWidth: true
            visible: (root.plan.rate || "") !== ""
            label: PlanTexts.commissionRate
            value: root.plan.rate || ""
        }
        Repeater {
            model: root.plan.features || []
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 6
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "check_circle"
                    size: 18
                    color: Theme.dark ? "#34D399" : "#047857"
                }
                AppText {
                    objectName: "planOfferFeature"
                    Layout.fillWidth: true
                    text: modelData
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                }
            }
        }
        PrimaryButton {
            objectName: "planOfferBuy"
            Layout.fillWidth: true
            Layout.topMargin: 8
            buttonHeight: 48
            label: root.plan.action || ""
            onClicked: root.buyAsked()
        }
    }
}
