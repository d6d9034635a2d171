import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The search box of seller lists: dense and filled, a search icon at the start, the
// hint; Enter submits the text (it does not search while typing). With a clear
// callback a close button empties the field and then calls it. An optional trailing
// item stands after the field.
RowLayout {
    id: root
    objectName: "sellerSearchField"
    property alias text: field.text
    property string hint
    property var clearCallback: null
    property alias trailing: trailingArea.data
    readonly property alias field: field
    signal submitted(string text)
    spacing: 8

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        radius: 12
        color: Theme.inputFill
        border.width: field.activeFocus ? 2 : 0
        border.color: Theme.primary

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 6
            AppIcon {
                name: "search"
                size: 20
                color: Theme.onSurfaceVariant
            }
            TextField {
                id: field
                objectName: "sellerSearchInput"
                Layout.fillWidth: true
                placeholderText: root.hint
                background: null
                font: Theme.font("bodyMedium")
                color: Theme.onSurface
                placeholderTextColor: Theme.onSurfaceVariant
                topPadding: 0
                bottomPadding: 0
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: root.submitted(field.text)
                Keys.onEscapePressed: event => { event.accepted = field.text !== ""; field.text = "" }
            }
            IconButton {
                objectName: "sellerSearchClear"
                visible: typeof root.clearCallback === "function"
                implicitWidth: 32
                implicitHeight: 32
                iconSize: 18
                icon: "close"
                tooltip: SellerTexts.clearSearch
                onClicked: {
                    field.text = ""
                    root.clearCallback()
                }
            }
        }
    }
    Row {
        id: trailingArea
        Layout.alignment: Qt.AlignVCenter
        visible: children.length > 0
    }
}
