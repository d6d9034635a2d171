import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// The choice of look: system, light or dark, as a segmented button (the About screen)
// or as three rows (the theme sheet). Choosing applies at once.
Item {
    id: root
    objectName: "themeModePicker"
    property bool segmented: true
    signal chosen(int mode)

    readonly property var modes: [
        { value: Theme.System, label: WidgetTexts.themeSystem, icon: "brightness_auto" },
        { value: Theme.Light, label: WidgetTexts.themeLight, icon: "light_mode" },
        { value: Theme.Dark, label: WidgetTexts.themeDark, icon: "dark_mode" }
    ]
    function choose(mode) {
        Theme.mode = mode
        chosen(mode)
    }

    implicitWidth: segmented ? segments.implicitWidth : 320
    implicitHeight: segmented ? segments.implicitHeight : list.implicitHeight

    SegmentedButtons {
        id: segments
        visible: root.segmented
        anchors.fill: parent
        options: root.modes
        currentValue: Theme.mode
        onActivated: value => root.choose(value)
    }

    ColumnLayout {
        id: list
        visible: !root.segmented
        width: parent.width
        spacing: 8
        Repeater {
            model: root.modes
            Item {
                id: tile
                objectName: "themeMode_" + modelData.value
                readonly property bool current: modelData.value === Theme.mode
                Layout.fillWidth: true
                implicitHeight: 56
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: tile.current ? Theme.primaryContainer : Theme.surfaceContainerLow
                }
                Ripple {
                    anchors.fill: parent
                    clipRadius: 14
                    pressed: mouse.pressed
                    active: mouse.pressed || mouse.containsMouse
                    color: AppColors.alpha(Theme.primary, 0.08)
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12
                    AppIcon {
                        name: modelData.icon
                        color: tile.current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: modelData.label
                        textStyle: "titleMedium"
                        weight: tile.current ? 700 : 500
                        tight: true
                        color: tile.current ? Theme.onPrimaryContainer : Theme.onSurface
                    }
                    AppIcon {
                        visible: tile.current
                        name: "check_circle"
                        color: Theme.primary
                    }
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.choose(modelData.value)
                }
            }
        }
    }
}
