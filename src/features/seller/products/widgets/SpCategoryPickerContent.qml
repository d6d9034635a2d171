import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The category picker. Without a query, the tree: a category with children opens and
// closes by its row and is picked by its leading control (a check box for several, a
// round pick button for one); the others are picked by their row. With a query, the
// matching categories flat, each under its path. A category that may not be chosen
// is muted, has no check box and cannot be picked. One category closes the sheet at
// once with [id]; several are confirmed by the button under the list.
Item {
    id: root
    objectName: "categoryPickerContent"
    property var sheet: null
    property var tree: []
    property var checked: []
    property bool multi: false
    readonly property alias model: picker
    // 72 % of the window's height, short of the sheet's own limit (its handle, title
    // and margins stand around the body) in low windows.
    implicitHeight: sheet ? Math.min(sheet.windowHeight * 0.72,
                                     sheet.windowHeight * (sheet.centred ? 0.85 : 0.9) - 110) : 480

    function pick(id) {
        if (picker.pick(id) && root.sheet)
            root.sheet.closeWith([id])
    }
    function confirm() {
        if (root.sheet)
            root.sheet.closeWith(picker.checkedList())
    }
    // Enter on a row: what a click on it does.
    function activate(row) {
        const entry = picker.rows[row]
        if (!entry)
            return
        if (entry.hasChildren && !picker.searching)
            picker.toggleExpanded(entry.id)
        else
            root.pick(entry.id)
    }

    SpCategoryPickerModel {
        id: picker
        tree: root.tree
        checked: root.checked
        multi: root.multi
        query: search.text
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { search.takeFocus() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        SpPickerSearchField {
            id: search
            Layout.fillWidth: true
            hint: SpPickerTexts.categoryHint
            onMoveDown: if (list.count > 0) list.enter(0)
            onTextChanged: list.moveTo(0)
        }

        EmptyState {
            objectName: "pickerEmpty"
            visible: picker.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            compact: true
            icon: "search_off"
            title: SpPickerTexts.noCategoryFound
        }

        SpPickerList {
            id: list
            visible: picker.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: picker.rows
            onActivated: index => root.activate(index)
            onToggled: index => {
                const entry = picker.rows[index]
                if (entry)
                    root.pick(entry.id)
            }
            onOpened: (index, open) => {
                const entry = picker.rows[index]
                if (entry && entry.hasChildren && !picker.searching && entry.expanded !== open)
                    picker.toggleExpanded(entry.id)
            }
            onLeftAtTop: search.takeFocus()

            delegate: Item {
                id: row
                objectName: "categoryRow"
                required property var modelData
                required property int index
                readonly property bool current: ListView.isCurrentItem
                readonly property string name: modelData.name
                // A node of the tree with rows under it (opens and closes); otherwise a
                // category row (picks).
                readonly property bool node: modelData.hasChildren && !picker.searching
                readonly property bool selectable: modelData.selectable
                readonly property bool checked: picker.checked.indexOf(modelData.id) >= 0
                width: ListView.view.width
                implicitHeight: Math.max(row.node ? 52 : 48, texts.implicitHeight + 12)

                Item {
                    id: leading
                    anchors.left: parent.left
                    anchors.leftMargin: 8 + (picker.searching ? 0 : 12 * row.modelData.depth)
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    CheckBox {
                        objectName: "categoryCheck"
                        anchors.centerIn: parent
                        visible: root.multi && row.selectable
                        checked: row.checked
                        focusPolicy: Qt.NoFocus
                        padding: 0
                        Accessible.name: row.name
                        onToggled: {
                            list.moveTo(row.index)
                            root.pick(row.modelData.id)
                        }
                    }
                    IconButton {
                        objectName: "categoryPickButton"
                        anchors.centerIn: parent
                        visible: !root.multi && row.node && row.selectable
                        activeFocusOnTab: false
                        icon: row.checked ? "check_circle" : "radio_button_unchecked"
                        color: row.checked ? Theme.primary : Theme.onSurfaceVariant
                        tooltip: SpPickerTexts.pickCategory(row.name)
                        onClicked: {
                            list.moveTo(row.index)
                            root.pick(row.modelData.id)
                        }
                    }
                    AppIcon {
                        objectName: "categoryFolder"
                        anchors.centerIn: parent
                        visible: !row.selectable || (!root.multi && !row.node)
                        name: row.selectable ? "folder" : "folder_off"
                        size: 20
                        color: Theme.onSurfaceVariant
                    }
                }
                Column {
                    id: texts
                    anchors.left: leading.right
                    anchors.right: trailing.left
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        objectName: "categoryName"
                        width: parent.width
                        text: row.name
                        textStyle: "bodyLarge"
                        weight: row.node ? 500 : -1
                        color: row.selectable ? Theme.onSurface : Theme.onSurfaceVariant
                        tight: true
                        wrapMode: Text.Wrap
                        // The start of the line, a Latin name too.
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "categoryPath"
                        visible: row.modelData.subtitle !== ""
                        width: parent.width
                        text: row.modelData.subtitle
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Item {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    AppIcon {
                        objectName: "categoryChevron"
                        anchors.centerIn: parent
                        visible: row.node
                        name: row.modelData.expanded ? "expand_less" : "expand_more"
                        color: Theme.onSurfaceVariant
                    }
                    AppIcon {
                        objectName: "categoryChecked"
                        anchors.centerIn: parent
                        visible: !root.multi && !row.node && row.checked
                        name: "check_circle"
                        color: Theme.primary
                    }
                }
                // Under the leading control, so that the check box and the pick button take
                // their own clicks.
                TapLayer {
                    objectName: "categoryRowTap"
                    z: -1
                    anchors.margins: 2
                    radius: 12
                    activeFocusOnTab: false
                    enabled: row.node || row.selectable
                    tint: Theme.primary
                    accessibleName: row.name
                    onActivated: {
                        list.moveTo(row.index)
                        if (row.node)
                            picker.toggleExpanded(row.modelData.id)
                        else
                            root.pick(row.modelData.id)
                    }
                }
                FocusRing {
                    objectName: "categoryRowRing"
                    shown: row.current && list.activeFocus
                    offset: -2
                    radius: 12
                }
            }
        }

        PrimaryButton {
            objectName: "categoryConfirm"
            visible: root.multi
            Layout.fillWidth: true
            buttonHeight: 50
            label: SpPickerTexts.confirmCount(picker.checkedCount)
            onClicked: root.confirm()
        }
    }
}
