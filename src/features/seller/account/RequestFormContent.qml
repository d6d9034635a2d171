import QtQuick
import QtQuick.Layouts
import Kelvaro

// The form of a new change request, in a sheet: one input per offered field (the
// legal type as a drop-down; IBAN, company name and holder as text; the rest as
// numbers), the reason, an optional document image and "ثبت درخواست". It closes with
// the made request; on a refusal the server's message and the field messages show.
// Tab walks the inputs and buttons, Enter presses a focused button, Esc closes.
ColumnLayout {
    id: root
    objectName: "requestForm"
    property var sheet: null
    property var fields: []
    property string type: ""
    spacing: 12

    RequestFormState {
        id: form
        objectName: "requestFormState"
        fields: root.fields
        onFinished: request => { if (root.sheet) root.sheet.closeWith(request) }
    }

    function submit() {
        const texts = {}
        for (let i = 0; i < inputs.count; ++i) {
            const item = inputs.itemAt(i)
            if (item && item.key !== "type")
                texts[item.key] = item.text
        }
        form.submit(texts, root.type, reasonField.text)
    }
    function attach() {
        const path = ImagePicker.pickSingleImage(root)
        if (path !== "")
            form.setDocument(path)
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            const first = inputs.itemAt(0)
            if (first)
                first.takeFocus()
        }
    }

    AppText {
        Layout.fillWidth: true
        text: ShopSettingsTexts.fillChanged
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignLeft
    }

    Repeater {
        id: inputs
        model: root.fields
        delegate: Item {
            id: entry
            required property var modelData
            readonly property string key: modelData.key
            readonly property string text: key === "type" ? "" : field.text
            objectName: "requestInput_" + key
            Layout.fillWidth: true
            implicitHeight: key === "type" ? typeColumn.implicitHeight : field.implicitHeight
            function takeFocus() {
                if (key === "type")
                    typeField.forceActiveFocus(Qt.TabFocusReason)
                else
                    field.editor.forceActiveFocus(Qt.TabFocusReason)
            }
            ColumnLayout {
                id: typeColumn
                anchors.left: parent.left
                anchors.right: parent.right
                visible: entry.key === "type"
                spacing: 4
                SelectField {
                    id: typeField
                    objectName: "requestType"
                    Layout.fillWidth: true
                    label: entry.modelData.label
                    model: [{ label: ShopSettingsTexts.individual, value: "individual" },
                            { label: ShopSettingsTexts.company, value: "company" }]
                    textRole: "label"
                    valueRole: "value"
                    currentIndex: -1
                    hasError: (form.errors.type || "") !== ""
                    onActivated: root.type = currentValue
                }
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: form.errors.type || ""
                    textStyle: "bodySmall"
                    color: Theme.error
                    horizontalAlignment: Text.AlignLeft
                }
            }
            PersianTextField {
                id: field
                objectName: "requestField_" + entry.key
                anchors.left: parent.left
                anchors.right: parent.right
                visible: entry.key !== "type"
                kind: entry.key === "iban" ? FieldKind.Iban
                    : entry.key === "company_name" || entry.key === "account_holder" ? FieldKind.Text
                    : FieldKind.Number
                label: entry.modelData.label
                errorText: form.errors[entry.key] || ""
            }
        }
    }

    PersianTextField {
        id: reasonField
        objectName: "requestReason"
        Layout.fillWidth: true
        label: ShopSettingsTexts.reason
        maxLines: 3
        maxLength: 1000
        errorText: form.errors.description || ""
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        AppImage {
            objectName: "requestThumbnail"
            visible: form.documentPath !== ""
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: 10
            url: form.documentPath !== "" ? "file://" + form.documentPath : ""
        }
        SecondaryButton {
            objectName: "requestAttach"
            buttonHeight: 44
            icon: "attach_file"
            label: form.documentPath !== "" ? ShopSettingsTexts.changeDocument : ShopSettingsTexts.attach
            enabled: !form.busy
            onClicked: root.attach()
        }
        IconButton {
            objectName: "requestRemoveDocument"
            visible: form.documentPath !== ""
            icon: "close"
            onClicked: form.setDocument("")
        }
        Item { Layout.fillWidth: true }
    }
    AppText {
        objectName: "requestDocumentError"
        Layout.fillWidth: true
        visible: text !== ""
        text: form.errors.document || ""
        textStyle: "bodySmall"
        color: Theme.error
        horizontalAlignment: Text.AlignLeft
    }
    NoteBox {
        objectName: "requestError"
        Layout.fillWidth: true
        visible: form.error !== ""
        tone: "#DC2626"
        icon: "error_outline"
        text: form.error
    }
    PrimaryButton {
        objectName: "requestSend"
        Layout.fillWidth: true
        buttonHeight: 54
        icon: "send"
        label: ShopSettingsTexts.send
        loading: form.busy
        enabled: !form.busy
        onClicked: root.submit()
    }
}
