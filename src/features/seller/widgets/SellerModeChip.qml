import QtQuick
import Kelvaro

// The amber pill that tells the seller the application is in seller mode.
Rectangle {
    id: chip
    objectName: "sellerModeChip"
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 28
    radius: height / 2
    color: "#FBBF24"
    Accessible.role: Accessible.StaticText
    Accessible.name: SellerTexts.modeChip

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "storefront"
            size: 15
            color: "#1E1B4B"
        }
        AppText {
            objectName: "sellerModeChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: SellerTexts.modeChip
            textStyle: "labelMedium"
            weight: 700
            tight: true
            color: "#1E1B4B"
        }
    }
}
