import QtQuick
import QtQuick.Layouts
import Kelvaro

// A whole number: shown in Persian digits without grouping, typed in any digit set
// (what the user typed stays as typed while the field has the focus). A leading "-"
// makes it negative and other characters are dropped when it is read. At most 15
// characters, so what is typed always fits the number read back. value is null or a
// whole number; every edit reports the number read (null for none); unit stands at
// the field's end.
FocusScope {
    id: root
    property var value: null
    property alias label: field.label
    property alias helperText: field.helperText
    property alias errorText: field.errorText
    property alias dense: field.dense
    property alias unit: field.suffix
    readonly property alias field: field
    readonly property Item editor: field.editor
    signal edited(var value)

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight
    Layout.fillWidth: true

    SpTextField {
        id: field
        anchors.left: parent.left
        anchors.right: parent.right
        focus: true
        enabled: root.enabled
        value: SpInput.intText(root.value)
        ltr: true
        maximumLength: SpInput.intMaxLength
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        onEdited: text => root.edited(SpInput.parseInt(text))
    }
}
