import QtQuick
import QtQuick.Layouts
import Kelvaro

// The pinned toolbar of a product list: the filter button with the number of
// refinements, the number found, the grid/list switch, and the row of sort chips.
Rectangle {
    id: bar
    objectName: "listToolbar"
    required property ProductListPage page
    signal openFilters()

    implicitHeight: 100
    color: Theme.pageBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 54
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 8

            Rectangle {
                id: filterButton
                objectName: "filterButton"
                readonly property bool active: bar.page.activeCount > 0
                Layout.preferredHeight: 38
                Layout.preferredWidth: filterRow.implicitWidth + 28
                radius: 19
                color: active ? Theme.primaryContainer : Theme.surface
                border.width: active ? 0 : 1
                border.color: Theme.outline
                RowLayout {
                    id: filterRow
                    anchors.centerIn: parent
                    spacing: 6
                    AppIcon {
                        name: "tune"
                        size: 18
                        color: filterButton.active ? Theme.onPrimaryContainer : Theme.onSurface
                    }
                    AppText {
                        objectName: "filterButtonLabel"
                        text: bar.page.filterLabel
                        weight: Font.Bold
                        textStyle: "labelLarge"
                        color: filterButton.active ? Theme.onPrimaryContainer : Theme.onSurface
                    }
                }
                TapLayer { radius: 12; onActivated: bar.openFilters() }
            }
            AppText {
                objectName: "resultCount"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: bar.page.totalText
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            IconButton {
                objectName: "viewSwitch"
                icon: bar.page.gridView ? "view_list" : "grid_view"
                tooltip: bar.page.gridView ? ListTexts.showAsList : ListTexts.showAsGrid
                color: Theme.onSurfaceVariant
                onClicked: bar.page.gridView = !bar.page.gridView
            }
        }

        AppListView {
            // The page around it answers the scrolling keys.
            DesktopScroll.keys: false
            id: sorts
            objectName: "sortChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 46
            orientation: ListView.Horizontal
            leftMargin: 20
            rightMargin: 20
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: bar.page.sortLabels
            delegate: Item {
                required property string modelData
                required property int index
                width: chip.implicitWidth
                height: sorts.height
                AppChip {
                    id: chip
                    objectName: "sortChip:" + parent.index
                    anchors.verticalCenter: parent.verticalCenter
                    label: parent.modelData
                    selected: bar.page.sortIndex === parent.index
                    onClicked: bar.page.setSort(parent.index)
                }
            }
        }
    }
}
