import QtQuick
import QtQuick.Controls.Material.impl
import Kelvaro

// A row of joined choices, one of them current. options: [{value, label, icon}].
Item {
    id: root
    objectName: "segmentedButtons"
    property var options: []
    property var currentValue: undefined
    property real iconSize: 18
    signal activated(var value)

    implicitHeight: 44
    implicitWidth: row.implicitWidth

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
    }
    Row {
        id: row
        anchors.fill: parent
        Repeater {
            id: repeater
            model: root.options
            Item {
                id: segment
                objectName: "segment_" + modelData.value
                readonly property bool current: modelData.value === root.currentValue
                readonly property bool first: index === 0
                readonly property bool last: index === repeater.count - 1
                width: root.width > 0 ? root.width / Math.max(1, repeater.count) : implicitWidth
                height: root.height
                implicitWidth: content.implicitWidth + 32
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: current
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        root.activated(modelData.value)
                    }
                }

                PaintedRect {
                    // Only the outer ends of the row are round.
                    readonly property bool atLeft: segment.x < 1
                    readonly property bool atRight: segment.x + segment.width > row.width - 1
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: segment.current
                    color: Theme.primaryContainer
                    radius: 0
                    topLeftRadius: atLeft ? height / 2 : 0
                    bottomLeftRadius: atLeft ? height / 2 : 0
                    topRightRadius: atRight ? height / 2 : 0
                    bottomRightRadius: atRight ? height / 2 : 0
                }
                // The divider on the side of the previous segment.
                Rectangle {
                    visible: !segment.first
                    anchors.left: parent.left
                    width: 1
                    height: parent.height
                    color: Theme.outline
                }
                Ripple {
                    anchors.fill: parent
                    clipRadius: 0
                    pressed: mouse.pressed
                    active: mouse.pressed || mouse.containsMouse
                    color: AppColors.alpha(Theme.primary, 0.08)
                }
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        visible: (modelData.icon || "") !== ""
                        name: modelData.icon || ""
                        size: root.iconSize
                        color: segment.current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppText {
                        text: modelData.label
                        textStyle: "labelLarge"
                        weight: segment.current ? 700 : 500
                        tight: true
                        color: segment.current ? Theme.onPrimaryContainer : Theme.onSurface
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                FocusRing {
                    shown: segment.activeFocus
                    offset: -2
                    radius: height / 2
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.activated(modelData.value)
                }
            }
        }
    }
}
