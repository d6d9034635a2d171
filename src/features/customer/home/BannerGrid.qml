import QtQuick
import QtQuick.Layouts
import Kelvaro

// Banners in a grid: one row on a wide window, else an odd first banner across the
// width and the rest two by two.
GridLayout {
    id: root
    objectName: "bannerGrid"
    property var banners: []
    readonly property bool oneRow: Responsive.wide(width + 40) && banners.length >= 2
    columns: oneRow ? Math.max(1, banners.length) : 2
    columnSpacing: 12
    rowSpacing: 12
    Repeater {
        model: root.banners
        Rectangle {
            id: tile
            required property var modelData
            required property int index
            readonly property bool alone: !root.oneRow && root.banners.length % 2 === 1 && index === 0
            Layout.columnSpan: alone ? 2 : 1
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: root.oneRow ? 160 : (alone ? 130 : 120)
            radius: 20
            clip: true
            color: modelData.bgColor ? AppColors.parse(modelData.bgColor, Theme.surfaceContainerHigh) : Theme.surfaceContainerHigh
            AppImage { anchors.fill: parent; radius: 20; image: modelData.mobileImage || modelData.image; background: "transparent" }
            Rectangle {
                visible: !!tile.modelData.title
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 44
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: AppColors.alpha("black", 0.55) }
                }
                AppText {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
                    text: tile.modelData.title || ""
                    color: "white"
                    weight: Font.Bold
                    elide: Text.ElideRight
                }
            }
            TapLayer { radius: 20; onActivated: BannerLinks.open(tile.modelData) }
        }
    }
}
