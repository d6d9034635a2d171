import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's cooperation model in the colour of its tone: its title, the explanation
// and the chips of the commission and the fee per sale.
Rectangle {
    id: root
    objectName: "planModelCard"
    // PlanRules::model
    property var model: ({})
    readonly property int tone: BadgeTone.fromName(model.color || "")
    readonly property color toneColor: BadgeTone.color(tone, Theme.dark)
    radius: 16
    color: Qt.tint(Theme.surface, AppColors.alpha(toneColor, 0.08))
    border.width: 1
    border.color: AppColors.alpha(toneColor, 0.35)
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                name: "storefront"
                size: 22
                color: root.toneColor
            }
            AppText {
                objectName: "planModelTitle"
                Layout.fillWidth: true
                text: root.model.title || ""
                textStyle: "titleSmall"
                weight: 700
                wrapMode: Text.Wrap
            }
        }
        AppText {
            objectName: "planModelBody"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.model.body || ""
            textStyle: "bodySmall"
            lineHeight: 1.8
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: (root.model.chips || []).length > 0
            Repeater {
                model: root.model.chips || []
                delegate: BadgeChip {
                    required property var modelData
                    objectName: "planModelChip"
                    small: true
                    tone: BadgeTone.Info
                    backdrop: root.color
                    label: modelData
                }
            }
        }
    }
}
