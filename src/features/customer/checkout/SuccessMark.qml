import QtQuick
import Kelvaro

// The green check mark in a pale circle that scales in once when shown.
Rectangle {
    id: root
    property bool shown: true
    width: 96
    height: 96
    radius: 48
    color: AppColors.alpha("#047857", 0.12)
    scale: 0
    onShownChanged: if (shown) pop.restart()
    Component.onCompleted: if (shown) pop.restart()
    NumberAnimation { id: pop; target: root; property: "scale"; from: 0; to: 1; duration: 450; easing.type: Easing.OutElastic }
    AppIcon { anchors.centerIn: parent; name: "check"; size: 52; color: Theme.dark ? "#34D399" : "#047857" }
}
