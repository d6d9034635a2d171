import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product sheet of the new-ad page: a search field over the products on offer,
// filtered here on every keystroke (no server call), and one row per product in the
// server's order; the chosen one is tinted and checked. A row closes the sheet with its
// product id. Keys: the field has the keyboard once the sheet is up; Down goes to the
// rows, the arrows move from row to row (Up from the first back to the field, Home and
// End to the first and last), Enter or Space chooses a row, Enter in the field chooses
// the one product listed (else goes to the rows), Esc closes without a choice.
Item {
    id: root
    objectName: "adProductSheet"
    property var sheet: null
    // The page's NewAdState: it filters and marks the chosen product.
    property var page: null
    readonly property var rows: page ? page.productRows(search.text) : []
    // About four fifths of the window, so that the sheet keeps its size as rows come and go.
    implicitHeight: Math.max(column.implicitHeight, sheet ? sheet.windowHeight * 0.8 - 110 : 0)

    function focusRow(index) {
        const row = repeater.itemAt(Math.max(0, Math.min(index, repeater.count - 1)))
        if (row)
            row.tap.forceActiveFocus(Qt.TabFocusReason)
    }
    function focusedRow() {
        for (let i = 0; i < repeater.count; ++i) {
            const row = repeater.itemAt(i)
            if (row && row.tap.activeFocus)
                return i
        }
        return -1
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { search.editor.forceActiveFocus(Qt.TabFocusReason) }
    }

    Keys.onPressed: event => {
        const at = root.focusedRow()
        if (at < 0) {
            if (search.editor.activeFocus && event.key === Qt.Key_Down && repeater.count > 0) {
                root.focusRow(0)
                event.accepted = true
            }
            return
        }
        switch (event.key) {
        case Qt.Key_Up:
            if (at === 0)
                search.editor.forceActiveFocus(Qt.BacktabFocusReason)
            else
                root.focusRow(at - 1)
            break
        case Qt.Key_Down: root.focusRow(at + 1); break
        case Qt.Key_Home: root.focusRow(0); break
        case Qt.Key_End: root.focusRow(repeater.count - 1); break
        default: return
        }
        event.accepted = true
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 4

        PersianTextField {
            id: search
            objectName: "adProductSearch"
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            hint: "جستجوی نام کالا"
            prefixIcon: "search"
            textInputAction: "search"
            onSubmitted: {
                if (repeater.count === 1 && root.sheet)
                    root.sheet.closeWith(root.rows[0].id)
                else if (repeater.count > 0)
                    root.focusRow(0)
            }
        }

        EmptyState {
            objectName: "adProductNone"
            Layout.fillWidth: true
            visible: repeater.count === 0
            compact: true
            icon: "search_off"
            title: "کالای قابل تبلیغی پیدا نشد"
        }

        Repeater {
            id: repeater
            model: root.rows
            delegate: Item {
                id: row
                objectName: "adProductOption"
                required property var modelData
                required property int index
                readonly property alias tap: tap
                readonly property bool chosen: modelData.chosen === true
                Layout.fillWidth: true
                implicitHeight: Math.max(60, rowContent.implicitHeight + 16)
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: row.chosen ? AppColors.alpha(Theme.primary, 0.1) : "transparent"
                }
                RowLayout {
                    id: rowContent
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 12
                    AppImage {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 10
                        url: row.modelData.image || ""
                        fallbackIcon: "image"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "adProductOptionName"
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textStyle: "bodyMedium"
                            weight: row.chosen ? 700 : -1
                            color: row.chosen ? Theme.primary : Theme.onSurface
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "adProductOptionLine"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.modelData.sheetLine
                            textStyle: "bodySmall"
                            // Read over the row's strongest tint (chosen, then focused or pressed).
                            color: AppColors.readable(Theme.onSurfaceVariant,
                                                      Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.22)))
                            wrapMode: Text.Wrap
                        }
                    }
                    AppIcon {
                        objectName: "adProductOptionCheck"
                        visible: row.chosen
                        name: "check_circle"
                        color: Theme.primary
                    }
                }
                TapLayer {
                    id: tap
                    radius: 14
                    // Inside the row: the sheet's scroller would cut a ring drawn outside.
                    ringOffset: -2
                    tint: Theme.primary
                    accessibleName: row.modelData.name
                    onActivated: if (root.sheet) root.sheet.closeWith(row.modelData.id)
                }
            }
        }
    }
}
