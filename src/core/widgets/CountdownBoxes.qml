import QtQuick
import Kelvaro

// A live countdown in three boxes (hours, minutes, seconds), left to right; hours are
// never cut.
Row {
    id: root
    objectName: "countdownBoxes"
    property alias deadline: timer.deadline
    // The brand violet in both themes: white digits stay readable on it (the dark
    // theme's lighter primary is too pale for white text).
    property color boxColor: AppColors.brandViolet
    // The colons between the boxes.
    property color separatorColor: boxColor
    readonly property var parts: Fmt.countdown(timer.remainingMs, true).split(":")
    readonly property alias remainingMs: timer.remainingMs

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    spacing: 0

    CountdownTimer {
        id: timer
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
