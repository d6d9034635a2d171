import QtQuick
import QtQuick.Layouts
import Kelvaro

// The composer under a conversation: picked pictures, an attach button, the text and
// a round send button. `sendAction(text, paths)` returns a promise that rejects when the
// message was not sent (the caller has told why); the draft stays then, and is
// cleared after a successful send. While `busy` everything is locked. A screen makes
// the box only while replies are open (a Loader), so that closing them drops the draft.
Rectangle {
    id: root
    objectName: "replyBox"
    property var sendAction: null
    property bool busy: false
    property string hint: ThreadTexts.writeYourMessage
    property int maxAttachments: 4
    property var attachments: []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    implicitHeight: column.implicitHeight + 20
    color: Theme.surface

    function attach() {
        if (busy)
            return
        const picked = ImagePicker.pickImages(root, root.attachments.length)
        if (picked.length > 0 && root.life.alive)
            root.attachments = root.attachments.concat(picked)
    }

    function send() {
        if (busy || typeof sendAction !== "function")
            return
        const text = field.text.trim()
        const paths = root.attachments.slice()
        if (text === "" && paths.length === 0)
            return
        const life = root.life
        const result = sendAction(text, paths)
        Promise.resolve(result).then(() => {
            if (!life.alive)
                return
            field.text = ""
            root.attachments = []
        }, () => {})
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }

    ColumnLayout {
        id: column
        x: 12
        y: 10
        width: root.width - 24
        spacing: 8

        AttachmentsPicker {
            objectName: "replyAttachments"
            Layout.fillWidth: true
            visible: root.attachments.length > 0
            paths: root.attachments
            max: root.maxAttachments
            label: ThreadTexts.attachImage
            enabled: !root.busy
            onChanged: paths => root.attachments = paths
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            IconButton {
                objectName: "replyAttach"
                Layout.alignment: Qt.AlignBottom
                icon: "attach_file"
                tooltip: ThreadTexts.attach
                enabled: !root.busy
                onClicked: root.attach()
            }

            PersianTextField {
                id: field
                objectName: "replyField"
                Layout.fillWidth: true
                kind: FieldKind.Text
                hint: root.hint
                maxLines: 4
                textInputAction: "newline"
                enabled: !root.busy
            }

            Rectangle {
                id: sendButton
                objectName: "replySend"
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 5
                width: 46
                height: 46
                radius: 23
                color: sendMouse.containsMouse && enabled ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                opacity: enabled ? 1 : 0.6
                enabled: !root.busy
                activeFocusOnTab: enabled
                border.width: activeFocus ? 2 : 0
                border.color: Theme.onSurface
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: root.send()
                Keys.onSpacePressed: root.send()
                Spinner {
                    objectName: "replySpinner"
                    anchors.centerIn: parent
                    visible: root.busy
                    width: 18
                    height: 18
                    color: "#FFFFFF"
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !root.busy
                    name: "send"
                    mirrorInRtl: true
                    size: 20
                    color: "#FFFFFF"
                }
                MouseArea {
                    id: sendMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: sendButton.enabled
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.send()
                }
            }
        }
    }
}
