import QtQuick
import QtQuick.Layouts
import Kelvaro

// The loading placeholder of one product shelf.
ColumnLayout {
    spacing: 12
    ShimmerBox {
        Layout.leftMargin: 20
        Layout.preferredWidth: 160
        Layout.preferredHeight: 20
        radius: 12
    }
    SkeletonRow {
        Layout.fillWidth: true
        itemCount: 3
        itemWidth: 160
        itemHeight: 280
    }
    Item { Layout.preferredHeight: 16 }
}
