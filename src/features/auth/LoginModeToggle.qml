import QtQuick
import QtQuick.Layouts
import Kelvaro

// The switch between sign-in by code (0) and by password (1).
Rectangle {
    id: root
    objectName: "loginModeToggle"
    property int mode: 0
    signal changed(int mode)
    implicitHeight: 48
    radius: 14
    color: Theme.dark ? Theme.surfaceContainerHigh : Theme.surfaceContainer

    RowLayout {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        Repeater {
            model: [
                { mode: 0, label: LoginTexts.otpModeLabel, icon: "sms" },
                { mode: 1, label: LoginTexts.passwordModeLabel, icon: "lock" }
            ]
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool selected: root.mode === modelData.mode
                objectName: "loginMode" + modelData.mode
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                radius: 11
                color: selected ? Theme.surface : "transparent"
                Behavior on color { ColorAnimation { duration: 200 } }
                SoftShadow {
                    visible: segment.selected
                    anchors.fill: parent
                    anchors.margins: -blur
                    radius: segment.radius
                    blur: 8
                    offsetY: 2
                    color: Qt.rgba(0, 0, 0, Theme.dark ? 0.3 : 0.08)
                    z: -1
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.modelData.icon
                        size: 18
                        color: segment.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        textStyle: "labelLarge"
                        weight: segment.selected ? 700 : 500
                        color: segment.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.enabled
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.changed(segment.modelData.mode)
                }
            }
        }
    }
}
