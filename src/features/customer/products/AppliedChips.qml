import QtQuick
import Kelvaro

// One removable chip per applied refinement and "حذف همه" last; no space at all
// while the filter has no refinements.
AppListView {
    // The page around it answers the scrolling keys.
    DesktopScroll.keys: false
    id: row
    objectName: "appliedChips"
    required property ProductListPage page

    visible: page.activeCount > 0
    implicitHeight: visible ? 44 : 0
    orientation: ListView.Horizontal
    leftMargin: 20
    rightMargin: 20
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: page.chips
    delegate: Item {
        required property string modelData
        required property int index
        width: chip.implicitWidth
        height: row.height
        AppChip {
            id: chip
            objectName: "appliedChip:" + parent.index
            anchors.verticalCenter: parent.verticalCenter
            label: parent.modelData
            removable: true
            onRemoved: row.page.removeChip(parent.index)
            onClicked: row.page.removeChip(parent.index)
        }
    }
    footer: Item {
        width: clearAll.implicitWidth + 8
        height: row.height
        AppChip {
            id: clearAll
            objectName: "clearAllChip"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "close"
            label: ListTexts.removeAll
            onClicked: row.page.clearFilters()
        }
    }
}
