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
            // Plain anchors rather than a layout: the texts wrap to the width left between
            // the icons, and their height never feeds back into that width.
            Item {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                implicitHeight: Math.max(texts.implicitHeight, 22)
                AppIcon {
                    id: leading
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (modelData.icon || "") !== ""
                    name: modelData.icon || ""
                    color: row.isSelected ? Theme.primary : Theme.onSurfaceVariant
                }
                Column {
                    id: texts
                    anchors.left: leading.visible ? leading.right : parent.left
                    anchors.right: check.visible ? check.left : parent.right
                    anchors.leftMargin: leading.visible ? 12 : 0
                    anchors.rightMargin: check.visible ? 12 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        width: parent.width
                        text: modelData.label
                        textStyle: "titleMedium"
                        weight: row.isSelected ? 700 : -1
                        color: row.isSelected ? Theme.primary : Theme.onSurface
                        tight: true
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        visible: (modelData.subtitle || "") !== ""
                        width: parent.width
                        text: modelData.subtitle || ""
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                    }
                }
                AppIcon {
                    id: check
                    objectName: "optionCheck"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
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
