import QtQuick
import QtQuick.Layouts
import Kelvaro

// A rounded bordered card whose title row folds its content open and shut (click,
// Enter or Space on the row). The content is whatever the card is given.
Item {
    id: root
    property string title
    property string subtitle
    property string icon
    property bool expanded: false
    property real radius: 16
    default property alias content: body.data

    implicitHeight: frame.implicitHeight

    Rectangle {
        id: frame
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: column.implicitHeight
        radius: root.radius
        color: Theme.surface
        border.width: 1
        border.color: Theme.dark ? AppColors.alpha(Theme.outline, 0.6) : Theme.outlineVariant

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            Item {
                objectName: "foldCardHeader"
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 28

                RowLayout {
                    id: header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12
                    AppIcon {
                        visible: root.icon !== ""
                        name: root.icon
                        size: 22
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            horizontalAlignment: Text.AlignLeft
                            objectName: "foldCardTitle"
                            Layout.fillWidth: true
                            text: root.title
                            textStyle: "titleSmall"
                            weight: 700
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            horizontalAlignment: Text.AlignLeft
                            objectName: "foldCardSubtitle"
                            Layout.fillWidth: true
                            visible: root.subtitle !== ""
                            text: root.subtitle
                            textStyle: "bodySmall"
                            color: Theme.onSurfaceVariant
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            wrapMode: Text.Wrap
                        }
                    }
                    AppIcon {
                        name: root.expanded ? "expand_less" : "expand_more"
                        size: 22
                        color: Theme.onSurfaceVariant
                    }
                }
                TapLayer {
                    objectName: "foldCardToggle"
                    radius: root.radius
                    accessibleName: root.title
                    onActivated: root.expanded = !root.expanded
                }
            }

            Item {
                id: body
                visible: root.expanded
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: visible ? 14 : 0
                implicitHeight: visible && children.length > 0 ? children[0].implicitHeight : 0
                Binding {
                    target: body.children.length > 0 ? body.children[0] : null
                    property: "width"
                    value: body.width
                    when: body.children.length > 0
                }
            }
        }
    }
}
