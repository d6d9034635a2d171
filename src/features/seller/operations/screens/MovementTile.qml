import QtQuick
import QtQuick.Layouts
import Kelvaro

// One movement as a timeline entry: a circle in the movement's colour (green in,
// red out, muted for none) with the line down to the next entry, unless this is
// the last one; beside it a card with the title and signed amount, the balance,
// the note, the reference (a vendor order's opens its page) and who made it, when.
Item {
    id: tile
    objectName: "movementTile"
    property var modelData: ({})
    property int index: -1
    property bool last: false
    readonly property var item: modelData || ({})
    // The colours deepen on the light surface and lighten on the dark one, so that
    // the amount reads in both.
    readonly property color tone: item.tone === "in" ? (Theme.dark ? "#34D399" : "#047857")
        : item.tone === "out" ? (Theme.dark ? "#FB7185" : "#E11D48") : Theme.onSurfaceVariant
    readonly property color linkColor: Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary

    implicitHeight: card.implicitHeight + 10

    Item {
        id: rail
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 28
        Rectangle {
            objectName: "movementLine"
            visible: !tile.last
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dot.verticalCenter
            anchors.bottom: parent.bottom
            width: 2
            color: AppColors.alpha(Theme.outline, 0.6)
        }
        Rectangle {
            id: dot
            objectName: "movementDot"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: 14
            height: 14
            radius: 7
            color: Qt.tint(Theme.surface, AppColors.alpha(tile.tone, 0.18))
            border.width: 2
            border.color: tile.tone
        }
    }

    SoftCard {
        id: card
        anchors.left: rail.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.top: parent.top
        padding: 14

        ColumnLayout {
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "movementTitle"
                    Layout.fillWidth: true
                    text: tile.item.title || ""
                    textStyle: "titleSmall"
                    weight: 700
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "movementAmount"
                    text: tile.item.amount || ""
                    textStyle: "titleMedium"
                    weight: 800
                    color: tile.tone
                }
            }
            AppText {
                objectName: "movementBalance"
                Layout.fillWidth: true
                text: tile.item.balance || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "movementNote"
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.item.note || ""
                textStyle: "bodySmall"
                wrapMode: Text.Wrap
            }
            TextButton {
                objectName: "movementOrderLink"
                visible: (tile.item.orderNumber || "") !== ""
                Layout.alignment: Qt.AlignLeading
                label: tile.item.reference || ""
                icon: "link"
                compact: true
                color: tile.linkColor
                onClicked: Router.push(Routes.sellerOrderPath(tile.item.orderNumber))
            }
            RowLayout {
                visible: (tile.item.reference || "") !== "" && (tile.item.orderNumber || "") === ""
                spacing: 6
                AppIcon {
                    name: "link"
                    size: 16
                    color: tile.linkColor
                }
                AppText {
                    objectName: "movementReference"
                    text: tile.item.reference || ""
                    textStyle: "bodySmall"
                    color: tile.linkColor
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                AppIcon {
                    name: "person"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "movementActor"
                    Layout.fillWidth: true
                    text: tile.item.actor || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "movementWhen"
                    visible: text !== ""
                    text: tile.item.when || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
