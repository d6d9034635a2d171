import QtQuick
import QtQuick.Layouts
import Kelvaro

// The strip of pictures picked for a message or form: the title with the count, an
// add tile while there is room and one thumbnail per path with a remove button. It
// keeps nothing itself: every change is handed to `changed` as a new list.
Item {
    id: root
    objectName: "attachmentsPicker"
    property var paths: []
    property int max: 4
    property string label: ThreadTexts.attachImage
    signal changed(var paths)

    implicitHeight: column.implicitHeight
    implicitWidth: 320

    function add() {
        if (!enabled)
            return
        const picked = ImagePicker.pickImages(root, root.paths.length)
        if (picked.length > 0)
            root.changed(root.paths.concat(picked))
    }

    function removeAt(i) {
        if (!enabled)
            return
        const next = root.paths.slice()
        next.splice(i, 1)
        root.changed(next)
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            AppText {
                objectName: "attachmentsLabel"
                Layout.fillWidth: true
                text: root.label
                textStyle: "labelMedium"
            }
            AppText {
                objectName: "attachmentsCount"
                text: Fmt.number(root.paths.length) + ThreadTexts.of + Fmt.number(root.max)
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
            }
        }

        ListView {
            objectName: "attachmentsStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 82
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            header: Item {
                visible: root.paths.length < root.max
                width: visible ? 92 : 0
                height: 82
                Rectangle {
                    id: addTile
                    objectName: "attachmentsAdd"
                    // At the strip's start (mirrored in right-to-left), 10 pixels before
                    // the first thumbnail.
                    anchors.left: parent.left
                    width: 82
                    height: 82
                    radius: 12
                    color: addMouse.containsMouse ? AppColors.alpha(Theme.primary, 0.08) : "transparent"
                    border.width: activeFocus ? 2 : 1
                    border.color: activeFocus ? Theme.primary : Theme.outline
                    opacity: root.enabled ? 1 : 0.5
                    activeFocusOnTab: root.enabled
                    Accessible.role: Accessible.Button
                    Accessible.name: root.label
                    Keys.onReturnPressed: root.add()
                    Keys.onSpacePressed: root.add()
                    AppIcon {
                        anchors.centerIn: parent
                        name: "add_photo_alternate"
                        size: 28
                        color: Theme.primary
                    }
                    MouseArea {
                        id: addMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: root.enabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.add()
                    }
                }
            }
            model: root.paths
            delegate: Item {
                id: thumb
                objectName: "attachmentsThumb"
                required property var modelData
                required property int index
                width: 82
                height: 82
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: Theme.surfaceContainerHigh
                    visible: picture.status !== PickedThumbnail.Ready
                    AppIcon {
                        objectName: "attachmentsBroken"
                        anchors.centerIn: parent
                        visible: picture.status === PickedThumbnail.Error || thumb.modelData === ""
                        name: "broken_image"
                        size: 28
                        color: Theme.onSurfaceVariant
                    }
                }
                // Cut to fill the tile, its corners rounded like the tile's.
                PickedThumbnail {
                    id: picture
                    objectName: "attachmentsPicture"
                    anchors.fill: parent
                    path: thumb.modelData
                    radius: 12
                }
                Rectangle {
                    objectName: "attachmentsRemove"
                    width: 22
                    height: 22
                    radius: 11
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 2
                    color: Qt.rgba(0, 0, 0, removeMouse.containsMouse ? 0.7 : 0.55)
                    border.width: activeFocus ? 2 : 0
                    border.color: "#FFFFFF"
                    activeFocusOnTab: root.enabled
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: root.removeAt(thumb.index)
                    Keys.onSpacePressed: root.removeAt(thumb.index)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 16
                        color: "#FFFFFF"
                    }
                    MouseArea {
                        id: removeMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: root.enabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.removeAt(thumb.index)
                    }
                }
            }
        }
    }
}
