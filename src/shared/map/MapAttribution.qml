import QtQuick
import Kelvaro

// The tile source's attribution, always shown in the map's bottom-right corner.
Rectangle {
    id: root
    objectName: "mapAttribution"
    property string text
    LayoutMirroring.enabled: false
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.margins: 4
    width: label.implicitWidth + 10
    height: label.implicitHeight + 2
    radius: 4
    color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.85)

    AppText {
        id: label
        objectName: "mapAttributionText"
        anchors.centerIn: parent
        text: root.text
        size: 10.5
        tight: true
        // The body colour: the veil lets the tiles show through, which a softer grey
        // would not read against.
        color: Theme.onSurface
    }
}
