import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's current plan on a violet gradient: its name (or "بدون پلن"), the day its
// validity ends and its product limit, and an amber box when it has ended or ends
// within a week.
Rectangle {
    id: root
    objectName: "planCurrentCard"
    // PlanRules::current
    property var plan: ({})
    property bool hasPlan: false
    readonly property bool mirrored: LayoutMirroring.enabled
    radius: 20
    implicitHeight: column.implicitHeight + 32
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: root.mirrored ? "#4C1D95" : "#7C3AED" }
        GradientStop { position: 1.0; color: root.mirrored ? "#7C3AED" : "#4C1D95" }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6
        AppText {
            Layout.fillWidth: true
            text: PlanTexts.currentPlan
            textStyle: "labelMedium"
            color: Qt.rgba(1, 1, 1, 0.93)
        }
        AppText {
            objectName: "planCurrentName"
            Layout.fillWidth: true
            text: root.plan.name || ""
            textStyle: "headlineSmall"
            weight: 900
            color: "white"
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "planCurrentExpiry"
            Layout.fillWidth: true
            visible: root.hasPlan && text !== ""
            text: root.plan.expiry || ""
            textStyle: "bodyMedium"
            color: "white"
        }
        AppText {
            objectName: "planCurrentLimit"
            Layout.fillWidth: true
            visible: root.hasPlan && text !== ""
            text: root.plan.limit || ""
            textStyle: "bodySmall"
            color: Qt.rgba(1, 1, 1, 0.93)
        }
        Rectangle {
            objectName: "planCurrentWarning"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: root.hasPlan && (root.plan.warning || "") !== ""
            radius: 12
            color: "#FBBF24"
            implicitHeight: warningText.implicitHeight + 20
            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                AppIcon {
                    name: "warning"
                    size: 20
                    color: "#1E1B4B"
                }
                AppText {
                    id: warningText
                    objectName: "planCurrentWarningText"
                    Layout.fillWidth: true
                    text: root.plan.warning || ""
                    textStyle: "bodySmall"
                    weight: 700
                    color: "#1E1B4B"
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
