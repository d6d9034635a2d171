import QtQuick
import QtQuick.Layouts
import Kelvaro

// A bordered category tile: its picture (a label icon when none) over its name; a tap
// opens the category's product list.
Rectangle {
    id: tile
    objectName: "categoryTile:" + (category ? category.slug : "")
    property var category: ({})
    implicitHeight: width / 0.82
    radius: 14
    color: Theme.surface
    border.color: Theme.outlineVariant
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Item { Layout.fillHeight: true }
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 46
            Layout.preferredHeight: 46
            AppImage {
                visible: tile.category.picture !== ""
                anchors.fill: parent
                url: tile.category.picture || ""
                fit: NetworkImage.Contain
                radius: 10
                background: "transparent"
            }
            AppIcon { visible: !tile.category.picture; anchors.centerIn: parent; name: "local_offer"; color: Theme.primary; size: 30 }
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: tile.category.name || ""
            textStyle: "labelSmall"
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Item { Layout.fillHeight: true }
    }
    TapLayer { radius: 14; onActivated: Links.push(Routes.categoryPath(tile.category.slug)) }
}
