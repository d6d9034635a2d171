import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product page while its first data loads: the picture and the first lines.
Item {
    id: root
    readonly property bool wide: width >= 840
    readonly property real inner: Math.min(width, 1280) - (wide ? 48 : 32)
    clip: true

    GridLayout {
        width: root.inner
        x: (root.width - width) / 2
        y: root.wide ? 20 : 8
        columns: root.wide ? 2 : 1
        columnSpacing: 32
        rowSpacing: 18
        ShimmerBox {
            Layout.preferredWidth: root.wide ? Math.min(520, root.inner * 0.46) : Math.min(560, root.inner)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
            radius: 20
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12
            ShimmerBox { Layout.preferredWidth: 90; Layout.preferredHeight: 12; radius: 12 }
            ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 20; radius: 12 }
            ShimmerBox { Layout.preferredWidth: 200; Layout.preferredHeight: 20; radius: 12 }
            ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 150; radius: 20 }
        }
    }
}
