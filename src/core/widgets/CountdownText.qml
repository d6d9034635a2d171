import QtQuick
import Kelvaro

// A live countdown to a deadline on the server clock, "۰۱:۰۵" (or with hours), laid
// out left to right with every digit in a cell of the same width.
Item {
    id: root
    objectName: "countdownText"
    property alias deadline: timer.deadline
    property bool alwaysHours: false
    property string textStyle: "titleMedium"
    property int weight: 700
    property real size: -1
    property color color: Theme.onSurface
    readonly property string text: Fmt.countdown(timer.remainingMs, alwaysHours)
    readonly property alias remainingMs: timer.remainingMs
    readonly property alias done: timer.done
    signal finished()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    CountdownTimer {
        id: timer
        onFinished: root.finished()
    }
    FontMetrics {
        id: metrics
        font: Theme.styledFont(root.textStyle, root.size, root.weight)
    }
    // The widest Persian digit sets the cell of every digit (tabular figures).
    readonly property real digitWidth: Math.max(...["۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"]
                                                .map(d => metrics.advanceWidth(d)))

    Row {
        id: row
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Repeater {
            model: root.text.split("")
            AppText {
                width: modelData === ":" ? implicitWidth : root.digitWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textStyle: root.textStyle
                size: root.size
                weight: root.weight
                tight: true
                color: root.color
            }
        }
    }
}
