import QtQuick
import QtQuick.Layouts
import Kelvaro

// The row of the tickets, returns and disputes lists: an optional picture, the title
// with the status chip at its end, and "#" with the number followed by the meta texts,
// both read right to left whatever they begin with.
SoftCard {
    id: root
    objectName: "ticketTile"
    property string number
    property string title
    property string statusLabel
    property string statusColor
    property var meta: []
    property Component leading: null
    interactive: true
    padding: 14

    // Right to left although it begins with the code, which is isolated so that its
    // own left-to-right order does not carry over to the Persian that follows.
    readonly property string metaLine: Fmt.paragraph([Fmt.ltr("#" + Fmt.digits(number))]
                                                     .concat(meta.filter(m => m !== undefined && m !== null && m !== ""))
                                                     .join(" · "))

    RowLayout {
        spacing: 10
        Loader {
            active: root.leading !== null
            visible: active
            sourceComponent: root.leading
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "ticketTileTitle"
                    Layout.fillWidth: true
                    text: Fmt.paragraph(root.title)
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "ticketTileStatus"
                    small: true
                    label: root.statusLabel
                    tone: BadgeTone.fromName(root.statusColor)
                    visible: root.statusLabel !== ""
                }
            }
            AppText {
                objectName: "ticketTileMeta"
                Layout.fillWidth: true
                text: root.metaLine
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
