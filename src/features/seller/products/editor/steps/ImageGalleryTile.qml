import QtQuick
import QtQuick.Layouts
import Kelvaro

// One picture of the images step: the square picture in a border that is red with
// errors, amber for the cover and otherwise clear; the cover's star in its top start
// corner and the menu button in its top end corner; under it the moves with the
// place between them, the tie's caption and the tile's errors.
//
// A click or Enter views it full screen; a long press, a right click, the menu button,
// the context-menu key or Shift+F10 opens its menu.
Item {
    id: tile
    objectName: "imageTile"
    property var body: null
    property var item: ({})
    property real side: 100
    readonly property int mediaId: item.mediaId || 0
    readonly property bool hasError: (item.error || "") !== ""
    readonly property color borderColor: hasError ? Theme.error : item.isCover ? "#F59E0B" : "transparent"
    width: side
    implicitHeight: column.implicitHeight
    height: implicitHeight

    function openMenu() {
        if (tile.body)
            tile.body.openMenu(tile.mediaId)
    }

    Column {
        id: column
        width: tile.side
        spacing: 4

        Item {
            objectName: "imageTilePicture"
            width: tile.side
            height: tile.side

            Rectangle {
                objectName: "imageTileBorder"
                anchors.fill: parent
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: tile.borderColor
            }
            AppImage {
                anchors.fill: parent
                anchors.margins: 2
                radius: 10
                image: tile.item.image
                fit: NetworkImage.Cover
                fallbackIcon: "image"
            }
            MouseArea {
                id: tap
                objectName: "imageTileTap"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: ImagesStepTexts.picture(tile.item.position || "")
                onClicked: mouse => {
                    if (mouse.button === Qt.RightButton)
                        tile.openMenu()
                    else if (tile.body)
                        tile.body.view(tile.mediaId)
                }
                onPressAndHold: mouse => {
                    if (mouse.button === Qt.LeftButton)
                        tile.openMenu()
                }
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                        if (tile.body)
                            tile.body.view(tile.mediaId)
                    } else if (event.key === Qt.Key_Menu
                               || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                        tile.openMenu()
                    } else {
                        return
                    }
                    event.accepted = true
                }
                StateLayer {
                    radius: 12
                    tint: Theme.onSurface
                    hovered: tap.containsMouse
                    pressed: tap.pressed
                }
                FocusRing {
                    shown: tap.activeFocus
                    radius: 15
                }
            }
            Rectangle {
                objectName: "imageTileCover"
                visible: tile.item.isCover === true
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 6
                width: 26
                height: 26
                radius: 13
                color: Qt.rgba(0, 0, 0, 0.45)
                AppIcon {
                    anchors.centerIn: parent
                    name: "star"
                    size: 18
                    color: "#FBBF24"
                }
            }
            Rectangle {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                width: 32
                height: 32
                radius: 16
                color: Qt.rgba(0, 0, 0, 0.45)
                IconButton {
                    objectName: "imageTileMenu"
                    anchors.fill: parent
                    icon: "more_vert"
                    iconSize: 20
                    color: "white"
                    tooltip: ImagesStepTexts.options
                    onClicked: tile.openMenu()
                }
            }
        }

        RowLayout {
            width: tile.side
            spacing: 0
            IconButton {
                objectName: "imageTileBack"
                icon: "arrow_back"
                mirrorIcon: true
                tooltip: ImagesStepTexts.previous
                enabled: tile.item.canBack === true
                onClicked: tile.body.move(tile.item.index, -1)
            }
            AppText {
                objectName: "imageTilePosition"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: tile.item.position || ""
                textStyle: "labelLarge"
                weight: 700
                color: Theme.onSurfaceVariant
            }
            IconButton {
                objectName: "imageTileForward"
                icon: "arrow_forward"
                mirrorIcon: true
                tooltip: ImagesStepTexts.next
                enabled: tile.item.canForward === true
                onClicked: tile.body.move(tile.item.index, 1)
            }
        }
        AppText {
            objectName: "imageTileCaption"
            width: tile.side
            visible: text !== ""
            text: tile.item.caption || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
        }
        AppText {
            objectName: "imageTileError"
            width: tile.side
            visible: tile.hasError
            text: tile.item.error || ""
            textStyle: "bodySmall"
            color: Theme.error
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
