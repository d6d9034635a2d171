import QtQuick
import Kelvaro

// A discount percent on rose.
Rectangle {
    id: root
    objectName: "percentBadge"
    property real percent: 0
    property bool small: false
    implicitWidth: label.implicitWidth + (small ? 10 : 12)
    implicitHeight: label.implicitHeight + (small ? 2 : 4)
    radius: 8
    color: AppColors.rose
    AppText {
        id: label
        objectName: "percentBadgeText"
        anchors.centerIn: parent
        text: Fmt.percent(root.percent)
        size: root.small ? 10 : 11.5
        weight: 700
        tight: true
        color: "white"
    }
}
