import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// One row per option; the selected one is marked; clicking a row closes the sheet with
// its value.
ColumnLayout {
    id: root
    property var sheet: null
    property var options: []
    property var selected: undefined
    property bool hasSelected: false
    spacing: 4

    Repeater {
        model: root.options
        Item {
            id: row
            objectName: "option" + index
            readonly property bool isSelected: root.hasSelected && modelData.value === root.selected
            Layout.fillWidth: true
            implicitHeight: Math.max(52, content.implicitHeight + 16)
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: row.isSelected ? AppColors.alpha(Theme.primary, 0.1) : "transparent"
            }
            Ripple {
                anchors.fill: parent
                clipRadius: 14
                pressed: mouse.pressed
                active: mouse.pressed || mouse.containsMouse
                color: AppColors.alpha(Theme.primary, 0.08)
            }
            RowLayout {
                id: content
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 12
                AppIcon {
                    visible: (modelData.icon || "") !== ""
                    name: modelData.icon || ""
                    color: row.isSelected ? Theme.primary : Theme.onSurfaceVariant
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        Layout.fillWidth: true
                        text: modelData.label
                        textStyle: "titleMedium"
                        weight: row.isSelected ? 700 : -1
                        color: row.isSelected ? Theme.primary : Theme.onSurface
                        tight: true
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        visible: (modelData.subtitle || "") !== ""
                        Layout.fillWidth: true
                        text: modelData.subtitle || ""
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                    }
                }
                AppIcon {
                    objectName: "optionCheck"
                    visible: row.isSelected
                    name: "check_circle"
                    color: Theme.primary
                }
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: if (root.sheet) root.sheet.closeWith(modelData.value)
            }
        }
    }
}
