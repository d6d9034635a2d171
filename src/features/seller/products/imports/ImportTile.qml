import QtQuick
import QtQuick.Layouts
import Kelvaro

// A past import in the list: a table icon for a CSV and a picture icon otherwise, the
// file's name, its kind and time, the three counts once it finished, and its status.
// Tab reaches it with a ring; Enter and Space open its report.
SoftCard {
    id: root
    objectName: "importTile"
    property var modelData
    property int index
    signal opened()

    interactive: true
    padding: 14
    onClicked: root.opened()

    RowLayout {
        spacing: 12
        AppIcon {
            objectName: "importTileIcon"
            Layout.alignment: Qt.AlignTop
            name: root.modelData.csv ? "grid_view" : "image"
            size: 24
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "importTileTitle"
                Layout.fillWidth: true
                text: root.modelData.title
                textStyle: "bodyLarge"
                weight: 500
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "importTileSubtitle"
                Layout.fillWidth: true
                text: root.modelData.subtitle
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "importTileCounts"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.modelData.counts
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
        }
        BadgeChip {
            objectName: "importTileStatus"
            small: true
            label: root.modelData.statusLabel
            tone: BadgeTone.fromName(root.modelData.statusColor)
        }
    }
}
