import QtQuick
import QtQuick.Layouts
import Kelvaro

// The contact page: the shop's telephone and e-mail, and a form that sends a message
// as a guest or as the signed-in customer (name and contact filled in for them).
AppScaffold {
    id: root
    objectName: "contactScreen"
    title: HelpTexts.contactUs

    property bool sending: false
    property bool sent: false
    property var serverErrors: ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    ContactForm {
        id: form
        // Filled once, when the page is made.
        Component.onCompleted: {
            nameField.text = form.name
            contactField.text = form.contact
        }
    }

    function launch(address) {
        if (!form.launch(address))
            Toast.error(root, HelpTexts.linkFailed)
    }

    function submit() {
        if (root.sending)
            return
        const checks = [nameField.validate(), contactField.validate(), subjectField.validate(), messageField.validate()]
        if (checks.indexOf(false) >= 0)
            return
        root.sending = true
        root.serverErrors = ({})
        const life = root.life
        form.send(nameField.text, contactField.text, subjectField.text, messageField.text).then(() => {
            if (!life.alive)
                return
            root.sending = false
            root.sent = true
        }, error => {
            if (!life.alive)
                return
            root.sending = false
            root.serverErrors = form.fieldErrors(error)
            Toast.error(root, error)
        })
    }

    EmptyState {
        objectName: "contactSent"
        anchors.fill: parent
        visible: root.sent
        title: HelpTexts.sentTitle
        message: HelpTexts.sentMessage
        icon: "mark_email_read"
        actionLabel: HelpTexts.backHome
        actionCallback: () => Router.go("/c/home")
    }

    ScrollPage {
        objectName: "contactForm"
        anchors.fill: parent
        visible: !root.sent
        topPadding: 12

        ColumnLayout {
            spacing: 0

            SoftCard {
                objectName: "contactChannels"
                Layout.fillWidth: true
                Layout.bottomMargin: 20
                visible: form.phone !== "" || form.email !== ""
                ColumnLayout {
                    spacing: 4
                    AppText {
                        text: HelpTexts.contactChannels
                        textStyle: "titleSmall"
                        weight: 700
                    }
                    ChannelRow {
                        objectName: "contactPhone"
                        visible: form.phone !== ""
                        icon: "call"
                        value: form.phoneShown
                        onActivated: root.launch("tel:" + form.phone)
                    }
                    ChannelRow {
                        objectName: "contactEmail"
                        visible: form.email !== ""
                        icon: "alternate_email"
                        value: form.email
                        onActivated: root.launch("mailto:" + form.email)
                    }
                }
            }

            AppText {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: HelpTexts.sendMessage
                textStyle: "titleMedium"
                weight: 700
            }
            PersianTextField {
                id: nameField
                objectName: "contactName"
                Layout.fillWidth: true
                label: HelpTexts.nameLabel
                prefixIcon: "person"
                validator: text => form.checkName(text)
                errorText: root.serverErrors.name || ""
            }
            PersianTextField {
                id: contactField
                objectName: "contactContact"
                Layout.fillWidth: true
                Layout.topMargin: 12
                kind: FieldKind.Identifier
                label: HelpTexts.contactLabel
                prefixIcon: "alternate_email"
                validator: text => form.checkContact(text)
                errorText: root.serverErrors.identifier || ""
            }
            PersianTextField {
                id: subjectField
                objectName: "contactSubject"
                Layout.fillWidth: true
                Layout.topMargin: 12
                label: HelpTexts.subjectLabel
                prefixIcon: "subject"
                validator: text => form.checkSubject(text)
                errorText: root.serverErrors.subject || ""
            }
            PersianTextField {
                id: messageField
                objectName: "contactMessage"
                Layout.fillWidth: true
                Layout.topMargin: 12
                label: HelpTexts.messageLabel
                prefixIcon: "notes"
                maxLines: 6
                textInputAction: "newline"
                validator: text => form.checkMessage(text)
                errorText: root.serverErrors.message || ""
            }
            PrimaryButton {
                objectName: "contactSend"
                Layout.fillWidth: true
                Layout.topMargin: 20
                label: HelpTexts.sendMessage
                icon: "send"
                loading: root.sending
                onClicked: root.submit()
            }
            TextButton {
                objectName: "contactFaq"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                label: HelpTexts.seeFaq
                icon: "help_outline"
                onClicked: Router.push("/c/faq")
            }
        }
    }

    component ChannelRow: Item {
        id: channel
        property string icon
        property string value
        signal activated()
        Layout.fillWidth: true
        implicitHeight: 44
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 10
            AppIcon {
                name: channel.icon
                size: 20
                color: Theme.primary
            }
            AppText {
                objectName: "channelValue"
                Layout.fillWidth: true
                text: channel.value
                textStyle: "bodyMedium"
                // Start-aligned (the right, in this layout) though written left to right.
                horizontalAlignment: Text.AlignLeft
            }
        }
        TapLayer {
            radius: 10
            accessibleName: channel.value
            onActivated: channel.activated()
        }
    }
}
