import QtQuick
import QtQuick.Layouts
import Kelvaro

// Every brand of the marketplace under its index letter, each letter a header with
// its count over a grid of tiles; the search narrows the groups on every keystroke.
// A tile opens the brand's products.
AppScaffold {
    id: root
    objectName: "brandsScreen"
    title: ContentTexts.brandsTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: directory.loading ? "skeleton" : directory.failed ? "error"
        : directory.groups.length === 0 ? "empty" : "groups"

    BrandDirectory {
        id: directory
        onRefreshFailed: error => {
            if (root.life.alive)
                Toast.error(root, error)
        }
    }

    ColumnLayout {
        spacing: 0

        PersianTextField {
            id: field
            objectName: "brandSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            Layout.bottomMargin: 4
            hint: ContentTexts.brandSearchHint
            prefixIcon: "search"
            textInputAction: "search"
            onEdited: value => directory.query = value
            suffix: IconButton {
                objectName: "brandSearchClear"
                visible: field.text !== ""
                icon: "close"
                iconSize: 18
                tooltip: ContentTexts.clearSearch
                onClicked: {
                    field.text = ""
                    directory.query = ""
                    field.editor.forceActiveFocus()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ResponsiveGrid {
                objectName: "brandsSkeleton"
                x: 20
                y: 12
                width: parent.width - 40
                visible: root.presentation === "skeleton"
                model: 9
                itemWidth: 130
                mainSpacing: 10
                crossSpacing: 10
                aspectRatio: 0.95
                delegate: ShimmerBox { radius: 16 }
            }

            ErrorView {
                objectName: "brandsError"
                anchors.fill: parent
                visible: root.presentation === "error"
                error: directory.error
                retryCallback: () => directory.retry()
            }

            AppFlickable {
                id: emptyFlick
                anchors.fill: parent
                visible: root.presentation === "empty"
                contentHeight: height + 1
                EmptyState {
                    objectName: "brandsEmpty"
                    width: emptyFlick.width
                    height: emptyFlick.height * 0.8
                    icon: "verified"
                    title: directory.query.trim() !== "" ? ContentTexts.brandsNotFound : ContentTexts.noBrands
                    message: directory.query.trim() !== "" ? ContentTexts.tryAnother : ""
                }
            }

            AppListView {
                id: groupList
                objectName: "brandGroups"
                anchors.fill: parent
                visible: root.presentation === "groups"
                model: directory.groups
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds
                topMargin: 8
                clip: true
                footer: Item { width: groupList.width; height: 32 }
                delegate: Column {
                    id: group
                    objectName: "brandGroup:" + modelData.letter
                    required property var modelData
                    x: 20
                    width: groupList.width - 40
                    spacing: 10
                    topPadding: 12

                    RowLayout {
                        width: parent.width
                        spacing: 10
                        Rectangle {
                            implicitWidth: 34
                            implicitHeight: 34
                            radius: 10
                            color: Theme.primaryContainer
                            AppText {
                                objectName: "brandGroupLetter"
                                anchors.centerIn: parent
                                text: group.modelData.letter
                                textStyle: "titleMedium"
                                weight: 700
                                color: Theme.onPrimaryContainer
                                tight: true
                                LayoutMirroring.enabled: false
                            }
                        }
                        AppText {
                            objectName: "brandGroupCount"
                            Layout.fillWidth: true
                            text: group.modelData.countText
                            textStyle: "labelLarge"
                            color: Theme.onSurfaceVariant
                            tight: true
                        }
                    }

                    ResponsiveGrid {
                        width: parent.width
                        height: implicitHeight
                        model: group.modelData.brands
                        itemWidth: 130
                        mainSpacing: 10
                        crossSpacing: 10
                        aspectRatio: 0.95
                        delegate: BrandTile { brand: parent.modelData }
                    }
                }
            }

            PullToRefresh {
                anchors.fill: parent
                flickable: root.presentation === "empty" ? emptyFlick : groupList
                visible: root.presentation === "groups" || root.presentation === "empty"
                enabled: visible
                refreshing: directory.refreshing
                onRefresh: directory.refresh()
            }
        }
    }

    component BrandTile: Rectangle {
        id: tile
        objectName: "brandTile"
        property var brand: ({})
        readonly property bool hasLogo: brand.logo !== undefined && brand.logo !== null
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 4
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                AppImage {
                    anchors.fill: parent
                    visible: tile.hasLogo
                    image: tile.brand.logo
                    fit: NetworkImage.Contain
                    background: "transparent"
                    radius: 10
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !tile.hasLogo
                    name: "verified"
                    size: 28
                    color: Theme.primary
                }
            }
            AppText {
                objectName: "brandTileName"
                Layout.fillWidth: true
                text: tile.brand.name || ""
                textStyle: "labelLarge"
                weight: 700
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                tight: true
            }
            AppText {
                objectName: "brandTileCount"
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.brand.countText || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                tight: true
            }
        }
        TapLayer {
            anchors.fill: parent
            radius: 16
            accessibleName: tile.brand.name || ""
            onActivated: Router.push(Routes.brandPath(tile.brand.slug))
        }
    }
}
