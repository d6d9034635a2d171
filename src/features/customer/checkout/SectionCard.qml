import QtQuick
import QtQuick.Layouts
import Kelvaro

// The frame of a checkout section (and of the order-detail sections): an icon, the
// title in bold filling the row, an optional trailing control, then the body; 14
// logical pixels below the card.
SoftCard {
    id: root
    property string icon
    property string title
    property Item trailing: null
    default property alias body: bodyColumn.data
    property real bottomMargin: 14

    Layout.fillWidth: true
    Layout.bottomMargin: bottomMargin

    onTrailingChanged: if (trailing) trailing.parent = trailingSlot

    ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                name: root.icon
                size: 20
                color: Theme.primary
            }
            AppText {
                objectName: "sectionTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleSmall"
                weight: 700
                elide: Text.ElideRight
            }
            Item {
                id: trailingSlot
                implicitWidth: root.trailing ? root.trailing.implicitWidth : 0
                implicitHeight: root.trailing ? root.trailing.implicitHeight : 0
            }
        }
        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            spacing: 10
        }
    }
}
