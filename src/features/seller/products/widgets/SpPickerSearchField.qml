import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The dense one-line search box at the top of the picker sheets: a search icon and
// the hint; the text is the query as typed (the pickers normalise it). Down and Enter
// hand the keyboard to the list under it (moveDown); Esc is left to the sheet.
Rectangle {
    id: root
    objectName: "pickerSearch"
    property alias text: field.text
    property string hint
    readonly property alias field: field
    signal moveDown()

    function takeFocus() { field.forceActiveFocus(Qt.OtherFocusReason) }

    implicitHeight: 44
    radius: 12
    color: Theme.inputFill
    border.width: field.activeFocus ? 2 : 0
    border.color: Theme.primary

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        AppIcon {
            name: "search"
            size: 20
            color: Theme.onSurfaceVariant
        }
        TextField {
            id: field
            objectName: "pickerSearchInput"
            Layout.fillWidth: true
            placeholderText: root.hint
            background: null
            font: Theme.font("bodyMedium")
            color: Theme.onSurface
            placeholderTextColor: Theme.onSurfaceVariant
            topPadding: 0
            bottomPadding: 0
            leftPadding: 0
            rightPadding: 0
            inputMethodHints: Qt.ImhNoPredictiveText
            // The caret of the empty box stands at the start of the line, by the hint.
            horizontalAlignment: TextInput.AlignLeft
            Accessible.name: root.hint
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Down || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    root.moveDown()
                }
            }
        }
    }
}
