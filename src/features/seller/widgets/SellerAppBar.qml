import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller shell's app bar: the tab's title and the shop's name, the mode chip,
// then help, the notifications bell with the unread count, and the way back to the
// buyer's workspace. 64 high, in the seller gradient, no back button.
Item {
    id: bar
    objectName: "sellerAppBar"
    property string title
    property string shopName
    property int unreadCount: 0
    signal switchToBuyer()

    implicitWidth: 400
    implicitHeight: 64

    PaintedRect {
        anchors.fill: parent
        gradientFrom: "#4C1D95"
        gradientTo: "#7C3AED"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12

        Column {
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: bar.width * 0.5
            AppText {
                objectName: "sellerAppBarTitle"
                width: Math.min(implicitWidth, bar.width * 0.5)
                text: bar.title
                textStyle: "titleLarge"
                tight: true
                color: "white"
                elide: Text.ElideRight
            }
            AppText {
                objectName: "sellerAppBarShop"
                visible: bar.shopName !== ""
                width: Math.min(implicitWidth, bar.width * 0.5)
                text: bar.shopName
                textStyle: "labelMedium"
                tight: true
                color: Qt.rgba(1, 1, 1, 0.8)
                elide: Text.ElideRight
            }
        }
        SellerModeChip {
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            Layout.fillWidth: true
        }
        SellerAppBarButton {
            objectName: "sellerHelpButton"
            icon: "help_outline"
            tooltip: SellerTexts.help
            onClicked: Router.push("/s/help")
        }
        CountBadge {
            objectName: "sellerBellBadge"
            count: bar.unreadCount
            SellerAppBarButton {
                objectName: "sellerBellButton"
                icon: "notifications"
                tooltip: SellerTexts.notifications
                onClicked: Router.push("/s/notifications")
            }
        }
        SellerAppBarButton {
            objectName: "sellerSwitchButton"
            icon: "swap_horiz"
            tooltip: SellerTexts.switchToBuyer
            onClicked: bar.switchToBuyer()
        }
    }
}
