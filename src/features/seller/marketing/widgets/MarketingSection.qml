import QtQuick
import QtQuick.Layouts
import Kelvaro

// A titled card of a marketing form (coupon, promotion, ad): the title (medium title,
// bold), the subtitle under it when given (small, muted), 14 of space, then the
// children stretched to the card's width, 12 apart.
SoftCard {
    id: root
    property string title
    property string subtitle
    default property alias content: holder.data

    ColumnLayout {
        spacing: 0
        AppText {
            objectName: "marketingSectionTitle"
            Layout.fillWidth: true
            text: root.title
            textStyle: "titleMedium"
            weight: 700
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "marketingSectionSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: root.subtitle !== ""
            text: root.subtitle
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        Item { Layout.preferredHeight: 14 }
        ColumnLayout {
            id: holder
            Layout.fillWidth: true
            spacing: 12
        }
    }
}
