import QtQuick
import QtQuick.Layouts
import Kelvaro

// One delivery in a sheet: its status, response code, attempts, time taken, identifier
// and next attempt, the error in a note, then the body that was sent (JSON indented by
// two spaces) and the server's answer as it came, each in a selectable left-to-right
// monospace block that Tab reaches. It changes nothing.
ColumnLayout {
    id: root
    objectName: "deliverySheetContent"
    property var sheet: null
    // WebhookRules::delivery's "sheet"
    property var delivery: ({})
    spacing: 10

    Repeater {
        model: root.delivery.rows || []
        delegate: KeyValueRow {
            required property var modelData
            objectName: "deliveryRow"
            Layout.fillWidth: true
            label: modelData.label
            value: modelData.value
            leftToRight: modelData.ltr === true
        }
    }
    NoteBox {
        objectName: "deliverySheetError"
        Layout.fillWidth: true
        visible: (root.delivery.error || "") !== ""
        text: root.delivery.error || ""
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: WebhookTexts.payload
        textStyle: "titleSmall"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
    }
    CodeBlockText {
        objectName: "deliveryPayload"
        Layout.fillWidth: true
        text: root.delivery.payload || "{}"
    }
    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: root.delivery.hasResponse === true
        text: WebhookTexts.response
        textStyle: "titleSmall"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
    }
    CodeBlockText {
        objectName: "deliveryResponse"
        Layout.fillWidth: true
        visible: root.delivery.hasResponse === true
        text: root.delivery.response || ""
    }

    component CodeBlockText: Rectangle {
        property alias text: code.text
        implicitHeight: code.implicitHeight + 20
        radius: 12
        color: Theme.dark ? AppColors.alpha("white", 0.06) : "#F1F5F9"
        TextEdit {
            id: code
            objectName: parent.objectName + "Text"
            anchors.fill: parent
            anchors.margins: 10
            readOnly: true
            selectByMouse: true
            // A stop of its own: Ctrl+A and Ctrl+C copy the block from the keyboard.
            activeFocusOnTab: true
            persistentSelection: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            horizontalAlignment: TextEdit.AlignLeft
            LayoutMirroring.enabled: false
            font.family: "monospace"
            font.pixelSize: 12
            color: Theme.onSurface
            selectionColor: AppColors.alpha(Theme.primary, 0.35)
        }
        FocusRing {
            shown: code.activeFocus
            radius: 12
        }
    }
}
