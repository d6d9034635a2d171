import QtQuick
import QtQuick.Layouts
import Kelvaro

// The error under a field or a group of fields; takes no space while there is none.
AppText {
    id: root
    Layout.fillWidth: true
    visible: text !== ""
    // A column or layout gives nothing to an empty line.
    height: visible ? implicitHeight : 0
    Layout.preferredHeight: visible ? implicitHeight : 0
    textStyle: "bodySmall"
    color: Theme.error
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
}
