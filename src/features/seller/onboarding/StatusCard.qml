import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop request's status in a card: the shop name with the status chip, the
// server's message, the reason of a refusal, the approval date, the flags that hold
// and the server's set-up checklist.
SoftCard {
    id: root
    objectName: "statusCard"
    // OnboardingFormat::statusCard
    property var card: ({})
    shadow: true

    ColumnLayout {
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AppText {
                objectName: "statusCardShopName"
                Layout.fillWidth: true
                text: root.card.shopName || ""
                textStyle: "titleLarge"
                weight: 700
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "statusCardChip"
                label: root.card.statusText || ""
                tone: root.card.tone !== undefined ? root.card.tone : BadgeTone.Warning
            }
        }
        AppText {
            objectName: "statusCardMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.card.message || ""
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        NoteBox {
            objectName: "statusCardRejection"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.card.rejection || ""
            tone: "#DC2626"
            icon: "cancel"
        }
        AppText {
            objectName: "statusCardApproved"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.card.approvedLine || ""
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            objectName: "statusCardFlags"
            Layout.fillWidth: true
            visible: (root.card.flags || []).length > 0
            spacing: 6
            Repeater {
                model: root.card.flags || []
                delegate: BadgeChip {
                    required property var modelData
                    objectName: "statusFlag_" + modelData.key
                    small: true
                    label: modelData.label
                    tone: modelData.tone
                    icon: modelData.icon
                }
            }
        }
        AppText {
            objectName: "checklistHeading"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: (root.card.checklist || []).length > 0
            text: OnboardingTexts.checklistHeading
            textStyle: "titleSmall"
            weight: 700
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            model: root.card.checklist || []
            delegate: RowLayout {
                id: row
                required property var modelData
                objectName: "checklistRow"
                Layout.fillWidth: true
                spacing: 10
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    name: row.modelData.done ? "check_circle" : "radio_button_unchecked"
                    size: 20
                    color: row.modelData.done ? (Theme.dark ? "#34D399" : "#047857") : Theme.onSurfaceVariant
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "checklistLabel"
                        Layout.fillWidth: true
                        text: row.modelData.label
                        strikeout: row.modelData.done
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "checklistHint"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: row.modelData.hint
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}
