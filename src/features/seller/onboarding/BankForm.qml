import QtQuick
import QtQuick.Layouts
import Kelvaro

// The bank account into which the shop is paid: the server's remarks, then the IBAN,
// the card number and the holder's name with the save button. The fields start empty
// (the stored account is not shown). Once the server answers a save with 409 (the
// account can no longer be changed here) the form gives way to that answer's message.
SoftCard {
    id: root
    objectName: "bankForm"
    // The section's documents element (saves through it).
    property var section: null
    property var problems: []
    property bool saving: false
    property var fieldErrors: ({})
    property string lockMessage: ""
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    shadow: true

    function firstError(key) {
        const list = fieldErrors[key]
        return list && list.length > 0 ? String(list[0]) : ""
    }

    function save() {
        if (saving || !section)
            return
        saving = true
        fieldErrors = ({})
        const life = root.life
        section.saveBank(holderField.text, cardField.text, ibanField.text).then(() => {
            if (!life.alive)
                return
            root.saving = false
            Toast.success(root, OnboardingTexts.bankSaved)
        }, error => {
            if (!life.alive)
                return
            root.saving = false
            const fields = error && error.fields ? error.fields : ({})
            if (error && error.statusCode === 409)
                root.lockMessage = error.displayMessage || error.message || ""
            else if (Object.keys(fields).length > 0)
                root.fieldErrors = fields
            else
                Toast.error(root, error)
        })
    }

    ColumnLayout {
        spacing: 10
        AppText {
            Layout.fillWidth: true
            text: OnboardingTexts.bankTitle
            textStyle: "titleMedium"
            weight: 700
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            Layout.fillWidth: true
            text: OnboardingTexts.bankText
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            model: root.problems
            delegate: AppText {
                required property var modelData
                objectName: "bankProblem"
                Layout.fillWidth: true
                text: "• " + modelData
                textStyle: "bodySmall"
                color: Theme.dark ? "#FBBF24" : "#B45309"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
        NoteBox {
            objectName: "bankLocked"
            Layout.fillWidth: true
            visible: root.lockMessage !== ""
            text: root.lockMessage
            icon: "lock"
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.lockMessage === ""
            spacing: 10
            PersianTextField {
                id: ibanField
                objectName: "bankIbanField"
                Layout.fillWidth: true
                kind: FieldKind.Iban
                label: OnboardingTexts.ibanLabel
                hint: OnboardingTexts.ibanHint
                errorText: root.firstError("iban")
            }
            PersianTextField {
                id: cardField
                objectName: "bankCardField"
                Layout.fillWidth: true
                kind: FieldKind.Number
                label: OnboardingTexts.cardLabel
                errorText: root.firstError("card_number")
            }
            PersianTextField {
                id: holderField
                objectName: "bankHolderField"
                Layout.fillWidth: true
                label: OnboardingTexts.holderLabel
                textInputAction: "done"
                errorText: root.firstError("account_holder")
                onSubmitted: root.save()
            }
            PrimaryButton {
                objectName: "bankSave"
                Layout.fillWidth: true
                buttonHeight: 46
                label: OnboardingTexts.saveBank
                icon: "save"
                loading: root.saving
                onClicked: root.save()
            }
        }
    }
}
