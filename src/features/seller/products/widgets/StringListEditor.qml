import QtQuick
import QtQuick.Layouts
import Kelvaro

// A list of short texts edited in place: one numbered field per item with a remove
// button beside it, and an add button under them while fewer than 20 items exist.
// The owner keeps the list: edits, removals and additions leave through the signals
// and come back through model. errorFor(i) gives item i's error text (or nothing).
ColumnLayout {
    id: root
    property var model: []
    property string itemLabel
    property string addLabel
    property var errorFor: null
    readonly property int maximumItems: 20
    readonly property int count: model ? model.length : 0
    readonly property bool canAdd: count < maximumItems
    signal edited(int index, string text)
    signal removed(int index)
    signal added()

    function errorAt(i) {
        if (typeof errorFor !== "function")
            return ""
        const error = errorFor(i)
        return error ? String(error) : ""
    }
    // The row's editor, for the focus after an addition or a removal.
    function editorAt(i) {
        const row = rows.itemAt(i)
        return row ? row.field.editor : null
    }

    // Removes item i and leaves the keyboard on the field that takes its place (or
    // on the add button when the list is empty).
    function removeAt(i) {
        removed(i)
        Qt.callLater(() => {
            const editor = root.editorAt(Math.min(i, root.count - 1))
            if (editor)
                editor.forceActiveFocus(Qt.TabFocusReason)
            else if (addButton.visible)
                addButton.forceActiveFocus(Qt.TabFocusReason)
        })
    }

    property bool focusNewItem: false
    onCountChanged: if (focusNewItem) {
        focusNewItem = false
        Qt.callLater(() => {
            const editor = root.editorAt(root.count - 1)
            if (editor)
                editor.forceActiveFocus(Qt.TabFocusReason)
        })
    }

    Layout.fillWidth: true
    spacing: 8

    Repeater {
        id: rows
        // The rows follow the number of items, so that an edit keeps the field (and its
        // focus) in place; each row reads its text from the list.
        model: root.count
        delegate: RowLayout {
            id: row
            required property int index
            readonly property alias field: field
            objectName: "stringListRow" + index
            Layout.fillWidth: true
            spacing: 4

            SpTextField {
                id: field
                objectName: "stringListField" + row.index
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                value: root.model && row.index < root.model.length ? String(root.model[row.index]) : ""
                label: root.itemLabel + " " + Fmt.number(row.index + 1)
                errorText: root.errorAt(row.index)
                maximumLength: 190
                dense: true
                onEdited: text => root.edited(row.index, text)
            }
            IconButton {
                objectName: "stringListRemove" + row.index
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                icon: "remove_circle_outline"
                tooltip: ProductsTexts.remove
                color: Theme.onSurfaceVariant
                onClicked: root.removeAt(row.index)
            }
        }
    }

    TextButton {
        id: addButton
        objectName: "stringListAdd"
        visible: root.canAdd
        Layout.alignment: Qt.AlignLeft
        icon: "add"
        label: root.addLabel
        onClicked: {
            root.focusNewItem = true
            root.added()
        }
    }
}
