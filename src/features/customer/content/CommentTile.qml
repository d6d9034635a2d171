import QtQuick
import QtQuick.Layouts
import Kelvaro

// One comment of a post's thread, indented by its depth; replies sit on a slightly
// darker surface. Its reply button asks the section to answer it.
Item {
    id: root
    objectName: "commentTile"
    property var comment: ({})
    signal replyRequested()

    // Deep threads stop moving in once half the column is used.
    readonly property real indent: Math.min(comment.indent || 0, width / 2)
    implicitHeight: box.implicitHeight

    Rectangle {
        id: box
        // The indent stands at the start side (anchors follow the text direction).
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.indent
        implicitHeight: content.implicitHeight + 28
        height: implicitHeight
        radius: 16
        color: (root.comment.depth || 0) > 0 ? Theme.surfaceContainerHigh : Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant

        ColumnLayout {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 14
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AvatarImage {
                    size: 34
                    initials: root.comment.initial || ""
                }
                AppText {
                    objectName: "commentAuthor"
                    Layout.fillWidth: true
                    text: root.comment.userName || ""
                    textStyle: "labelLarge"
                    weight: 700
                    elide: Text.ElideRight
                    tight: true
                }
                AppText {
                    objectName: "commentTime"
                    visible: text !== ""
                    text: root.comment.timeText || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    tight: true
                }
            }
            AppText {
                objectName: "commentBody"
                Layout.fillWidth: true
                text: root.comment.body || ""
                lineHeight: 1.8 / Theme.naturalLineRatio
                wrapMode: Text.Wrap
            }
            TextButton {
                objectName: "commentReply"
                Layout.alignment: Qt.AlignRight
                label: ContentTexts.reply
                icon: "reply"
                compact: true
                onClicked: root.replyRequested()
            }
        }
    }
}
