import QtQuick
import QtQuick.Layouts
import Kelvaro

// One change request: when it was made (or its number) and its status chip, each
// changed field as old (struck through) ← new, the seller's note, the reason of a
// refusal, the attachments and review day; the owner may cancel a pending one.
SoftCard {
    id: root
    objectName: "requestCard"
    property var modelData: ({})
    property int index: -1
    property bool working: false
    property bool owner: false
    readonly property var row: modelData || ({})
    signal cancelAsked()
    padding: 14
    shadow: true

    ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "requestTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "requestStatus"
                label: root.row.status || ""
                tone: BadgeTone.fromName(root.row.tone || "")
                small: true
            }
        }
        Repeater {
            model: root.row.fields || []
            delegate: Flow {
                required property var modelData
                objectName: "requestField"
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    text: modelData.label + ":"
                    textFormat: Text.PlainText
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "requestOld"
                    text: modelData.old
                    textFormat: Text.PlainText
                    strikeout: true
                }
                AppText {
                    text: " ← "
                }
                AppText {
                    objectName: "requestNew"
                    text: modelData["new"]
                    textFormat: Text.PlainText
                    weight: 700
                }
            }
        }
        AppText {
            objectName: "requestNote"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.row.note || ""
            textFormat: Text.PlainText
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        NoteBox {
            objectName: "requestReason"
            Layout.fillWidth: true
            visible: (root.row.reason || "") !== ""
            tone: "#DC2626"
            icon: "info_outline"
            text: root.row.reason || ""
        }
        AppText {
            objectName: "requestFooter"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.row.footer || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
        TextButton {
            objectName: "requestCancel"
            Layout.alignment: Qt.AlignLeft
            visible: !!root.row.isOpen && root.owner
            enabled: !root.working
            compact: true
            color: Theme.error
            icon: "cancel"
            label: ShopSettingsTexts.cancelRequest
            onClicked: root.cancelAsked()
        }
    }
}
