import QtQuick
import QtQuick.Layouts
import Kelvaro

// One message of a ticket or dispute: the sender line, then a bubble with the text,
// the attachment tiles and the time. The user's own messages stand at the end side,
// the other party's at the start side.
Item {
    id: root
    objectName: "messageBubble"
    // {body, fromOtherParty, authorName, attachments: [{url, name, isImage}], time}
    property var message: ({})
    property string otherPartyName
    readonly property bool own: !message.fromOtherParty
    readonly property string sender: own ? ThreadTexts.you
        : (message.authorName ? message.authorName : otherPartyName)
    readonly property var attachments: message.attachments || []
    // The user's own bubble is a deep violet with white text in both themes: deep enough
    // that the time line, white at 70 %, still reads at 4.5:1 (the brand violet gives it
    // 3.6:1, and the dark theme's light violet is too pale under white text at all).
    readonly property color bubbleColor: own ? "#5B21B6" : Theme.surfaceContainerHigh
    readonly property color textColor: own ? "#FFFFFF" : Theme.onSurface
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    implicitHeight: column.implicitHeight

    function open(url) {
        ImagePicker.openAttachment(root, url)
    }

    ColumnLayout {
        id: column
        spacing: 4
        width: Math.min(root.width * 0.82, Math.max(senderLine.implicitWidth, bubble.implicitWidth))
        anchors.left: root.own ? undefined : parent.left
        anchors.right: root.own ? parent.right : undefined

        AppText {
            id: senderLine
            objectName: "messageSender"
            Layout.alignment: root.own ? Qt.AlignRight : Qt.AlignLeft
            text: root.sender
            textStyle: "labelSmall"
            weight: 700
            color: root.own ? Theme.onSurfaceVariant : Theme.primary
        }

        Item {
            id: bubble
            Layout.fillWidth: true
            implicitWidth: Math.min(root.width * 0.82, content.implicitWidth + 28)
            implicitHeight: content.implicitHeight + 20

            // Rounded 18 all round but 4 at the lower corner of the sender's side.
            Rectangle {
                anchors.fill: parent
                radius: 18
                color: root.bubbleColor
            }
            Rectangle {
                width: 18
                height: 18
                anchors.bottom: parent.bottom
                anchors.left: root.own ? undefined : parent.left
                anchors.right: root.own ? parent.right : undefined
                radius: 4
                color: root.bubbleColor
            }

            ColumnLayout {
                id: content
                x: 14
                y: 10
                width: bubble.width - 28
                spacing: 0

                AppText {
                    objectName: "messageBody"
                    Layout.fillWidth: true
                    Layout.maximumWidth: root.width * 0.82 - 28
                    visible: text !== ""
                    text: root.message.body || ""
                    wrapMode: Text.Wrap
                    lineHeight: 1.8
                    color: root.textColor
                }

                Item {
                    visible: root.attachments.length > 0
                    implicitHeight: 8
                }

                Flow {
                    objectName: "messageAttachments"
                    Layout.fillWidth: true
                    Layout.maximumWidth: root.width * 0.82 - 28
                    visible: root.attachments.length > 0
                    spacing: 6
                    Repeater {
                        model: root.attachments
                        delegate: Loader {
                            required property var modelData
                            sourceComponent: modelData.isImage ? imageTile : fileTile
                            onLoaded: item.attachment = modelData
                        }
                    }
                }

                Item { implicitHeight: 4 }

                AppText {
                    objectName: "messageTime"
                    Layout.fillWidth: true
                    text: root.message.time || ""
                    size: 10
                    color: AppColors.alpha(root.textColor, 0.7)
                    horizontalAlignment: Text.AlignLeft
                    LayoutMirroring.enabled: false
                    textStyle: "bodySmall"
                }
            }
        }
    }

    Component {
        id: imageTile
        Item {
            id: tile
            objectName: "attachmentImage"
            property var attachment: ({})
            width: 88
            height: 88
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: attachment.name || ThreadTexts.fileFallbackName
            Keys.onReturnPressed: root.open(attachment.url)
            Keys.onSpacePressed: root.open(attachment.url)
            AppImage {
                anchors.fill: parent
                url: tile.attachment.url || ""
                radius: 10
                fallbackIcon: "image"
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: tileMouse.containsMouse ? AppColors.alpha(Theme.onSurface, 0.08) : "transparent"
                border.width: tile.activeFocus ? 2 : 0
                border.color: Theme.primary
            }
            MouseArea {
                id: tileMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.open(tile.attachment.url)
            }
        }
    }

    Component {
        id: fileTile
        Rectangle {
            id: chip
            objectName: "attachmentFile"
            property var attachment: ({})
            implicitWidth: chipRow.implicitWidth + 20
            implicitHeight: 32
            radius: 16
            color: AppColors.alpha(root.textColor, chipMouse.containsMouse ? 0.2 : 0.12)
            border.width: activeFocus ? 2 : 0
            border.color: Theme.primary
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: chipName.text
            Keys.onReturnPressed: root.open(attachment.url)
            Keys.onSpacePressed: root.open(attachment.url)
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "attach_file"
                    size: 16
                    color: root.textColor
                }
                AppText {
                    id: chipName
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.attachment.name ? chip.attachment.name : ThreadTexts.fileFallbackName
                    size: 12
                    tight: true
                    color: root.textColor
                    elide: Text.ElideMiddle
                    width: Math.min(implicitWidth, 220)
                }
            }
            MouseArea {
                id: chipMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.open(chip.attachment.url)
            }
        }
    }
}
