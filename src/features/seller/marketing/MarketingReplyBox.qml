import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller's public answer at the foot of a review card, in one of three faces: the
// editor (a multi-line field with its counter, stopping at the maximum length, with
// "انصراف" and "ارسال پاسخ"), the tonal "پاسخ" button when there is no reply yet, or
// the reply in a green-tinted box with its edit button. A reply of fewer than two
// letters is not sent; a failed send keeps the editor and its text. The box shows the
// reply the card gives it: nothing changes before the server has answered.
//
// Keys: Tab reaches the reply or edit button, then inside the editor the field and
// both buttons; Enter or Space runs a button; Ctrl+Enter in the field sends; Esc
// closes the editor.
Column {
    id: root
    objectName: "replyBox"
    // The current reply ("" for none) and its relative time ("" for none).
    property string reply: ""
    property string replyTime: ""
    // Takes the trimmed text; returns a promise that resolves once the server answered.
    property var send: null
    property int maxLength: 2000
    property string hint: ReviewTexts.replyHint
    property bool editing: false
    property bool sending: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    spacing: 8

    function openEditor() {
        field.text = root.reply
        root.editing = true
        Qt.callLater(() => { if (root.life.alive && root.editing) field.editor.forceActiveFocus(Qt.TabFocusReason) })
    }
    function cancel() {
        if (!root.editing)
            return
        root.editing = false
        Qt.callLater(() => {
            if (!root.life.alive)
                return
            const button = root.reply !== "" ? editButton : replyButton
            button.forceActiveFocus(Qt.TabFocusReason)
        })
    }
    function submit() {
        if (root.sending || !root.editing)
            return
        const text = field.text.trim()
        if (text.length < 2) {
            Toast.warning(root, ReviewTexts.writeReply)
            return
        }
        if (typeof root.send !== "function")
            return
        root.sending = true
        const life = root.life
        Promise.resolve(root.send(text)).then(() => {
            if (!life.alive)
                return
            root.sending = false
            root.editing = false
            Toast.success(root, ReviewTexts.replyPublished)
            Qt.callLater(() => { if (life.alive) editButton.forceActiveFocus(Qt.TabFocusReason) })
        }, error => {
            if (!life.alive)
                return
            root.sending = false
            Toast.error(root, error)
        })
    }

    Keys.onEscapePressed: event => {
        if (root.editing) {
            event.accepted = true
            root.cancel()
        } else {
            event.accepted = false
        }
    }

    // The editor.
    Column {
        objectName: "replyEditor"
        width: root.width
        spacing: 6
        visible: root.editing
        PersianTextField {
            id: field
            objectName: "replyField"
            width: parent.width
            hint: root.hint
            maxLines: 6
            maxLength: root.maxLength
            textInputAction: "newline"
            ctrlEnterSubmits: true
            enabled: !root.sending
            // Pasted text stops at the limit too.
            onTextChanged: if (root.maxLength > 0 && text.length > root.maxLength) text = text.substring(0, root.maxLength)
            onSubmitted: root.submit()
        }
        AppText {
            objectName: "replyCounter"
            width: parent.width
            text: Fmt.number(field.text.length) + " / " + Fmt.number(root.maxLength)
            textStyle: "labelSmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignRight
        }
        // At the end of the line: "انصراف", then the send button.
        Row {
            anchors.right: parent.right
            spacing: 8
            TextButton {
                objectName: "replyCancel"
                anchors.verticalCenter: parent.verticalCenter
                label: ReviewTexts.cancel
                enabled: !root.sending
                onClicked: root.cancel()
            }
            PrimaryButton {
                id: sendButton
                objectName: "replySend"
                expand: false
                gradient: false
                buttonHeight: 40
                labelSize: 14
                iconSize: 18
                icon: "send"
                label: ReviewTexts.sendReply
                loading: root.sending
                enabled: !root.sending
                onClicked: root.submit()
            }
        }
    }

    // No reply yet: the tonal button.
    Item {
        width: root.width
        height: replyButton.implicitHeight
        visible: !root.editing && root.reply === ""
        PrimaryButton {
            id: replyButton
            objectName: "replyOpen"
            anchors.right: parent.right
            expand: false
            gradient: false
            buttonHeight: 38
            labelSize: 14
            iconSize: 18
            color: Theme.primaryContainer
            foregroundColor: Theme.onPrimaryContainer
            icon: "reply"
            label: ReviewTexts.reply
            onClicked: root.openEditor()
        }
    }

    // The reply given.
    Rectangle {
        objectName: "replyShown"
        readonly property color green: Theme.dark ? "#6EE7B7" : "#047857"
        width: root.width
        height: replyColumn.implicitHeight + 20
        visible: !root.editing && root.reply !== ""
        radius: 6
        color: AppColors.alpha("#047857", Theme.dark ? 0.16 : 0.08)
        RowLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 6
            ColumnLayout {
                id: replyColumn
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                AppText {
                    objectName: "replyHeading"
                    Layout.fillWidth: true
                    text: root.replyTime !== "" ? ReviewTexts.yourReplyAt(root.replyTime) : ReviewTexts.yourReply
                    textStyle: "labelSmall"
                    weight: Font.Bold
                    color: parent.parent.parent.green
                }
                AppText {
                    objectName: "replyBody"
                    Layout.fillWidth: true
                    text: root.reply
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                }
            }
            IconButton {
                id: editButton
                objectName: "replyEdit"
                Layout.alignment: Qt.AlignTop
                icon: "edit"
                iconSize: 18
                tooltip: ReviewTexts.editReply
                color: Theme.onSurfaceVariant
                onClicked: root.openEditor()
            }
        }
    }
}
