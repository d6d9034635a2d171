import QtQuick
import QtQuick.Layouts
import Kelvaro

// One catalogue item: its picture (72 square, an image icon without one), its name in
// bold on at most two lines, the brand and category on one muted line, the facts
// (lowest price, sellers, variants when more than one, the seller's own offer) wrapping
// under them, and a chevron at the end. A click, Enter or Space opens it.
SoftCard {
    id: root
    objectName: "catalogCard"
    // {id, name, image, line, price, sellers, variants, offer}
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal tapped()
    interactive: true
    padding: 12
    Accessible.name: row.name || ""
    onClicked: root.tapped()

    RowLayout {
        spacing: 12

        AppImage {
            objectName: "catalogCardImage"
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            Layout.alignment: Qt.AlignVCenter
            image: root.row.image
            radius: 12
            fallbackIcon: "image"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            AppText {
                objectName: "catalogCardName"
                Layout.fillWidth: true
                text: root.row.name || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "catalogCardLine"
                Layout.fillWidth: true
                text: root.row.line || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                AppText {
                    objectName: "catalogCardPrice"
                    visible: text !== ""
                    text: root.row.price || ""
                    textStyle: "labelMedium"
                    weight: Font.Bold
                }
                AppText {
                    objectName: "catalogCardSellers"
                    text: root.row.sellers || ""
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "catalogCardVariants"
                    visible: text !== ""
                    text: root.row.variants || ""
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                BadgeChip {
                    objectName: "catalogCardOffer"
                    visible: label !== ""
                    small: true
                    tone: BadgeTone.Success
                    icon: "check"
                    label: root.row.offer || ""
                }
            }
        }
        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right"
            mirrorInRtl: true
            size: 22
            color: Theme.onSurfaceVariant
        }
    }
}
