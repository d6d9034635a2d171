import QtQuick
import QtQuick.Layouts
import Kelvaro

// The flash-sale panel: the promotion's colour, a countdown to its end and its shelf.
Item {
    id: root
    objectName: "flashSale"
    property var section: ({})
    // The promotion's colour, deepened where white text would not read on it.
    readonly property color tone: AppColors.readable(AppColors.parse(section.color, "#E11D48"), "white", 4.8)
    implicitHeight: panel.implicitHeight + 24

    SoftShadow {
        objectName: "flashShadow"
        anchors.fill: panel
        anchors.margins: -blur
        radius: 24
        blur: 22
        offsetY: 10
        color: AppColors.alpha(root.tone, 0.3)
    }
    // Diagonal: the colour at the top right, mixed towards violet at the bottom left.
    PaintedRect {
        id: panel
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20; topMargin: 8 }
        implicitHeight: col.implicitHeight + 16
        radius: 24
        gradientFrom: root.tone
        gradientTo: AppColors.readable(Qt.tint(root.tone, "#8C6D28D9"), "white", 4.8)
        ColumnLayout {
            id: col
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 14 }
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 8
                AppIcon { name: "bolt"; color: "white" }
                AppText { text: root.section.title || ""; color: "white"; textStyle: "titleLarge"; weight: Font.Bold }
                CountdownBoxes {
                    visible: !!root.section.endsAt
                    deadline: root.section.endsAt || new Date(0)
                    // A darker veil keeps the white digits readable on the panel.
                    boxColor: AppColors.alpha("#1E1B4B", 0.3)
                    separatorColor: "white"
                }
                Item { Layout.fillWidth: true }
                IconButton {
                    visible: root.section.seeAll !== ""
                    icon: "chevron_left"
                    color: "white"
                    tooltip: HomeTexts.seeAll
                    onClicked: Links.push(root.section.seeAll)
                }
            }
            ProductShelf {
                Layout.fillWidth: true
                showHeader: false
                products: root.section.products || []
                heroScope: "flash"
                animated: false
            }
        }
    }
}
