import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// A value shown once (an API token, a webhook's signing secret, the recovery codes):
// the title, the notice in amber, the value in a selectable left-to-right monospace
// box, "کپی" (the dialog stays) and, for the recovery codes, "اشتراک", then
// "ذخیره کردم", the only way out (Enter too): neither a click outside nor Esc closes
// it, since a secret lost that way never comes back. The value is copied only by the
// copy button and is dropped from the dialog as it closes.
Popup {
    id: root
    objectName: "finSecretDialog"
    property string title
    property string notice
    property string secret
    property bool shareable: false
    property string shareSubject
    signal finished(var result)

    function done() {
        root.secret = ""
        root.close()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    padding: 20
    onClosed: root.finished(undefined)
    onOpened: savedButton.forceActiveFocus(Qt.PopupFocusReason)

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.outline
    }
    Overlay.modal: Rectangle { color: AppColors.alpha("black", 0.45) }

    contentItem: ColumnLayout {
        spacing: 14
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true
        Keys.onReturnPressed: root.done()
        Keys.onEnterPressed: root.done()
        Keys.onEscapePressed: event => { event.accepted = true }

        AppText {
            objectName: "finSecretTitle"
            Layout.fillWidth: true
            text: root.title
            textStyle: "titleMedium"
            weight: Font.Bold
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "finSecretNotice"
            Layout.fillWidth: true
            text: root.notice
            textStyle: "bodySmall"
            color: Theme.dark ? "#FBBF24" : "#B45309"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: secretText.implicitHeight + 24
            radius: 12
            color: Theme.dark ? AppColors.alpha("white", 0.06) : "#F1F5F9"
            TextEdit {
                id: secretText
                objectName: "finSecretValue"
                anchors.fill: parent
                anchors.margins: 12
                text: root.secret
                readOnly: true
                selectByMouse: true
                activeFocusOnTab: false
                wrapMode: TextEdit.WrapAnywhere
                horizontalAlignment: TextEdit.AlignLeft
                LayoutMirroring.enabled: false
                font.family: "monospace"
                font.pixelSize: 14
                font.letterSpacing: 0.3
                color: Theme.onSurface
                selectionColor: AppColors.alpha(Theme.primary, 0.35)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SecondaryButton {
                objectName: "finSecretCopy"
                Layout.fillWidth: true
                buttonHeight: 44
                icon: "content_copy"
                label: FinanceTexts.copy
                onClicked: FinSecrets.copy(root.contentItem, root.secret)
            }
            SecondaryButton {
                objectName: "finSecretShare"
                Layout.fillWidth: true
                visible: root.shareable
                buttonHeight: 44
                icon: "share"
                label: FinanceTexts.share
                onClicked: FinSecrets.share(root.secret, root.shareSubject)
            }
            PrimaryButton {
                id: savedButton
                objectName: "finSecretSaved"
                Layout.fillWidth: true
                buttonHeight: 44
                label: FinanceTexts.saved
                onClicked: root.done()
            }
        }
    }
}
