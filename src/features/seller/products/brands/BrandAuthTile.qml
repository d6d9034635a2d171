import QtQuick
import QtQuick.Layouts
import Kelvaro

// One brand authorisation request: the brand in bold with its status chip at the end,
// the seller's note, the reviewer's comment, the validity and the filing date (each
// only when present), the expiry note of an approval no longer in force, and a bottom
// row with the document (when it has a web address) and, when allowed, the withdrawal.
SoftCard {
    id: root
    objectName: "brandAuthTile"
    // {id, brand, statusLabel, statusColor, note, reason, validUntil, created, expired,
    //  documentUrl, documentName, documentIsImage, canWithdraw}
    property var modelData: ({})
    property int index: -1
    property bool busy: false
    readonly property var row: modelData || ({})
    signal withdrawn()
    signal documentOpened()
    padding: 14

    ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "brandAuthBrand"
                Layout.fillWidth: true
                text: root.row.brand || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            BadgeChip {
                objectName: "brandAuthStatus"
                small: true
                label: root.row.statusLabel || ""
                tone: BadgeTone.fromName(root.row.statusColor || "")
                visible: label !== ""
            }
        }
        KeyValueRow {
            objectName: "brandAuthRow_note"
            Layout.fillWidth: true
            visible: (root.row.note || "") !== ""
            label: BrandAuthTexts.yourNote
            value: root.row.note || ""
        }
        KeyValueRow {
            objectName: "brandAuthRow_reason"
            Layout.fillWidth: true
            visible: (root.row.reason || "") !== ""
            label: BrandAuthTexts.reviewerNote
            value: root.row.reason || ""
        }
        KeyValueRow {
            objectName: "brandAuthRow_validUntil"
            Layout.fillWidth: true
            visible: (root.row.validUntil || "") !== ""
            label: BrandAuthTexts.validUntil
            value: root.row.validUntil || ""
        }
        KeyValueRow {
            objectName: "brandAuthRow_created"
            Layout.fillWidth: true
            visible: (root.row.created || "") !== ""
            label: BrandAuthTexts.created
            value: root.row.created || ""
        }
        NoteBox {
            objectName: "brandAuthExpired"
            Layout.fillWidth: true
            visible: root.row.expired === true
            tone: "#D97706"
            icon: "warning"
            text: BrandAuthTexts.expiredNote
        }
        RowLayout {
            Layout.fillWidth: true
            visible: (root.row.documentUrl || "") !== "" || root.row.canWithdraw === true
            spacing: 8
            TextButton {
                id: documentButton
                objectName: "brandAuthDocument"
                visible: (root.row.documentUrl || "") !== ""
                compact: true
                icon: root.row.documentIsImage === true ? "image" : "picture_as_pdf"
                label: root.row.documentName || BrandAuthTexts.document
                Layout.maximumWidth: root.width * 0.6
                onClicked: root.documentOpened()
            }
            Item { Layout.fillWidth: true }
            TextButton {
                id: withdrawButton
                objectName: "brandAuthWithdraw"
                visible: root.row.canWithdraw === true
                enabled: !root.busy
                compact: true
                label: BrandAuthTexts.withdraw
                color: Theme.error
                onClicked: root.withdrawn()
            }
        }
    }
}
