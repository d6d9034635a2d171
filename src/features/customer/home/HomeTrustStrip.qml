import QtQuick
import QtQuick.Layouts
import Kelvaro

// Four fixed service promises, shown right after the first home section.
AppListView {
    // The page around it answers the scrolling keys.
    DesktopScroll.keys: false
    id: strip
    objectName: "homeTrustStrip"
    readonly property var icons: ["local_shipping", "verified", "lock", "support_agent"]
    readonly property var colors: ["#2563EB", Theme.success, "#8B5CF6", "#D97706"]
    implicitHeight: 64 + 8
    orientation: ListView.Horizontal
    leftMargin: 16
    rightMargin: 16
    bottomMargin: 8
    spacing: 10
    interactive: contentWidth > width
    boundsBehavior: Flickable.StopAtBounds
    model: 4
    delegate: Rectangle {
        required property int index
        height: 64
        width: row.implicitWidth + 24
        radius: 16
        color: Theme.surface
        border.color: AppColors.alpha(Theme.outline, 0.7)
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Rectangle {
                width: 34; height: 34; radius: 11
                color: AppColors.alpha(strip.colors[index], 0.14)
                AppIcon { anchors.centerIn: parent; name: strip.icons[index]; size: 19; color: strip.colors[index] }
            }
            ColumnLayout {
                spacing: 0
                AppText { text: HomeTexts.trustTitles[index]; textStyle: "labelLarge"; weight: Font.Bold; tight: true }
                AppText { text: HomeTexts.trustLines[index]; textStyle: "labelSmall"; color: Theme.onSurfaceVariant; tight: true }
            }
        }
    }
}
