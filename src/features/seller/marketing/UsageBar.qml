import QtQuick
import QtQuick.Layouts
import Kelvaro

// How much of a limit is used: with a ratio, a 6-high bar with rounded ends filled to
// it in the primary colour (the error colour once it is full) over the highest
// surface container, and the text under it in small muted type; without, the text alone.
ColumnLayout {
    id: root
    objectName: "usageBar"
    // 0..1, or below 0 for no bar.
    property real ratio: -1
    property string text
    readonly property bool full: ratio >= 1
    spacing: 6

    AppProgressBar {
        objectName: "usageBarTrack"
        Layout.fillWidth: true
        visible: root.ratio >= 0
        implicitHeight: 6
        radius: 8
        value: Math.max(0, root.ratio)
        fillColor: root.full ? Theme.error : Theme.primary
        color: Theme.surfaceContainerHighest
    }
    AppText {
        objectName: "usageBarText"
        Layout.fillWidth: true
        text: root.text
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }
}
