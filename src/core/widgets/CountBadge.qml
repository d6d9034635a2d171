import QtQuick
import Kelvaro

// A count on the corner of its child: hidden below 1, "۹۹+" from 100 on.
Item {
    id: root
    objectName: "countBadge"
    property int count: 0
    default property alias child: holder.data
    readonly property string badgeText: (count > 0 ? Fmt.badgeCount(count) : "")

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "countBadgeBubble"
        visible: root.badgeText !== ""
        // On the end-side top corner of the child.
        // On the icon's top end corner, reaching outwards: the icon's middle stays clear.
        anchors.top: parent.top
        anchors.topMargin: -height / 2 + 2
        anchors.left: parent.right
        anchors.leftMargin: -6
        // Room around the digits' line box, so that the bubble is all that shows behind them.
        height: Math.max(16, label.implicitHeight + 6)
        width: Math.max(height, label.implicitWidth + 8)
        radius: height / 2
        color: AppColors.rose
        border.width: 1.5
        border.color: Theme.surface
        AppText {
            id: label
            objectName: "countBadgeText"
            anchors.centerIn: parent
            text: root.badgeText
            size: 10
            weight: 700
            tight: true
            color: "white"
        }
    }
}
