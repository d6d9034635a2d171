import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The search sheet of the product pickers (opened by ProductPickers.pickProducts and
// pickVariant): the search field, the shop's products or inventory rows page by page,
// and in the products mode the "پاک کردن" and "تأیید (n)" buttons. A product row ticks
// or unticks its product; a variant row closes the sheet with that row.
//
// Keys: the search field has the keyboard when the sheet opens; Enter there searches at
// once; Down goes to the rows, where Up and Down move, Space ticks a product (or picks a
// variant) and Enter picks a variant or, for products, confirms what is ticked; Tab
// goes on to the buttons; Esc closes the sheet without a change.
Item {
    id: root
    objectName: "productPicker"
    property var sheet: null
    // "products" or "variants".
    property string mode: "products"
    // The products chosen before: [{id, name, image}].
    property var chosen: []
    readonly property bool variants: mode === "variants"
    // The sheet stands at 85 % of the window's height: this is what is left under its
    // handle and title.
    implicitHeight: Math.max(300, (sheet ? sheet.windowHeight : 800) * 0.85 - 110)

    ProductPickerSearch {
        id: search
        objectName: "productPickerSearch"
        mode: root.mode
        chosenBefore: root.chosen
    }

    function activate(index) {
        if (index < 0 || index >= search.count)
            return
        if (root.variants) {
            if (root.sheet)
                root.sheet.closeWith(search.variantAt(index))
        } else {
            search.toggle(index)
        }
    }
    function confirm() {
        if (!root.variants && root.sheet)
            root.sheet.closeWith(search.chosenList())
    }
    // Asks for the next page once the list shows its last 200 pixels.
    function checkEnd() {
        if (!list.visible)
            return
        const left = list.originY + list.contentHeight - (list.contentY + list.height)
        if (left < 200)
            search.nearEnd()
    }

    // A page that has come in may leave the list's end still on show.
    Connections {
        target: search
        function onChanged() { Qt.callLater(root.checkEnd) }
    }
    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { searchField.field.forceActiveFocus(Qt.PopupFocusReason) }
    }
    // Down in the search field goes to the rows.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Down && searchField.field.activeFocus && search.count > 0) {
            list.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        SellerSearchField {
            id: searchField
            objectName: "productPickerSearchField"
            Layout.fillWidth: true
            hint: ProductPickerTexts.searchHint
            onSubmitted: text => search.searchNow(text)
        }
        Connections {
            target: searchField.field
            function onTextChanged() { search.setQuery(searchField.text) }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                objectName: "productPickerLoading"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: search.loading && search.count === 0
            }
            ErrorView {
                objectName: "productPickerError"
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: search.hasError && search.count === 0 && !search.loading
                error: search.error
                retryCallback: () => search.retry()
            }
            EmptyState {
                objectName: "productPickerEmpty"
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !search.loading && !search.hasError && search.count === 0
                title: ProductPickerTexts.nothingFound
                icon: "search_off"
            }

            AppListView {
                id: list
                objectName: "productPickerList"
                anchors.fill: parent
                visible: search.count > 0
                model: search.rows
                spacing: 2
                activeFocusOnTab: visible
                highlightFollowsCurrentItem: false
                onContentYChanged: root.checkEnd()
                onContentHeightChanged: Qt.callLater(root.checkEnd)
                onHeightChanged: Qt.callLater(root.checkEnd)
                Accessible.role: Accessible.List
                Accessible.name: root.sheet ? root.sheet.title : ""

                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onPressed: event => {
                    if (list.currentIndex < 0 && list.count > 0)
                        list.currentIndex = 0
                    switch (event.key) {
                    case Qt.Key_Up:
                        if (list.currentIndex <= 0)
                            searchField.field.forceActiveFocus(Qt.BacktabFocusReason)
                        else
                            list.currentIndex = list.currentIndex - 1
                        break
                    case Qt.Key_Down: list.currentIndex = Math.min(list.count - 1, list.currentIndex + 1); break
                    case Qt.Key_Home: list.currentIndex = 0; break
                    case Qt.Key_End: list.currentIndex = list.count - 1; break
                    case Qt.Key_Space: root.activate(list.currentIndex); break
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                        if (root.variants)
                            root.activate(list.currentIndex)
                        else
                            root.confirm()
                        break
                    default: return
                    }
                    list.positionViewAtIndex(list.currentIndex, ListView.Contain)
                    event.accepted = true
                }

                delegate: Item {
                    id: row
                    required property int index
                    required property var modelData
                    required property bool chosen
                    readonly property bool marked: ListView.isCurrentItem && list.activeFocus
                    objectName: root.variants ? "variantPickerRow" : "productPickerRow"
                    width: ListView.view.width
                    height: Math.max(64, texts.implicitHeight + 16)

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 12
                        AppImage {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 10
                            url: row.modelData.image || ""
                            fallbackIcon: "image"
                        }
                        ColumnLayout {
                            id: texts
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                objectName: "pickerRowTitle"
                                Layout.fillWidth: true
                                text: root.variants ? row.modelData.productName : row.modelData.name
                                textStyle: "titleSmall"
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: root.variants ? 1 : 2
                                elide: Text.ElideRight
                            }
                            AppText {
                                objectName: "pickerRowSubtitle"
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: root.variants ? row.modelData.subtitle : (row.modelData.statusLabel || "")
                                textStyle: "bodySmall"
                                textFormat: Text.PlainText
                                color: Theme.onSurfaceVariant
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                        }
                        CheckBox {
                            objectName: "productPickerCheck"
                            visible: !root.variants
                            checked: row.chosen
                            focusPolicy: Qt.NoFocus
                            padding: 0
                        }
                        AppIcon {
                            visible: root.variants
                            name: "add_circle_outline"
                            color: Theme.primary
                        }
                    }
                    TapLayer {
                        objectName: "pickerRowTap"
                        radius: 12
                        activeFocusOnTab: false
                        tint: Theme.primary
                        accessibleName: root.variants ? row.modelData.productName + " " + row.modelData.subtitle
                                                      : row.modelData.name
                        onActivated: {
                            list.currentIndex = row.index
                            root.activate(row.index)
                        }
                    }
                    FocusRing {
                        shown: row.marked
                        offset: -2
                        radius: 12
                    }
                }

                footer: Item {
                    width: list.width
                    height: search.loadingMore ? 48 : 0
                    Spinner {
                        objectName: "productPickerMore"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        strokeWidth: 2.4
                        visible: search.loadingMore
                    }
                }
            }
        }

        RowLayout {
            objectName: "productPickerFooter"
            Layout.fillWidth: true
            visible: !root.variants
            spacing: 12
            TextButton {
                objectName: "productPickerClear"
                label: ProductPickerTexts.clear
                enabled: search.chosenCount > 0
                onClicked: search.clearChosen()
            }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "productPickerConfirm"
                expand: false
                buttonHeight: 48
                Layout.preferredWidth: Math.max(160, implicitWidth)
                icon: "check"
                label: search.confirmLabel
                onClicked: root.confirm()
            }
        }
    }
}
