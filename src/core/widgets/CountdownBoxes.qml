import QtQuick
import Kelvaro

// A live countdown in three boxes (hours, minutes, seconds), left to right; hours are
// never cut. While the boxes are scrolled out of their view (or hidden) the digits are
// left as they are, so that nothing is drawn for them; they are brought up to date as
// soon as the boxes can be seen again.
Row {
    id: root
    objectName: "countdownBoxes"
    property alias deadline: timer.deadline
    // The brand violet in both themes: white digits stay readable on it (the dark
    // theme's lighter primary is too pale for white text).
    property color boxColor: AppColors.brandViolet
    // The colons between the boxes.
    property color separatorColor: boxColor
    readonly property alias remainingMs: timer.remainingMs
    // The time the digits show.
    property real shownMs: 0
    readonly property var parts: Fmt.countdown(root.shownMs, true).split(":")
    // The nearest scrolling view around the boxes.
    readonly property Item viewport: {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof Flickable)
                return p
        }
        return null
    }

    function onScreen() {
        if (!root.visible)
            return false
        if (!root.viewport)
            return true
        const top = root.mapToItem(root.viewport, 0, 0).y
        return top + root.height > 0 && top < root.viewport.height
    }
    function refresh() {
        if (root.onScreen())
            root.shownMs = timer.remainingMs
    }
    onVisibleChanged: root.refresh()
    Connections {
        target: root.viewport
        function onContentYChanged() { root.refresh() }
        function onHeightChanged() { root.refresh() }
    }

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    spacing: 0

    CountdownTimer {
        id: timer
        onTicked: root.refresh()
    }
    Repeater {
        model: root.parts
        Row {
            spacing: 0
            AppText {
                visible: index > 0
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 3
                rightPadding: 3
                text: ":"
                size: 14
                weight: 700
                tight: true
                color: root.separatorColor
            }
            Rectangle {
                objectName: "countdownBox" + index
                width: Math.max(34, boxText.implicitWidth + 8)
                height: 30
                radius: 8
                color: root.boxColor
                AppText {
                    id: boxText
                    objectName: "countdownBoxText" + index
                    anchors.centerIn: parent
                    text: modelData
                    size: 14
                    weight: 700
                    tight: true
                    color: "white"
                }
            }
        }
    }
}
