import QtQuick
import Kelvaro

// Five star buttons, left to right; clicking star i chooses i (the arrow keys move the
// choice too).
Row {
    id: root
    objectName: "ratingInput"
    property int value: 0
    property real starSize: 32
    signal changed(int value)

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Keys.onRightPressed: root.changed(Math.min(5, Math.max(1, root.value + 1)))
    Keys.onLeftPressed: root.changed(Math.max(1, root.value - 1))

    Repeater {
        model: 5
        Item {
            objectName: "ratingInputStar" + (index + 1)
            width: root.starSize
            height: root.starSize
            AppIcon {
                anchors.centerIn: parent
                name: root.value >= index + 1 ? "star" : "star_border"
                size: root.starSize
                color: root.value >= index + 1 ? AppColors.accentAmber : Theme.outline
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.changed(index + 1)
            }
        }
    }
}
