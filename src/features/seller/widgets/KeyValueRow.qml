import QtQuick
import QtQuick.Layouts
import Kelvaro

// One line of a detail card: the label (small, muted) at the start, the value filling
// the rest aligned to the end, then the optional trailing item. A wrapping value grows
// downwards; leftToRight lays the value out left to right (codes, numbers).
RowLayout {
    id: row
    objectName: "keyValueRow"
    property string label
    property string value
    property bool leftToRight: false
    property bool bold: false
    property string valueStyle: "bodyMedium"
    // Unset: the text colour of the value's style.
    property var valueColor: undefined
    property alias trailing: trailingArea.data
    // Beside a shown trailing button the texts stand on its middle, not above it.
    readonly property int textAlignment: trailingArea.implicitHeight > 0 ? Qt.AlignVCenter : Qt.AlignTop
    spacing: 12

    AppText {
        objectName: "keyValueLabel"
        Layout.alignment: row.textAlignment
        text: row.label
        textStyle: "bodySmall"
    }
    AppText {
        objectName: "keyValueValue"
        Layout.fillWidth: true
        Layout.alignment: row.textAlignment
        text: row.leftToRight ? "\u2066" + row.value + "\u2069" : row.value
        textStyle: row.valueStyle
        weight: row.bold ? 700 : -1
        color: row.valueColor !== undefined ? row.valueColor : (Theme.isMuted(row.valueStyle) ? Theme.onSurfaceVariant : Theme.onSurface)
        wrapMode: Text.Wrap
        // The end side (mirrored in right-to-left layouts).
        horizontalAlignment: Text.AlignRight
    }
    Row {
        id: trailingArea
        Layout.alignment: Qt.AlignVCenter
        visible: children.length > 0
    }
}
