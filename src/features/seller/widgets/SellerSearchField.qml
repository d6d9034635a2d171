import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The search box of seller lists: dense and filled, the hint, and a search button at
// the field's end (with its tooltip, reached by Tab, Enter or Space) that submits the
// text, as Enter in the field does; it does not search while typing. With a clear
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
            // The clear button's place is kept while it is away, so that the search
            // button never moves (nor comes to stand under a resting pointer).
            Item {
                implicitWidth: 32
                implicitHeight: 32
                IconButton {
                    objectName: "sellerSearchClear"
                    anchors.fill: parent
                    visible: typeof root.clearCallback === "function"
                    iconSize: 18
                    icon: "close"
                    tooltip: SellerTexts.clearSearch
                    onClicked: {
                        field.text = ""
                        root.clearCallback()
                    }
                }
            }
            IconButton {
                objectName: "sellerSearchSubmit"
                implicitWidth: 36
                implicitHeight: 36
                iconSize: 20
                icon: "search"
                color: Theme.primary
                tooltip: SellerTexts.search
                onClicked: root.submitted(field.text)
            }
        }
    }
    Row {
        id: trailingArea
        Layout.alignment: Qt.AlignVCenter
        visible: children.length > 0
    }
}
