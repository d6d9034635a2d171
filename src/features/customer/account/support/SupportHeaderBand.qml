import QtQuick
import QtQuick.Layouts
import Kelvaro

// The band above a ticket's or a dispute's conversation: the subject with the status
// chip at its end and a wrap of small chips ({label, tone, icon, path}; a chip with a
// path opens it).
Rectangle {
    id: root
    objectName: "supportHeader"
    property string title
    property string statusLabel
    property string statusColor
    property var chips: []
    color: Theme.surfaceContainerLow
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppText {
                objectName: "supportHeaderTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleMedium"
                weight: Font.Bold
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "supportHeaderStatus"
                backdrop: root.color
                label: root.statusLabel
                tone: BadgeTone.fromName(root.statusColor)
                visible: root.statusLabel !== ""
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: root.chips.length > 0
            Repeater {
                model: root.chips
                delegate: Item {
                    id: chip
                    objectName: "supportHeaderChip"
                    required property var modelData
                    readonly property string label: modelData.label
                    implicitWidth: badge.implicitWidth
                    implicitHeight: badge.implicitHeight
                    BadgeChip {
                        id: badge
                        small: true
                        backdrop: root.color
                        label: chip.modelData.label
                        tone: chip.modelData.tone
                        icon: chip.modelData.icon || ""
                    }
                    TapLayer {
                        anchors.fill: parent
                        visible: (chip.modelData.path || "") !== ""
                        enabled: visible
                        radius: height / 2
                        accessibleName: chip.modelData.label
                        onActivated: Router.push(chip.modelData.path)
                    }
                }
            }
        }
    }
}
