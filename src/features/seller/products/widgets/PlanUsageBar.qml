import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's plan usage in one line: how many products and offers of the limit are
// used (in red once the plan is full), a line filled to the ratio in green, amber
// from 80 % on or red when full, and from 80 % on the upgrade button.
Rectangle {
    id: root
    objectName: "planUsageBar"
    // {limit: number or null, used, reached}: SpPlanUsage::map of the meta's plan.
    property var plan: null
    readonly property var view: SpProductTiles.planBar(plan)
    readonly property real ratio: view.ratio || 0
    readonly property color tone: view.color !== undefined ? view.color : "#047857"
    readonly property bool reached: view.reached === true
    readonly property bool upgradeShown: view.upgrade === true
    signal upgradeClicked()

    implicitHeight: row.implicitHeight + 16
    implicitWidth: 320
    radius: 14
    color: Theme.surface
    border.width: Theme.dark ? 1 : 0
    border.color: AppColors.alpha(Theme.outline, 0.6)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: root.upgradeShown ? 4 : 14
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6
            AppText {
                objectName: "planUsageText"
                Layout.fillWidth: true
                text: root.view.text || ""
                textStyle: "labelSmall"
                weight: root.reached ? Font.Bold : -1
                // The bar's colours in the light theme; lightened on the dark one to read.
                color: root.reached ? AppColors.readable(root.tone, root.color) : Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
            AppProgressBar {
                objectName: "planUsageLine"
                Layout.fillWidth: true
                implicitHeight: 5
                value: root.ratio
                fillColor: root.tone
            }
        }
        TextButton {
            objectName: "planUsageUpgrade"
            visible: root.upgradeShown
            compact: true
            icon: "workspace_premium"
            label: SpProductTiles.upgrade
            onClicked: root.upgradeClicked()
        }
    }
}
