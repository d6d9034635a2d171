import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The new token's form, in a sheet: the name, a check box per ability (its key under
// its name), the lifetime, the refusal in a red note and "ساخت توکن". The sheet closes
// with the token once made; while the request runs neither Esc nor a click outside
// closes it, so the secret of a token made meanwhile is never lost. Enter in the name
// sends.
ColumnLayout {
    id: root
    objectName: "apiTokenCreateContent"
    property var sheet: null
    property var abilities: []
    property var expiryOptions: []
    property int expiryIndex: -1
    spacing: 12

    ApiTokenFormState {
        id: form
        objectName: "apiTokenForm"
        view: root
        abilities: root.abilities
        expiryOptions: root.expiryOptions
        expiryIndex: root.expiryIndex
        onFinished: token => {
            if (root.sheet)
                root.sheet.closeWith(token)
        }
    }

    // A running creation holds the sheet open.
    Binding {
        target: root.sheet
        property: "closePolicy"
        value: Popup.NoAutoClose
        when: form.busy && root.sheet !== null
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { nameField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }

    PersianTextField {
        id: nameField
        objectName: "apiTokenNameField"
        Layout.fillWidth: true
        label: ApiTokenTexts.nameLabel
        maxLength: 100
        enabled: !form.busy
        onEdited: text => form.name = text
        onSubmitted: form.submit()
    }

    AppText {
        Layout.fillWidth: true
        text: ApiTokenTexts.abilitiesHeading
        textStyle: "titleSmall"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.abilities
        delegate: ColumnLayout {
            id: abilityRow
            required property var modelData
            Layout.fillWidth: true
            spacing: 0
            CheckBox {
                id: box
                objectName: "apiTokenAbility_" + abilityRow.modelData.key
                Layout.fillWidth: true
                enabled: !form.busy
                text: abilityRow.modelData.label
                checked: form.selected.indexOf(abilityRow.modelData.key) >= 0
                onToggled: form.toggle(abilityRow.modelData.key, checked)
                // Enter ticks and unticks the box as Space and a click do.
                Keys.onReturnPressed: form.toggle(abilityRow.modelData.key, !checked)
                Keys.onEnterPressed: form.toggle(abilityRow.modelData.key, !checked)
                FocusRing {
                    shown: parent.visualFocus
                    radius: 8
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.leftMargin: 40
                Layout.rightMargin: 40
                text: abilityRow.modelData.key
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                font.family: "monospace"
                horizontalAlignment: Text.AlignRight
            }
        }
    }

    SelectField {
        id: expiryField
        objectName: "apiTokenExpiryField"
        Layout.fillWidth: true
        enabled: !form.busy
        label: ApiTokenTexts.validity
        model: root.expiryOptions
        textRole: "label"
        valueRole: "days"
        currentIndex: form.expiryIndex
        onActivated: index => form.expiryIndex = index
    }

    NoteBox {
        objectName: "apiTokenError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: form.error
        tone: "#DC2626"
        icon: "error_outline"
    }

    PrimaryButton {
        objectName: "apiTokenSubmit"
        Layout.fillWidth: true
        icon: "key"
        label: ApiTokenTexts.createButton
        loading: form.busy
        enabled: !form.busy
        onClicked: form.submit()
    }
}
