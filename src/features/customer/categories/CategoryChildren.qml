import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The chosen root's panel: a header card with "همه", then one block per child (a
// child with children of its own as a heading over a grid of tiles, else one tile).
// A new root starts at the top.
AppFlickable {
    id: panel
    objectName: "categoryChildren"
    property var root: ({})
    readonly property var kids: root.children || []
    // The panel's blocks: {heading, tiles} for a child with children of its own, and
    // {tiles} for a run of children without.
    readonly property var blocks: {
        const out = []
        for (const child of kids) {
            const own = child.children || []
            if (own.length > 0) {
                out.push({ "heading": child, "tiles": own })
            } else if (out.length > 0 && !out[out.length - 1].heading) {
                out[out.length - 1].tiles.push(child)
            } else {
                out.push({ "tiles": [child] })
            }
        }
        return out
    }

    contentWidth: width
    contentHeight: col.implicitHeight + 44
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    ScrollBar.vertical: ScrollBar {}
    // A renewed tree hands over a new object for the same root: the panel keeps its
    // place then; only another root starts again at the top.
    property string shownSlug: ""
    onRootChanged: {
        const slug = root.slug || ""
        if (slug === shownSlug)
            return
        shownSlug = slug
        contentY = 0
        header.opacity = 0
        fadeIn.restart()
    }

    function open(slug) { Links.push(Routes.categoryPath(slug)) }

    ResponsiveGridDelegate {
        id: grid
        availableWidth: col.width
        itemWidth: 140
        minColumns: 3
        mainSpacing: 8
        crossSpacing: 8
        aspectRatio: 0.82
    }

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
                // Deep enough for white text at 4.5:1 across the whole band.
                GradientStop { position: 0; color: "#7C3AED" }
                GradientStop { position: 1; color: "#5B21B6" }
            }
            NumberAnimation { id: fadeIn; target: header; property: "opacity"; from: 0; to: 1; duration: 250 }
            RowLayout {
                id: headRow
                anchors.fill: parent
                anchors.margins: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText { Layout.fillWidth: true; text: panel.root.name || ""; color: "white"; textStyle: "titleMedium"; weight: Font.Bold; elide: Text.ElideRight }
                    AppText { Layout.fillWidth: true; visible: panel.root.count > 0; text: Fmt.number(panel.root.count || 0) + HomeTexts.items; color: AppColors.alpha("white", 0.85); textStyle: "labelSmall" }
                }
                Rectangle {
                    objectName: "rootAll"
                    radius: 12
                    // A darker veil, not a lighter one: white text stays readable on it.
                    color: AppColors.alpha("#1E1B4B", 0.28)
                    border.width: 1
                    border.color: AppColors.alpha("white", 0.5)
                    implicitWidth: allText.implicitWidth + 28
                    implicitHeight: 36
                    AppText { id: allText; anchors.centerIn: parent; text: HomeTexts.allText(); color: "white"; weight: Font.Bold }
                    TapLayer { radius: 12; onActivated: panel.open(panel.root.slug) }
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
        // One block per child with children of its own (a heading over a grid of its
        // children); children without children are tiles, neighbours gathered in one grid.
        Repeater {
            model: panel.blocks
            ColumnLayout {
                id: block
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    visible: !!block.modelData.heading
                    objectName: "blockHeading:" + (block.modelData.heading ? block.modelData.heading.slug : "")
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    implicitHeight: 36
                    radius: 8
                    color: headingMouse.containsMouse ? Theme.surfaceContainerLow : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        AppText {
                            Layout.fillWidth: true
                            text: block.modelData.heading ? block.modelData.heading.name : ""
                            textStyle: "titleSmall"
                            weight: Font.Bold
                            elide: Text.ElideRight
                        }
                        AppIcon { name: "chevron_left"; size: 20; color: Theme.onSurfaceVariant }
                    }
                    TapLayer {
                        id: headingMouse
                        onActivated: panel.open(block.modelData.heading.slug)
                    }
                }
                Grid {
                    Layout.fillWidth: true
                    columns: grid.columns
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        model: block.modelData.tiles
                        CategoryTile {
                            required property var modelData
                            width: grid.tileWidth
                            height: grid.tileHeight
                            category: modelData
                        }
                    }
                }
            }
        }
    }
}
