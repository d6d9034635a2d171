import QtQuick
import QtQuick.Layouts
import Kelvaro

// A toman amount: shown grouped in Persian digits with "تومان" at its end, at most 13
// digits (any digit set typed, signs and letters dropped), the caret kept beside the
// digits it stood by while the separators move. value is null or a whole number;
// every edit reports the amount read back (null when no digit is left).
FocusScope {
    id: root
    property var value: null
    property alias label: field.label
    property alias helperText: field.helperText
    property alias errorText: field.errorText
    property alias dense: field.dense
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
        value: SpInput.tomanText(root.value)
        ltr: true
        suffix: WidgetTexts.toman
        inputMethodHints: Qt.ImhDigitsOnly
        formatter: (text, caret) => SpInput.tomanEdit(text, caret)
        onEdited: text => root.edited(SpInput.parseToman(text))
    }
}
