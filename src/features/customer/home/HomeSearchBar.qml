import QtQuick
import QtQuick.Layouts
import Kelvaro

// The tappable search field under the home title bar; opens the search page.
Item {
    id: root
    objectName: "homeSearchBar"
    implicitHeight: 64
    CardShadow {
        objectName: "homeSearchBarShadow"
        anchors.fill: field
        radius: 18
        hollow: true
    }
    Rectangle {
        id: field
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 4
        anchors.bottomMargin: 12
        radius: 18
        color: Theme.surface
        border.color: Theme.outlineVariant
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 10
            AppIcon { name: "search"; color: Theme.primary; size: 22 }
            AppText {
                Layout.fillWidth: true
                text: HomeTexts.searchPlaceholder
                color: Theme.onSurfaceVariant
            }
            // Decoration: the search page is where a code is looked up.
            AppIcon {
                objectName: "homeSearchScanIcon"
                visible: Icons.has("qr_code_scanner")
                name: "qr_code_scanner"
                color: Theme.onSurfaceVariant
                size: 22
            }
        }
        TapLayer { radius: 18; onActivated: Links.push("/c/search") }
    }
}
