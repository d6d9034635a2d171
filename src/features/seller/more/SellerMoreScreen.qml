import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The "more" tab: who works in which shop, the everyday entries, the tool groups and
// the way back to the customer's workspace. Only entries the membership allows and
// whose screens exist are shown; the hub itself loads nothing.
Item {
    id: root
    objectName: "sellerMoreScreen"

    SellerMoreHub {
        id: hub
    }

    AppFlickable {
        id: flick
        objectName: "sellerMoreList"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(flick.width - 32, 1000)
            x: (flick.width - width) / 2
            y: 16
            spacing: 16

            SoftCard {
                objectName: "sellerShopCard"
                width: parent.width
                visible: hub.hasShop
                bordered: true
                padding: 14
                RowLayout {
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        radius: 14
                        color: "#6D28D9"
                        AppIcon {
                            anchors.centerIn: parent
                            name: "storefront"
                            size: 26
                            color: "white"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        AppText {
                            objectName: "sellerShopName"
                            Layout.fillWidth: true
                            text: hub.shopName
                            textStyle: "titleMedium"
                            weight: 700
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "sellerMemberLine"
                            Layout.fillWidth: true
                            text: hub.memberLine
                            textStyle: "bodySmall"
                            elide: Text.ElideRight
                        }
                    }
                    BadgeChip {
                        objectName: "sellerShopStatus"
                        label: hub.statusLabel
                        tone: hub.approved ? BadgeTone.Success : BadgeTone.Warning
                        small: true
                    }
                }
            }

            SellerMoreGrid {
                objectName: "sellerEverydayGrid"
                width: parent.width
                entries: hub.everyday
            }

            Repeater {
                model: hub.groups
                delegate: Column {
                    required property var modelData
                    objectName: "sellerMoreGroup"
                    width: column.width
                    spacing: 10
                    AppText {
                        objectName: "sellerMoreGroupTitle"
                        // The full width, so that the title starts where the row starts.
                        width: parent.width
                        text: modelData.title
                        textStyle: "titleSmall"
                        weight: 700
                    }
                    SellerMoreGrid {
                        width: parent.width
                        entries: modelData.entries
                    }
                }
            }

            SellerMoreCardTile {
                objectName: "sellerBackToCustomer"
                width: parent.width
                icon: "shopping_bag"
                title: SellerTexts.backToCustomer
                subtitle: SellerTexts.backToCustomerHint
                onActivated: hub.backToCustomer()
            }
            SellerMoreCardTile {
                objectName: "sellerAbout"
                width: parent.width
                visible: hub.aboutShown
                icon: "info_outline"
                title: SellerTexts.about
                onActivated: Router.push("/about")
            }
        }
    }
}
