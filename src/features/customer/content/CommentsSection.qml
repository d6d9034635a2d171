import QtQuick
import QtQuick.Layouts
import Kelvaro

// The post's comment thread and its writing area. A signed-in customer writes a
// comment or answers one; a guest is sent to sign in and comes back to the post.
// Sent comments are shown once the marketplace has approved them.
ColumnLayout {
    id: root
    objectName: "commentsSection"
    property var page: null
    property string slug
    // The comment being answered (a row of page.comments), or null.
    property var replyTarget: null
    property bool sending: false
    property string fieldError

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 12

    function signIn() {
        Router.push(Routes.loginPath(Routes.postPath(root.slug)))
    }

    function onReply(comment) {
        if (!root.page.signedIn) {
            root.signIn()
            return
        }
        root.replyTarget = comment
        field.editor.forceActiveFocus()
    }

    function submit() {
        const refusal = root.page.checkComment(field.text)
        if (refusal !== "") {
            root.fieldError = refusal
            return
        }
        root.sending = true
        root.fieldError = ""
        const life = root.life
        const parentId = root.replyTarget ? root.replyTarget.id : 0
        root.page.sendComment(field.text, parentId).then(() => {
            if (!life.alive)
                return
            field.text = ""
            root.replyTarget = null
            Toast.success(root, ContentTexts.commentSent)
            root.sending = false
        }, error => {
            if (!life.alive)
                return
            Toast.error(root, error)
            root.sending = false
        })
    }

    AppText {
        objectName: "commentsHeading"
        Layout.fillWidth: true
        text: root.page ? root.page.commentsHeading : ""
        textStyle: "titleMedium"
        weight: 700
    }

    Repeater {
        model: root.page ? root.page.comments : []
        delegate: CommentTile {
            required property var modelData
            Layout.fillWidth: true
            comment: modelData
            onReplyRequested: root.onReply(modelData)
        }
    }

    AppText {
        objectName: "commentsNone"
        Layout.fillWidth: true
        visible: root.page !== null && root.page.comments.length === 0
        text: ContentTexts.noComments
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    AppText {
        objectName: "commentsClosed"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: root.page !== null && root.page.post.commentsAllowed === false
        text: ContentTexts.commentsClosed
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        objectName: "commentForm"
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 10
        visible: root.page !== null && root.page.post.commentsAllowed !== false && root.page.signedIn

        Rectangle {
            objectName: "replyBanner"
            Layout.fillWidth: true
            visible: root.replyTarget !== null
            implicitHeight: 44
            radius: 12
            color: AppColors.alpha(Theme.primary, Theme.dark ? 0.18 : 0.08)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 4
                spacing: 8
                AppIcon { name: "reply"; size: 18; color: Theme.primary }
                AppText {
                    objectName: "replyBannerText"
                    Layout.fillWidth: true
                    text: root.replyTarget ? ContentTexts.replyingTo(root.replyTarget.userName) : ""
                    textStyle: "labelLarge"
                    color: Theme.primary
                    elide: Text.ElideRight
                    tight: true
                }
                IconButton {
                    objectName: "replyCancel"
                    icon: "close"
                    iconSize: 18
                    tooltip: ContentTexts.cancel
                    onClicked: root.replyTarget = null
                }
            }
        }
        PersianTextField {
            id: field
            objectName: "commentField"
            Layout.fillWidth: true
            kind: FieldKind.Text
            label: ContentTexts.commentLabel
            prefixIcon: "chat_bubble_outline"
            maxLines: 4
            textInputAction: "newline"
            errorText: root.fieldError
        }
        PrimaryButton {
            objectName: "commentSend"
            Layout.fillWidth: true
            label: ContentTexts.sendComment
            icon: "send"
            loading: root.sending
            onClicked: root.submit()
        }
    }

    SecondaryButton {
        objectName: "commentSignIn"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: root.page !== null && root.page.post.commentsAllowed !== false && !root.page.signedIn
        label: ContentTexts.signInToComment
        icon: "login"
        onClicked: root.signIn()
    }
}
