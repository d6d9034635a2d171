import QtQuick
import QtQuick.Layouts
import Kelvaro

// One stock row of the inventory (InventoryRules::tile): the picture, the product's
// name, the variant and code line, the warehouse, shelf and level chips, and at the
// end the quantity in the level's colour (∞ for a row that does not track stock), the
// alert threshold and the price. A click, Enter or Space opens the row.
SoftCard {
    id: root
    objectName: "stockTile"
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal tapped()

    shadow: true
    padding: 12
    Accessible.name: root.row.name || ""

    // A row replaced in place lays its body out anew (the layouts keep the sizes they
    // measured first).
    function remake() {
        body.active = false
        body.active = true
    }
    onRowChanged: remake()

    Item {
        implicitWidth: body.item ? body.item.implicitWidth : 0
        implicitHeight: body.item ? body.item.implicitHeight : 0

        MouseArea {
            id: tap
            objectName: "stockTileTap"
            anchors.fill: parent
            anchors.margins: -root.padding
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: root.row.name || ""
            onClicked: root.tapped()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    root.tapped()
                }
            }
            StateLayer {
                radius: root.radius
                tint: Theme.primary
                hovered: tap.containsMouse
                pressed: tap.pressed
                focused: tap.activeFocus
            }
            FocusRing {
                shown: tap.activeFocus
                offset: -2
                radius: root.radius - 2
            }
        }

        Loader {
            id: body
            width: parent.width
            sourceComponent: bodyComponent
        }
    }

    Component {
        id: bodyComponent
        RowLayout {
            spacing: 12

            AppImage {
                objectName: "stockTileImage"
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                Layout.alignment: Qt.AlignTop
                image: root.row.image
                fit: NetworkImage.Cover
                radius: 10
                fallbackIcon: "image"
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "stockTileName"
                    Layout.fillWidth: true
                    text: root.row.name || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "stockTileDetails"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.row.details || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Flow {
                    objectName: "stockTileChips"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    spacing: 6
                    visible: (root.row.warehouse || "") !== "" || (root.row.shelf || "") !== ""
                             || (root.row.levelText || "") !== ""
                    BadgeChip {
                        objectName: "stockTileWarehouse"
                        visible: (root.row.warehouse || "") !== ""
                        small: true
                        label: root.row.warehouse || ""
                        icon: root.row.warehouseOwn === false ? "lock" : "warehouse"
                        tone: root.row.warehouseOwn === false ? BadgeTone.Info : BadgeTone.Neutral
                    }
                    BadgeChip {
                        objectName: "stockTileShelf"
                        visible: (root.row.shelf || "") !== ""
                        small: true
                        label: root.row.shelf || ""
                        tone: BadgeTone.Neutral
                    }
                    BadgeChip {
                        objectName: "stockTileLevel"
                        visible: (root.row.levelText || "") !== ""
                        small: true
                        label: root.row.levelText || ""
                        tone: root.row.level === "out" ? BadgeTone.Sale : BadgeTone.Warning
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                AppText {
                    objectName: "stockTileQuantity"
                    Layout.alignment: Qt.AlignRight
                    text: root.row.quantity || ""
                    textStyle: "titleLarge"
                    weight: 800
                    // The level's colour, moved only as far as it needs to read on the card.
                    color: AppColors.readable(root.row.levelColor || Theme.onSurface, Theme.surface)
                }
                AppText {
                    objectName: "stockTileAlert"
                    Layout.alignment: Qt.AlignRight
                    visible: text !== ""
                    text: root.row.alert || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "stockTilePrice"
                    Layout.alignment: Qt.AlignRight
                    text: root.row.price || ""
                    textStyle: "labelLarge"
                    weight: Font.Medium
                }
            }
        }
    }
}
