import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Asking for the account to be deleted: the consequences, a reason, an explicit
// acknowledgement and a last confirmation; the request signs the customer out and
// leads to the home page.
AppScaffold {
    id: root
    objectName: "deleteAccountScreen"
    title: AccountScreenTexts.deleteAccount

    property string reason: ""
    property bool acknowledged: false
    property bool busy: false
    readonly property bool other: reason === AccountScreenTexts.otherReason
    readonly property bool canSend: acknowledged && reason !== "" && (!other || explanation.text.trim() !== "")
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function submit() {
        if (!canSend || busy)
            return
        const life = root.life
        Sheets.showConfirmSheet(root, AccountScreenTexts.deleteQuestion, {
            message: AccountScreenTexts.deleteMessage,
            confirmLabel: AccountScreenTexts.deleteConfirm,
            destructive: true,
            icon: "delete_forever"
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            root.busy = true
            const sent = root.other ? explanation.text.trim() : root.reason
            AccountHub.requestDeletion(sent).then(message => {
                if (!life.alive)
                    return false
                Toast.info(root, message)
                return AccountHub.logout().then(() => true)
            }).then(signedOut => {
                if (signedOut && life.alive) {
                    root.busy = false
                    Router.go("/c/home")
                }
            }, error => {
                if (!life.alive)
                    return
                Toast.error(root, error)
                root.busy = false
            })
        })
    }

    ScrollPage {
        anchors.fill: parent
        maxContentWidth: 640

        ColumnLayout {
            spacing: 0

            Rectangle {
                objectName: "deleteWarning"
                Layout.fillWidth: true
                implicitHeight: warningColumn.implicitHeight + 32
                radius: 18
                color: "#FEE2E2"
                ColumnLayout {
                    id: warningColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                    spacing: 8
                    RowLayout {
                        spacing: 8
                        AppIcon { name: "warning"; size: 22; color: "#DC2626" }
                        AppText {
                            text: AccountScreenTexts.readFirst
                            textStyle: "titleSmall"
                            weight: 700
                            color: "#B91C1C"
                        }
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: AccountScreenTexts.deletionWarning
                        textStyle: "bodyMedium"
                        color: "#1E1B4B"
                        lineHeight: 1.9
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }

            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 20
                text: AccountScreenTexts.deletionReason
                textStyle: "titleSmall"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            ButtonGroup { id: reasons }
            Repeater {
                model: AccountScreenTexts.deletionReasons
                delegate: RadioButton {
                    required property string modelData
                    objectName: "deleteReason"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    ButtonGroup.group: reasons
                    text: modelData
                    checked: root.reason === modelData
                    onToggled: if (checked) root.reason = modelData
                    // Enter chooses the reason as Space and a click do.
                    Keys.onReturnPressed: root.reason = modelData
                    Keys.onEnterPressed: root.reason = modelData
                    FocusRing {
                        shown: parent.visualFocus
                        radius: 8
                    }
                }
            }
            PersianTextField {
                id: explanation
                objectName: "deleteExplanation"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: root.other
                label: AccountScreenTexts.explainReason
                maxLines: 3
            }
            CheckBox {
                objectName: "deleteAcknowledge"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: AccountScreenTexts.irreversible
                checked: root.acknowledged
                onToggled: root.acknowledged = checked
                // Enter ticks and unticks the box as Space and a click do.
                Keys.onReturnPressed: root.acknowledged = !root.acknowledged
                Keys.onEnterPressed: root.acknowledged = !root.acknowledged
                FocusRing {
                    shown: parent.visualFocus
                    radius: 8
                }
            }
            PrimaryButton {
                objectName: "deleteSubmit"
                Layout.fillWidth: true
                Layout.topMargin: 16
                label: AccountScreenTexts.requestDeletion
                icon: "delete_forever"
                gradient: false
                color: Theme.error
                foregroundColor: Theme.onError
                loading: root.busy
                enabled: root.canSend && !root.busy
                onClicked: root.submit()
            }
            SecondaryButton {
                objectName: "deleteCancel"
                Layout.fillWidth: true
                Layout.topMargin: 10
                label: AccountScreenTexts.cancel
                onClicked: Router.pop()
            }
        }
    }
}
