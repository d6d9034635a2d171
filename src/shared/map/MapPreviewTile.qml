import QtQuick
import Kelvaro

// A small still map of a point with the pin on it; a click opens the picker.
Item {
    id: root
    objectName: "mapPreviewTile"
    property real lat
    property real lng
    property real zoom: 15
    signal tapped()

    implicitHeight: 140
    implicitWidth: 320

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.surfaceContainerHighest
    }
    MapView {
        id: map
        objectName: "mapPreviewMap"
        anchors.fill: parent
        radius: 16
        interactive: false
        centerLat: root.lat
        centerLng: root.lng
        zoom: root.zoom
        dark: Theme.dark
    }
    MapCenterPin {
        anchors.centerIn: parent
        size: 34
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: mouse.containsMouse ? AppColors.alpha(Theme.onSurface, 0.06) : "transparent"
        border.width: 1
        border.color: Theme.outlineVariant
    }
    MapAttribution {
        text: map.attribution
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
