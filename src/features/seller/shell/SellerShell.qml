import QtQuick
import QtQuick.Layouts
import Kelvaro

// The seller frame: the seller app bar (the tab's title, the shop, the bell with the
// unread count, help and the way back to the buyer's workspace), the offline banner,
// the current tab's page stack and the bottom navigation of the five tabs; the
// "more" tab wears the unread count too. Choosing the current tab again returns it
// to its first page.
Item {
    id: frame
    objectName: "sellerShell"
    property ShellNavigation shell

    readonly property int currentIndex: shell ? shell.currentIndex : 0
    // Drawn in outline while their tab is not chosen.
    readonly property var icons: ["dashboard", "receipt_long", "inventory_2", "account_balance_wallet", "more_horiz"]

    SellerShellSession {
        id: session
    }
    Component.onCompleted: Qt.callLater(() => session.start())

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SellerAppBar {
            Layout.fillWidth: true
            title: SellerTexts.tabLabels[frame.currentIndex]
            shopName: session.shopName
            unreadCount: SellerUnread.count
            onSwitchToBuyer: session.switchToBuyer()
        }
        OfflineBanner {
            Layout.fillWidth: true
        }
        ShellBranches {
            Layout.fillWidth: true
            Layout.fillHeight: true
            shell: frame.shell
        }
        NavigationBar {
            id: bar
            objectName: "sellerNavigation"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            currentIndex: frame.currentIndex
            outlineUnselected: true
            items: [0, 1, 2, 3, 4].map(i => ({
                "icon": frame.icons[i],
                "label": SellerTexts.tabLabels[i],
                "badge": i === 4 ? SellerUnread.count : 0
            }))
            onActivated: index => frame.shell.goBranch(index, index === frame.shell.currentIndex)
        }
    }
}
