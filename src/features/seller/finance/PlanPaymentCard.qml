import QtQuick
import QtQuick.Layouts
import Kelvaro

// One payment of a plan purchase: a wallet or card icon, the plan, the status chip, the
// amount, the method, date, card and description rows, and the reference in a tinted
// panel (selectable, with a copy button); a gateway payment that did not succeed and
// has no reference says that none was issued.
SoftCard {
    id: root
    objectName: "planPaymentCard"
    // PlanRules::payment
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal copyAsked(string ref, bool wallet)
    padding: 14

    component DetailRow: RowLayout {
        id: detail
        property string caption
        property string value
        Layout.fillWidth: true
        spacing: 8
        AppText {
            Layout.preferredWidth: 92
            Layout.alignment: Qt.AlignTop
            text: detail.caption
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "planPaymentDetail"
            Layout.fillWidth: true
            text: detail.value
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
        }
    }

    ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                objectName: "planPaymentSourceIcon"
                name: root.row.wallet ? "account_balance_wallet" : "credit_card"
                size: 22
                color: Theme.primary
            }
            AppText {
                objectName: "planPaymentTitle"
                Layout.fillWidth: true
                text: root.row.title || ""
                textStyle: "titleSmall"
                weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            BadgeChip {
                objectName: "planPaymentStatus"
                visible: label !== ""
                small: true
                label: root.row.chip || ""
                tone: BadgeTone.fromName(root.row.tone || "")
            }
        }
        AppText {
            objectName: "planPaymentAmount"
            Layout.fillWidth: true
            text: root.row.amount || ""
            textStyle: "titleLarge"
            weight: 900
        }
        DetailRow {
            objectName: "planPaymentMethod"
            caption: PlanTexts.method
            value: root.row.method || ""
        }
        DetailRow {
            objectName: "planPaymentDate"
            visible: value !== ""
            caption: PlanTexts.date
            value: root.row.date || ""
        }
        DetailRow {
            objectName: "planPaymentCardNumber"
            visible: value !== ""
            caption: PlanTexts.card
            value: root.row.card || ""
        }
        DetailRow {
            objectName: "planPaymentDescription"
            visible: value !== ""
            caption: PlanTexts.description
            value: root.row.description || ""
        }
        Rectangle {
            objectName: "planPaymentRefPanel"
            Layout.fillWidth: true
            visible: (root.row.ref || "") !== ""
            radius: 12
            color: Theme.surfaceContainerLow
            implicitHeight: refRow.implicitHeight + 16
            RowLayout {
                id: refRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 6
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 8
                AppText {
                    objectName: "planPaymentRefCaption"
                    text: root.row.refCaption || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                }
                TextEdit {
                    objectName: "planPaymentRef"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnTab: false
                    text: root.row.refShown || ""
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: Theme.onSurface
                    selectionColor: AppColors.alpha(Theme.primary, 0.35)
                    selectedTextColor: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: TextEdit.Wrap
                }
                IconButton {
                    objectName: "planPaymentCopy"
                    icon: "content_copy"
                    iconSize: 18
                    tooltip: PlanTexts.copy
                    color: Theme.primary
                    onClicked: root.copyAsked(root.row.ref, root.row.wallet === true)
                }
            }
        }
        AppText {
            objectName: "planPaymentNoRef"
            Layout.fillWidth: true
            visible: root.row.noRef === true
            text: PlanTexts.noRef
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
