import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// A webhook's form, in a sheet: the address (left to right) with its rule, a check box
// per event on offer (its key under its name), the switch when editing, the refusal in
// a red note and the main button. The sheet closes with the webhook once made or
// saved; while the request runs neither Esc nor a click outside closes it, so the
// secret of a webhook made meanwhile is never lost. Enter in the address sends.
ColumnLayout {
    id: root
    objectName: "webhookFormContent"
    property var sheet: null
    property var hookId: 0
    property string url: "https://"
    property var selected: []
    property bool active: true
    readonly property bool editing: form.hookId !== 0
    spacing: 12

    WebhookFormState {
        id: form
        objectName: "webhookForm"
        hookId: root.hookId
        url: root.url
        selected: root.selected
        active: root.active
        onFinished: hook => {
            if (root.sheet)
                root.sheet.closeWith(hook)
        }
    }

    // A running request holds the sheet open.
    Binding {
        target: root.sheet
        property: "closePolicy"
        value: Popup.NoAutoClose
        when: form.busy && root.sheet !== null
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { urlField.editor.forceActiveFocus(Qt.OtherFocusReason) }
    }

    PersianTextField {
        id: urlField
        objectName: "webhookUrlField"
        Layout.fillWidth: true
        label: WebhookTexts.urlLabel
        kind: FieldKind.Email
        prefixIcon: "link"
        text: root.url
        enabled: !form.busy
        errorText: form.urlError
        onEdited: text => form.url = text
        onSubmitted: form.submit()
    }
    AppText {
        objectName: "webhookUrlHelp"
        Layout.fillWidth: true
        text: WebhookTexts.urlHelp
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    AppText {
        Layout.fillWidth: true
        text: WebhookTexts.eventsHeading
        textStyle: "titleSmall"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
    }
    Spinner {
        objectName: "webhookEventsLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: form.events.state === "loading"
        running: visible
    }
    FinErrorOrLocked {
        objectName: "webhookEventsError"
        Layout.fillWidth: true
        visible: form.events.state === "error"
        compact: true
        error: form.events.error || ({})
        retryCallback: () => form.retryEvents()
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: form.events.state === "data" ? form.events.events : []
            delegate: ColumnLayout {
                id: eventRow
                required property var modelData
                Layout.fillWidth: true
                spacing: 0
                CheckBox {
                    objectName: "webhookEvent_" + eventRow.modelData.key
                    Layout.fillWidth: true
                    // Compact rows: the key stands right under the name.
                    implicitHeight: 32
                    topPadding: 0
                    bottomPadding: 0
                    enabled: !form.busy
                    text: eventRow.modelData.label
                    checked: form.selected.indexOf(eventRow.modelData.key) >= 0
                    onToggled: form.toggle(eventRow.modelData.key, checked)
                    // Enter ticks and unticks the box as Space and a click do.
                    Keys.onReturnPressed: form.toggle(eventRow.modelData.key, !checked)
                    Keys.onEnterPressed: form.toggle(eventRow.modelData.key, !checked)
                    FocusRing {
                        shown: parent.visualFocus
                        radius: 8
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 40
                    Layout.rightMargin: 40
                    // Under the name, at the line's start: a right-to-left line
                    // holding the key as one left-to-right run.
                    text: "\u200F" + eventRow.modelData.key
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    font.family: "monospace"
                }
            }
        }
    }

    OpsSwitchTile {
        objectName: "webhookActive"
        Layout.fillWidth: true
        visible: root.editing
        interactive: !form.busy
        title: WebhookTexts.active
        subtitle: WebhookTexts.activeSubtitle
        value: form.active
        onToggled: on => form.active = on
    }

    NoteBox {
        objectName: "webhookFormError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: form.error
        tone: "#DC2626"
        icon: "error_outline"
    }

    PrimaryButton {
        objectName: "webhookSubmit"
        Layout.fillWidth: true
        icon: "webhook"
        label: root.editing ? WebhookTexts.saveButton : WebhookTexts.createButton
        loading: form.busy
        enabled: !form.busy
        onClicked: form.submit()
    }
}
