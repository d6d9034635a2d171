import QtQuick
import QtQuick.Layouts
import Kelvaro

// The rail of root categories; the chosen one stands on the surface colour with a
// primary bar on its start edge.
Rectangle {
    id: rail
    objectName: "categoryRail"
    property var roots: []
    property int selectedIndex: 0
    signal selected(int index)
    color: Theme.surfaceContainerLow

  AppListView {
    anchors.fill: parent
    topMargin: 8
    bottomMargin: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: rail.roots
    delegate: Rectangle {
        id: entry
        required property var modelData
        required property int index
        readonly property bool chosen: index === rail.selectedIndex
        objectName: "railItem:" + modelData.slug
        width: rail.width
        height: col.implicitHeight + 20
        color: chosen ? Theme.surface : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Rectangle {
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 3
            color: Theme.primary
            opacity: entry.chosen ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        ColumnLayout {
            id: col
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 6
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 44; height: 44; radius: 22
                clip: true
                color: entry.chosen ? AppColors.alpha(Theme.primary, 0.12) : Theme.surfaceContainerHigh
                AppImage {
                    visible: entry.modelData.picture !== ""
                    anchors.fill: parent
                    anchors.margins: 6
                    url: entry.modelData.picture
                    fit: NetworkImage.Contain
                    background: "transparent"
                }
                AppIcon { visible: entry.modelData.picture === ""; anchors.centerIn: parent; name: "category"; size: 20; color: Theme.primary }
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: entry.modelData.name
                textStyle: "labelSmall"
                weight: entry.chosen ? Font.Bold : Font.Medium
                color: entry.chosen ? Theme.primary : Theme.onSurface
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
        TapLayer { radius: 0; ringOffset: -2; onActivated: rail.selected(entry.index) }
    }
}
}
