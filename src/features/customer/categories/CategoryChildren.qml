import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The chosen root's panel: a header card with "همه", then one block per child (a
// child with children of its own as a heading over a grid of tiles, else one tile).
// A new root starts at the top.
Flickable {
    id: panel
    objectName: "categoryChildren"
    property var root: ({})
    readonly property var kids: root.children || []

    contentWidth: width
    contentHeight: col.implicitHeight + 44
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}
    onRootChanged: { contentY = 0; header.opacity = 0; fadeIn.restart() }

    function open(slug) { Links.push(Routes.categoryPath(slug)) }

    ColumnLayout {
        id: col
        x: 16
        y: 12
        width: panel.width - 32
        spacing: 12

        Rectangle {
            id: header
            objectName: "rootHeader"
            Layout.fillWidth: true
            implicitHeight: headRow.implicitHeight + 32
            radius: 20
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#8B5CF6" }
                GradientStop { position: 1; color: "#6D28D9" }
            }
            NumberAnimation { id: fadeIn; target: header; property: "opacity"; from: 0; to: 1; duration: 250 }
            RowLayout {
                id: headRow
                anchors.fill: parent
                anchors.margins: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { text: panel.root.name || ""; color: "white"; textStyle: "titleMedium"; weight: Font.Bold }
                    AppText { visible: panel.root.count > 0; text: Fmt.number(panel.root.count || 0) + HomeTexts.items; color: AppColors.alpha("white", 0.85); textStyle: "labelSmall" }
                }
                Rectangle {
                    objectName: "rootAll"
                    radius: 12
                    color: AppColors.alpha("white", 0.18)
                    implicitWidth: allText.implicitWidth + 28
                    implicitHeight: 36
                    AppText { id: allText; anchors.centerIn: parent; text: HomeTexts.allText(); color: "white"; weight: Font.Bold }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: panel.open(panel.root.slug) }
                }
            }
        }
        EmptyState {
            visible: panel.kids.length === 0
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            compact: true
            icon: "category"
            title: HomeTexts.noSubcategoriesText()
        }
        // Children without children of their own, gathered as tiles.
        Repeater {
            model: panel.kids
            ColumnLayout {
                id: block
                required property var modelData
                readonly property bool leaf: (modelData.children || []).length === 0
                Layout.fillWidth: true
                spacing: 8
                CategoryTile {
                    visible: block.leaf
                    Layout.preferredWidth: Math.min(140, col.width)
                    category: block.modelData
                }
                Rectangle {
                    visible: !block.leaf
                    objectName: "blockHeading:" + block.modelData.slug
                    Layout.fillWidth: true
                    implicitHeight: 36
                    radius: 8
                    color: headingMouse.containsMouse ? Theme.surfaceContainerLow : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        AppText { Layout.fillWidth: true; text: block.modelData.name; textStyle: "titleSmall"; weight: Font.Bold }
                        AppIcon { name: "chevron_left"; size: 20; color: Theme.onSurfaceVariant }
                    }
                    MouseArea { id: headingMouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: panel.open(block.modelData.slug) }
                }
                GridLayout {
                    visible: !block.leaf
                    Layout.fillWidth: true
                    columns: Responsive.columns(col.width, 140, 3, 8)
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        model: block.leaf ? [] : block.modelData.children
                        CategoryTile {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            category: modelData
                        }
                    }
                }
            }
        }
    }
}
