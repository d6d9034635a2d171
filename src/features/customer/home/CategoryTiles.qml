import QtQuick
import QtQuick.Layouts
import Kelvaro

// A home section of round category tiles; each opens its category.
ColumnLayout {
    id: root
    objectName: "categoryTiles"
    property var section: ({})
    spacing: 0
    SectionHeader {
        Layout.fillWidth: true
        title: root.section.ownTitle || HomeTexts.categoriesTitle
        seeAllCallback: () => Links.go("/c/categories")
    }
    AppListView {
        id: tiles
        objectName: "categoryTilesList"
        // The page around it answers the scrolling keys.
        DesktopScroll.keys: false
        Layout.fillWidth: true
        Layout.preferredHeight: 112
        orientation: ListView.Horizontal
        leftMargin: 20
        rightMargin: 20
        spacing: 14
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.section.categories || []
        delegate: Item {
            required property var modelData
            objectName: "categoryTile:" + modelData.slug
            width: 76
            height: 112
            Rectangle {
                id: circle
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68; height: 68; radius: 34
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppColors.alpha(Theme.primary, 0.16) }
                    GradientStop { position: 1; color: AppColors.alpha(Theme.secondary, 0.10) }
                }
                AppImage {
                    visible: modelData.picture !== ""
                    anchors.fill: parent
                    anchors.margins: 10
                    url: modelData.picture
                    fit: NetworkImage.Contain
                    background: "transparent"
                }
                AppIcon { visible: modelData.picture === ""; anchors.centerIn: parent; name: "category"; color: Theme.primary }
            }
            AppText {
                anchors { top: circle.bottom; topMargin: 8; left: parent.left; right: parent.right }
                horizontalAlignment: Text.AlignHCenter
                text: modelData.name
                textStyle: "labelSmall"
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            TapLayer { radius: 16; onActivated: Links.push(Routes.categoryPath(modelData.slug)) }
        }
        ShelfArrows { list: tiles; centreY: 34 }
    }
}
