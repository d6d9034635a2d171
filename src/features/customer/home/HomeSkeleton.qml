import QtQuick
import QtQuick.Layouts
import Kelvaro

// The home page's placeholder during its first load.
ColumnLayout {
    objectName: "homeSkeleton"
    spacing: 0
    ShimmerBox {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 8
        Layout.bottomMargin: 16
        Layout.preferredHeight: 190
        radius: 24
    }
    SkeletonRow {
        Layout.fillWidth: true
        Layout.preferredHeight: 100
        itemCount: 5
        itemWidth: 68
        itemHeight: 68
    }
    Item { Layout.preferredHeight: 12 }
    ShelfSkeleton { Layout.fillWidth: true }
    ShelfSkeleton { Layout.fillWidth: true }
}
