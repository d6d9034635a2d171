import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Kelvaro

// One action of the import and export screen: its icon, its title and a chevron.
// While its action runs, the icon gives way to a 24-pixel ring that fills with the
// sent fraction (between 0 and 1) or spins without one. Tab reaches it with a ring;
// Enter and Space run it.
Item {
    id: root
    objectName: "importActionRow"
    property string key
    property string icon
    property string title
    property bool running: false
    property real progress: 0
    property bool divider: false
    signal clicked()

    implicitHeight: Math.max(56, row.implicitHeight + 20)
    opacity: enabled || running ? 1 : 0.5

    Rectangle {
        visible: root.divider
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 16 }
        height: 1
        color: Theme.outlineVariant
    }
    TapLayer {
        objectName: "importActionTap"
        enabled: root.enabled
        ringOffset: -2
        radius: 12
        tint: Theme.primary
        accessibleName: root.title
        onActivated: root.clicked()
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14
        Item {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            AppIcon {
                anchors.centerIn: parent
                visible: !root.running
                name: root.icon
                size: 22
                color: Theme.primary
            }
            readonly property bool measured: root.progress > 0 && root.progress < 1
            Spinner {
                objectName: "importActionSpinner"
                anchors.fill: parent
                visible: root.running && !parent.measured
            }
            Shape {
                objectName: "importActionProgress"
                anchors.fill: parent
                visible: root.running && parent.measured
                property real value: root.progress
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeColor: AppColors.alpha(Theme.primary, 0.2)
                    strokeWidth: 2.4
                    fillColor: "transparent"
                    PathAngleArc { centerX: 12; centerY: 12; radiusX: 10; radiusY: 10; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeColor: Theme.primary
                    strokeWidth: 2.4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 12; centerY: 12; radiusX: 10; radiusY: 10
                        startAngle: -90
                        sweepAngle: 360 * root.progress
                    }
                }
            }
        }
        AppText {
            objectName: "importActionTitle"
            Layout.fillWidth: true
            text: root.title
            textStyle: "bodyLarge"
            weight: 500
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppIcon {
            name: "chevron_right"
            size: 20
            mirrorInRtl: true
            color: Theme.onSurfaceVariant
        }
    }
}
