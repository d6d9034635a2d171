import QtQuick
import QtQuick.Layouts
import Kelvaro

// Cash to collect at the door: the amount due and, when the shop's own courier
// collects it, how the shop's share is settled afterwards.
Rectangle {
    id: root
    objectName: "vendorOrderCodCard"
    property var order: ({})
    readonly property color amber: "#D97706"
    readonly property color ink: AppColors.readable(Theme.dark ? Qt.tint(amber, "#66FFFFFF") : Qt.darker(amber, 1.3), color, 5)
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Qt.tint(Theme.surface, AppColors.alpha(amber, Theme.dark ? 0.18 : 0.10))
    border.color: AppColors.alpha(amber, 0.35)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                name: "payments"
                size: 22
                color: root.ink
            }
            AppText {
                Layout.fillWidth: true
                text: VendorOrderTexts.codTitle
                textStyle: "titleSmall"
                weight: Font.Bold
                color: root.ink
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "vendorOrderCodAmount"
                text: root.order.codAmount || ""
                textStyle: "titleMedium"
                weight: Font.ExtraBold
                color: root.ink
            }
        }
        AppText {
            objectName: "vendorOrderCodCourier"
            Layout.fillWidth: true
            visible: root.order.sellerCollectsCod === true
            text: VendorOrderTexts.codCourier
            textStyle: "bodySmall"
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
