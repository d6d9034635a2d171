import QtQuick
import QtQuick.Controls.Material.impl
import Kelvaro

// The bottom navigation of a shell: items [{icon, label, badge}], the current one
// marked by a stadium behind its icon; counts show as badges on the icons.
Rectangle {
    id: root
    objectName: "navigationBar"
    property var items: []
    property int currentIndex: 0
    // Icons of the items not chosen are drawn in outline, the chosen one filled.
    property bool outlineUnselected: false
    signal activated(int index)

    implicitHeight: 68
    implicitWidth: 400
    color: Theme.surface

    // Toasts stand above the bar, never over its labels.
    ToastClearance {
        anchors.fill: parent
    }
    // The one-pixel top border.
    property color borderColor: Theme.outline
    Rectangle {
        objectName: "navigationBarBorder"
        width: parent.width
        height: 1
        color: root.borderColor
    }
    Row {
        anchors.fill: parent
        Repeater {
            id: repeater
            model: root.items
            Item {
                id: cell
                objectName: "navItem" + index
                readonly property bool current: index === root.currentIndex
                width: root.width / Math.max(1, repeater.count)
                height: root.height
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        event.accepted = true
                        root.activated(index)
                    }
                }
                FocusRing {
                    shown: cell.activeFocus
                    offset: -4
                    radius: 12
                }

                Ripple {
                    anchors.centerIn: indicator
                    width: 64
                    height: 32
                    clipRadius: 16
                    pressed: mouse.pressed
                    active: mouse.pressed || mouse.containsMouse
                    color: AppColors.alpha(Theme.primary, 0.08)
                }
                Rectangle {
                    id: indicator
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 8
                    width: cell.current ? 60 : 32
                    height: 32
                    radius: 16
                    color: cell.current ? AppColors.alpha(Theme.primary, Theme.navigationIndicatorAlpha) : "transparent"
                    Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                }
                CountBadge {
                    anchors.centerIn: indicator
                    count: modelData.badge || 0
                    AppIcon {
                        objectName: "navIcon"
                        name: modelData.icon
                        outlined: root.outlineUnselected && !cell.current
                        size: 24
                        color: cell.current ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: indicator.bottom
                    anchors.topMargin: 4
                    text: modelData.label
                    textStyle: "labelSmall"
                    size: 11.5
                    weight: cell.current ? 700 : 500
                    tight: true
                    color: cell.current ? Theme.primary : Theme.onSurfaceVariant
                }
                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.activated(index)
                }
            }
        }
    }
}
