import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's bank account: the masked numbers and the holder, a pending change
// request, and either the locked text with "درخواست تغییر" (after approval) or the
// new IBAN, card and holder fields with the save button. A member without the bank
// right sees only the owner-only note. Nothing to send does nothing.
SettingsSectionCard {
    id: root
    objectName: "bankSection"
    required property ShopSettingsState page
    readonly property var s: page.settings
    readonly property var errors: page.errors.bank || ({})
    title: ShopSettingsTexts.bankTitle
    icon: "account_balance"
    badge: !s.canEditBank ? "" : s.ibanVerified ? ShopSettingsTexts.ibanVerified : ShopSettingsTexts.awaitingReview
    badgeTone: s.ibanVerified ? BadgeTone.Success : BadgeTone.Warning
    saveable: s.canEditBank && s.bankEditable
    saving: !!page.saving.bank
    onSave: page.saveBank(ibanField.text, cardField.text, holderField.text)

    Component.onCompleted: holderField.text = s.accountHolder

    Connections {
        target: root.page
        function onBankSaved() {
            ibanField.text = ""
            cardField.text = ""
        }
    }

    NoteBox {
        objectName: "bankOwnerOnly"
        Layout.fillWidth: true
        visible: !root.s.canEditBank
        icon: "lock"
        text: ShopSettingsTexts.bankOwnerOnly
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.s.canEditBank
        spacing: 10
        KeyValueRow {
            objectName: "ibanRow"
            Layout.fillWidth: true
            label: ShopSettingsTexts.iban
            value: root.s.ibanMasked
            leftToRight: true
        }
        KeyValueRow {
            objectName: "cardRow"
            Layout.fillWidth: true
            label: ShopSettingsTexts.card
            value: root.s.cardMasked
            leftToRight: true
        }
        KeyValueRow {
            Layout.fillWidth: true
            label: ShopSettingsTexts.holder
            value: root.s.accountHolderShown
        }
        KeyValueRow {
            Layout.fillWidth: true
            visible: root.s.ibanVerifiedAt !== ""
            label: ShopSettingsTexts.verifiedAt
            value: root.s.ibanVerifiedAt
        }
        NoteBox {
            objectName: "bankPendingRequest"
            Layout.fillWidth: true
            visible: root.s.pendingRequest !== ""
            tone: "#D97706"
            icon: "hourglass_empty"
            text: root.s.pendingNote
        }
        AppText {
            objectName: "bankLocked"
            Layout.fillWidth: true
            visible: !root.s.bankEditable
            text: ShopSettingsTexts.bankLocked
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        SecondaryButton {
            objectName: "bankRequestChange"
            visible: !root.s.bankEditable
            Layout.alignment: Qt.AlignLeft
            buttonHeight: 44
            icon: "edit_note"
            label: ShopSettingsTexts.requestChange
            onClicked: Links.push("/s/change-requests")
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.s.bankEditable
            spacing: 10
            PersianTextField {
                id: ibanField
                objectName: "ibanField"
                Layout.fillWidth: true
                visible: !root.s.locked.iban
                kind: FieldKind.Iban
                label: ShopSettingsTexts.newIban
                hint: "IR…"
                maxLength: 32
                validator: t => root.page.checkIban(t)
                errorText: root.errors["bank.iban"] || ""
            }
            PersianTextField {
                id: cardField
                objectName: "cardField"
                Layout.fillWidth: true
                visible: !root.s.locked.card_number
                kind: FieldKind.Number
                label: ShopSettingsTexts.newCard
                maxLength: 16
                errorText: root.errors["bank.card_number"] || ""
            }
            PersianTextField {
                id: holderField
                objectName: "holderField"
                Layout.fillWidth: true
                enabled: !root.s.locked.account_holder
                label: ShopSettingsTexts.holderName
                errorText: root.errors["bank.account_holder"] || ""
            }
            AppText {
                Layout.fillWidth: true
                visible: !!root.s.locked.account_holder
                text: ShopSettingsTexts.fieldLocked
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            TextButton {
                objectName: "bankLockedField"
                compact: true
                label: ShopSettingsTexts.lockedField
                onClicked: Links.push("/s/change-requests")
            }
        }
    }
}
