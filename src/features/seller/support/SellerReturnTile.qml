import QtQuick
import QtQuick.Layouts
import Kelvaro

// A return of the queue: the item's picture beside its name (or the return's number)
// with the status chip, a muted line of facts and, while a decision is open, a bold
// amber call to act. The whole card opens the return.
SoftCard {
    id: root
    objectName: "sellerReturnTile"
    // {id, title, image, statusLabel, statusColor, meta, needsAction}
    property var modelData: ({})
    property int index: -1
    readonly property var row: modelData || ({})
    signal opened()
    interactive: true
    padding: 14
    onClicked: root.opened()

    RowLayout {
        spacing: 12
        AppImage {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            Layout.alignment: Qt.AlignTop
            url: root.row.image || ""
            radius: 12
            fallbackIcon: "assignment_return"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppText {
                    objectName: "sellerReturnTitle"
                    Layout.fillWidth: true
                    text: root.row.title || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                BadgeChip {
                    objectName: "sellerReturnStatus"
                    small: true
                    label: root.row.statusLabel || ""
                    tone: BadgeTone.fromName(root.row.statusColor || "")
                    visible: label !== ""
                }
            }
            AppText {
                objectName: "sellerReturnMeta"
                Layout.fillWidth: true
                text: root.row.meta || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "sellerReturnNeedsAction"
                visible: root.row.needsAction === true
                text: SellerSupportTexts.needsYourAction
                textStyle: "labelMedium"
                weight: Font.Bold
                // The amber of the call to act, lightened on the dark theme to stay readable.
                color: AppColors.readable(Theme.dark ? Qt.tint("#D97706", "#66FFFFFF") : "#D97706", Theme.surface)
            }
        }
    }
}
