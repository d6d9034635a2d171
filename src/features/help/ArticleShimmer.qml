import QtQuick
import QtQuick.Layouts
import Kelvaro

// The first load of an article or a static page: four shimmering bars.
Item {
    id: root
    property real headWidth: 220

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 0
        ShimmerBox { Layout.preferredWidth: root.headWidth; Layout.preferredHeight: 22; radius: 12 }
        ShimmerBox { Layout.fillWidth: true; Layout.topMargin: 18; Layout.preferredHeight: 14; radius: 12 }
        ShimmerBox { Layout.fillWidth: true; Layout.topMargin: 10; Layout.preferredHeight: 14; radius: 12 }
        ShimmerBox { Layout.preferredWidth: 240; Layout.topMargin: 10; Layout.preferredHeight: 14; radius: 12 }
        Item { Layout.fillHeight: true }
    }
}
