import QtQuick
import Kelvaro

// A count on the corner of its child: hidden below 1, "۹۹+" from 100 on.
//
// The bubble sits on the top corner of the child's icon on the reading-start side (the
// right one, right to left) and grows from there towards the icon's middle, whose
// ink it leaves clear: it reaches only a few pixels past the icon's edge, within the
// room an icon button keeps around its glyph, so that it neither hangs on the next
// button nor leaves a window whose edge the button stands at.
Item {
    id: root
    objectName: "countBadge"
    property int count: 0
    default property alias child: holder.data
    readonly property string badgeText: (count > 0 ? Fmt.badgeCount(count) : "")

    // The icon drawn in the middle of the child: an icon button's glyph, an icon's size.
    readonly property Item content: holder.children.length > 0 ? holder.children[0] : null
    readonly property real glyph: Math.min(content && content.iconSize !== undefined ? content.iconSize
                                           : content && content.size !== undefined ? content.size : 24,
                                           width, height)
    readonly property real glyphStart: LayoutMirroring.enabled ? (width + glyph) / 2 : (width - glyph) / 2
    readonly property real glyphTop: (height - glyph) / 2
    // How far the bubble may pass the glyph's edge: the child's margin around it, 4 to 6.
    readonly property real reach: Math.max(4, Math.min(6, (width - glyph) / 2))

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "countBadgeBubble"
        visible: root.badgeText !== ""
        x: root.LayoutMirroring.enabled ? root.glyphStart + root.reach - width : root.glyphStart - root.reach
        // Its lower edge 7 px into the glyph: on the corner, above the glyph's middle.
        y: root.glyphTop + 7 - height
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
