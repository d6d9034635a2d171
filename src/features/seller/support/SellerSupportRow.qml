import QtQuick
import QtQuick.Layouts
import Kelvaro

// A row of the tickets and disputes queues: the title (one line) with the status chip
// at its end and a muted line of facts under it; the whole card opens the thread.
SoftCard {
    id: root
    objectName: "sellerSupportRow"
    // {title, statusLabel, statusColor, meta}
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal opened()
    interactive: true
    padding: 14
    onClicked: root.opened()

    ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "sellerSupportRowTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "sellerSupportRowStatus"
                small: true
                label: root.row.statusLabel || ""
                tone: BadgeTone.fromName(root.row.statusColor || "")
                visible: label !== ""
            }
        }
        AppText {
            objectName: "sellerSupportRowMeta"
            Layout.fillWidth: true
            text: root.row.meta || ""
            textStyle: "labelSmall"
            color: Theme.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }
}
