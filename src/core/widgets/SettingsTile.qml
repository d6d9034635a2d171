import QtQuick
import QtQuick.Layouts
import Kelvaro

// One row of a settings or navigation card: an icon, a title, an optional subtitle
// and a trailing chevron (or an item of the row's own, such as a switch). Through its
// TapLayer it takes the focus by Tab with a ring, answers Enter and Space, and shows
// the state layer. Rows of one card are separated by thin dividers (set `divider`).
Item {
    id: root
    objectName: "settingsTile"
    property string icon
    property string title
    property string subtitle
    // Colour of icon and title; the primary colour for the icon and the text colour
    // for the title when not set.
    property var color: undefined
    property bool chevron: true
    property bool divider: false
    property Item trailing: null
    property bool interactive: true
    signal clicked()

    implicitHeight: Math.max(60, row.implicitHeight + 24)
    implicitWidth: row.implicitWidth + 32
    onTrailingChanged: if (trailing) trailing.parent = trailingSlot

    Rectangle {
        visible: root.divider
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        height: 1
        color: Theme.outlineVariant
    }
    // Under the row, so that a trailing control keeps its own clicks.
    TapLayer {
        objectName: "settingsTileTap"
        visible: root.interactive
        enabled: root.interactive && root.enabled
        ringOffset: -2
        radius: 12
        tint: Theme.primary
        accessibleName: root.title
        onActivated: root.clicked()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14
        AppIcon {
            objectName: "settingsTileIcon"
            name: root.icon
            size: 22
            color: root.color !== undefined ? root.color : Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "settingsTileTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "bodyLarge"
                weight: 500
                color: root.color !== undefined ? root.color : Theme.onSurface
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "settingsTileSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
            }
        }
        Item {
            id: trailingSlot
            visible: root.trailing !== null
            Layout.preferredWidth: root.trailing ? root.trailing.implicitWidth : 0
            Layout.preferredHeight: root.trailing ? root.trailing.implicitHeight : 0
        }
        AppIcon {
            visible: root.chevron && root.trailing === null
            name: "chevron_right"
            size: 20
            mirrorInRtl: true
            color: Theme.onSurfaceVariant
        }
    }
}
