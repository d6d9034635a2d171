import QtQuick
import QtQuick.Layouts
import Kelvaro

// The search picker: the search box (with the keyboard once the sheet is up) over the
// items whose label or subtitle holds the query; a row shows its picture or icon, its
// label and subtitle, and the current item is marked with a check. Clicking a row, or
// Enter on it, closes the sheet with the item's index.
Item {
    id: root
    objectName: "searchPickerContent"
    property var sheet: null
    // [{label, subtitle, icon, image, selected}]
    property var items: []
    property string hint: SpPickerTexts.searchHint
    readonly property alias model: picker
    // 72 % of the window's height, short of the sheet's own limit (its handle, title
    // and margins stand around the body) in low windows.
    implicitHeight: sheet ? Math.min(sheet.windowHeight * 0.72,
                                     sheet.windowHeight * (sheet.centred ? 0.85 : 0.9) - 110) : 480

    function choose(row) {
        const entry = picker.rows[row]
        if (entry && root.sheet)
            root.sheet.closeWith(entry.index)
    }

    SpSearchPickerModel {
        id: picker
        items: root.items
        query: search.text
        onRowsChanged: list.moveTo(Math.max(0, picker.selectedRow))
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
            hint: root.hint
            onMoveDown: if (list.count > 0) list.enter(Math.max(0, picker.selectedRow))
        }

        EmptyState {
            objectName: "pickerEmpty"
            visible: picker.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            compact: true
            icon: "search_off"
            title: SpPickerTexts.nothingFound
        }

        SpPickerList {
            id: list
            visible: picker.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: picker.rows
            onActivated: index => root.choose(index)
            onToggled: index => root.choose(index)
            onLeftAtTop: search.takeFocus()

            delegate: Item {
                id: row
                objectName: "pickerRow"
                required property var modelData
                required property int index
                readonly property bool current: ListView.isCurrentItem
                readonly property string label: modelData.label
                width: ListView.view.width
                implicitHeight: Math.max(56, texts.implicitHeight + 16)

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: 12
                    color: row.modelData.selected ? AppColors.alpha(Theme.primary, 0.1) : "transparent"
                }
                Item {
                    id: leading
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 36 : 0
                    height: 36
                    visible: row.modelData.image !== "" || row.modelData.icon !== ""
                    AppImage {
                        objectName: "pickerRowImage"
                        anchors.fill: parent
                        visible: row.modelData.image !== ""
                        url: row.modelData.image
                        fit: NetworkImage.Contain
                        radius: 8
                        fallbackIcon: "sell"
                    }
                    AppIcon {
                        objectName: "pickerRowIcon"
                        anchors.centerIn: parent
                        visible: row.modelData.image === ""
                        name: row.modelData.icon
                        color: row.modelData.selected ? Theme.primary : Theme.onSurfaceVariant
                    }
                }
                Column {
                    id: texts
                    anchors.left: leading.visible ? leading.right : parent.left
                    anchors.right: check.visible ? check.left : parent.right
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        objectName: "pickerRowLabel"
                        width: parent.width
                        text: row.modelData.label
                        textStyle: "titleMedium"
                        weight: row.modelData.selected ? 700 : -1
                        color: row.modelData.selected ? Theme.primary : Theme.onSurface
                        tight: true
                        wrapMode: Text.Wrap
                        // The start of the line, a Latin name too.
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "pickerRowSubtitle"
                        visible: row.modelData.subtitle !== ""
                        width: parent.width
                        text: row.modelData.subtitle
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                AppIcon {
                    id: check
                    objectName: "pickerRowCheck"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.modelData.selected
                    name: "check_circle"
                    color: Theme.primary
                }
                TapLayer {
                    objectName: "pickerRowTap"
                    anchors.margins: 2
                    radius: 12
                    activeFocusOnTab: false
                    tint: Theme.primary
                    accessibleName: row.modelData.label
                    onActivated: root.choose(row.index)
                }
                FocusRing {
                    objectName: "pickerRowRing"
                    shown: row.current && list.activeFocus
                    offset: -2
                    radius: 12
                }
            }
        }
    }
}
