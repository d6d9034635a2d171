import QtQuick
import QtQuick.Layouts
import Kelvaro

// The band above a ticket's or dispute's conversation: the subject with the status
// chip, the description when there is one, and the parcel's link when the case names
// a parcel.
Rectangle {
    id: root
    objectName: "sellerThreadHeader"
    property string title
    property string statusLabel
    property string statusColor
    property string description
    property string parcelNumber
    color: Theme.surfaceContainerLow
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppText {
                objectName: "sellerThreadTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleMedium"
                weight: Font.Bold
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            // The chip's tint is made for the surface colour: it stands on a pill of it,
            // so that its label reads as well on the band as on a card.
            Rectangle {
                visible: root.statusLabel !== ""
                implicitWidth: status.implicitWidth
                implicitHeight: status.implicitHeight
                radius: height / 2
                color: Theme.surface
                BadgeChip {
                    id: status
                    objectName: "sellerThreadStatus"
                    anchors.fill: parent
                    small: true
                    label: root.statusLabel
                    tone: BadgeTone.fromName(root.statusColor)
                }
            }
        }
        AppText {
            objectName: "sellerThreadDescription"
            Layout.fillWidth: true
            visible: root.description !== ""
            text: root.description
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        TextButton {
            objectName: "sellerThreadParcel"
            visible: root.parcelNumber !== ""
            compact: true
            icon: "receipt_long"
            label: SellerSupportTexts.parcelPrefix + Fmt.ltr(Fmt.digits(root.parcelNumber))
            onClicked: Router.push(Routes.sellerOrderPath(root.parcelNumber))
        }
    }
}
