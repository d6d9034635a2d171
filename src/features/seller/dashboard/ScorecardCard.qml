import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's performance: the title with the period's days and orders (or the given
// trailing item in their place), seven metric chips, amber where the server warns,
// and one note per warning.
SoftCard {
    id: root
    objectName: "scorecardCard"
    // DashboardFormat::scorecardCard
    property var scorecard: ({})
    property Component trailing: null
    bordered: true
    padding: 16

    component MetricChip: Rectangle {
        id: chip
        property string label
        property string value
        property bool flagged: false
        readonly property color amber: "#D97706"
        // Deep enough to read on the amber tint.
        readonly property color amberText: Theme.dark ? Qt.tint(amber, "#66FFFFFF") : "#92400E"
        objectName: "metricChip"
        implicitWidth: Math.max(96, chipColumn.implicitWidth + 24)
        implicitHeight: chipColumn.implicitHeight + 16
        radius: 12
        color: flagged ? Qt.tint(Theme.surface, AppColors.alpha(amber, 0.14))
                       : Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, Theme.dark ? 0.16 : 0.08))
        border.width: flagged ? 1 : 0
        border.color: AppColors.alpha(amber, 0.5)
        Column {
            id: chipColumn
            anchors.centerIn: parent
            spacing: 2
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                AppIcon {
                    objectName: "metricChipWarning"
                    visible: chip.flagged
                    anchors.verticalCenter: parent.verticalCenter
                    name: "warning"
                    size: 14
                    color: chip.amberText
                }
                AppText {
                    text: chip.label
                    textStyle: "labelSmall"
                    color: chip.flagged ? Theme.onSurface : Theme.onSurfaceVariant
                }
            }
            AppText {
                objectName: "metricChipValue"
                anchors.horizontalCenter: parent.horizontalCenter
                text: chip.value
                textStyle: "titleSmall"
                weight: 700
                color: chip.flagged ? chip.amberText : Theme.onSurface
            }
        }
    }

    ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                Layout.fillWidth: true
                text: root.scorecard.title || ""
                textStyle: "titleSmall"
                weight: 700
            }
            AppText {
                objectName: "scorecardSummary"
                visible: root.trailing === null
                text: root.scorecard.summary || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            Loader {
                visible: root.trailing !== null
                sourceComponent: root.trailing
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.scorecard.chips || []
                delegate: MetricChip {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                    flagged: modelData.flagged
                }
            }
        }
        Repeater {
            model: root.scorecard.notes || []
            delegate: NoteBox {
                required property var modelData
                objectName: "scorecardWarning"
                Layout.fillWidth: true
                text: modelData
                tone: "#D97706"
                icon: "warning"
            }
        }
    }
}
