import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's plan on one line: its name, expiry and product use, amber with a
// "رو به اتمام" badge when it ends within a week or has ended.
SoftCard {
    id: root
    objectName: "planLine"
    // DashboardFormat::planLine
    property var plan: ({})
    readonly property bool soon: plan.soon === true
    visible: plan.shown === true
    bordered: true
    padding: 12

    RowLayout {
        spacing: 10
        AppIcon {
            objectName: "planLineIcon"
            name: "workspace_premium"
            size: 20
            color: root.soon ? (Theme.dark ? Qt.tint("#D97706", "#66FFFFFF") : "#B45309")
                             : (Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary)
        }
        AppText {
            objectName: "planLineText"
            Layout.fillWidth: true
            text: root.plan.text || ""
            textStyle: "bodyMedium"
            elide: Text.ElideRight
        }
        BadgeChip {
            objectName: "planLineBadge"
            visible: root.soon
            label: DashboardTexts.endingSoon
            tone: BadgeTone.Warning
            small: true
        }
    }
}
