import QtQuick
import QtQuick.Layouts
import Kelvaro

// The stock row above its movements: picture, title, the warehouse, shelf and alert
// line, and the quantity in this warehouse at the end.
SoftCard {
    id: root
    objectName: "movementsRowHeader"
    property var row: ({})
    property string quantityCaption

    RowLayout {
        spacing: 12
        AppImage {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignVCenter
            url: root.row.image || ""
            radius: 10
            fallbackIcon: "image"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "movementsRowTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textStyle: "titleSmall"
                weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                objectName: "movementsRowDetails"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.details || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        ColumnLayout {
            spacing: 0
            AppText {
                objectName: "movementsRowQuantity"
                Layout.alignment: Qt.AlignHCenter
                text: root.row.quantity || ""
                textStyle: "titleLarge"
                weight: 800
            }
            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: root.quantityCaption
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
            }
        }
    }
}
