import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The filter sheet's content: switches, price range, brands, attribute values (colour
// swatches for colours) and sellers over the facets of the list's scope. It edits a
// draft; only "اعمال فیلتر" hands the draft back.
Item {
    id: root
    objectName: "filterSheet"
    property var sheet: null
    property var filter: null
    implicitHeight: sheet ? Math.max(360, sheet.windowHeight * 0.8) : 640

    // The relative luminance of a colour (linear sRGB).
    function luminance(c) {
        const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
    }

    FilterSheetModel {
        id: sheetModel
        filter: root.filter
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            AppText {
                Layout.fillWidth: true
                text: ListTexts.sheetTitle
                textStyle: "titleLarge"
                weight: Font.Bold
            }
            TextButton {
                objectName: "sheetClear"
                label: ListTexts.sheetClear
                enabled: sheetModel.canClear
                onClicked: sheetModel.clear()
            }
        }

        SkeletonList {
            visible: sheetModel.phase === "loading"
            Layout.fillWidth: true
            Layout.fillHeight: true
            rowCount: 5
            thumbnailSize: 48
            padding: 0
        }
        ErrorView {
            objectName: "facetsError"
            visible: sheetModel.phase === "failed"
            Layout.fillWidth: true
            Layout.fillHeight: true
            compact: true
            error: sheetModel.error
            retryCallback: () => sheetModel.retry()
        }

        AppFlickable {
            id: scroller
            objectName: "filterSections"
            visible: sheetModel.phase === "ready"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: sections.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: sections
                width: scroller.width
                spacing: 0

                SwitchRow {
                    objectName: "inStockSwitch"
                    text: ListTexts.onlyInStock
                    checked: sheetModel.inStock
                    onToggled: sheetModel.setInStock(checked)
                }
                SwitchRow {
                    objectName: "discountedSwitch"
                    text: ListTexts.onlyDiscounted
                    checked: sheetModel.discounted
                    onToggled: sheetModel.setDiscounted(checked)
                }

                SectionTitle { visible: sheetModel.priceShown; text: ListTexts.priceTitle }
                AppRangeSlider {
                    id: price
                    objectName: "priceSlider"
                    visible: sheetModel.priceShown
                    Layout.fillWidth: true
                    from: sheetModel.priceLower
                    to: Math.max(sheetModel.priceUpper, sheetModel.priceLower + 1)
                    stepSize: (to - from) / 50
                    snapMode: RangeSlider.SnapAlways
                    // Set together once the bounds are in: bound one by one, a value
                    // arriving before its bound would be clamped to the old one.
                    function syncValues() {
                        if (!first.pressed && !second.pressed)
                            setValues(sheetModel.rangeStart, sheetModel.rangeEnd)
                    }
                    Component.onCompleted: syncValues()
                    Connections {
                        target: sheetModel
                        function onChanged() { Qt.callLater(price.syncValues) }
                    }
                    first.onMoved: sheetModel.dragPrice(first.value, second.value)
                    second.onMoved: sheetModel.dragPrice(first.value, second.value)
                    first.onPressedChanged: if (!first.pressed) sheetModel.releasePrice(first.value, second.value)
                    second.onPressedChanged: if (!second.pressed) sheetModel.releasePrice(first.value, second.value)
                }
                RowLayout {
                    visible: sheetModel.priceShown
                    Layout.fillWidth: true
                    AppText { objectName: "priceFrom"; text: sheetModel.rangeStartText; textStyle: "bodySmall"; color: Theme.onSurfaceVariant }
                    Item { Layout.fillWidth: true }
                    AppText { objectName: "priceTo"; text: sheetModel.rangeEndText; textStyle: "bodySmall"; color: Theme.onSurfaceVariant }
                }

                SectionTitle { visible: sheetModel.brands.length > 0 || sheetModel.brandQuery !== ""; text: ListTexts.brandTitle }
                PersianTextField {
                    objectName: "brandSearch"
                    visible: sheetModel.brandSearchShown
                    Layout.fillWidth: true
                    hint: ListTexts.brandSearchHint
                    prefixIcon: "search"
                    onEdited: text => sheetModel.brandQuery = text
                }
                Repeater {
                    model: sheetModel.brands
                    delegate: RowLayout {
                        required property var modelData
                        objectName: "brandRow:" + modelData.id
                        Layout.fillWidth: true
                        spacing: 4
                        CheckBox {
                            checked: parent.modelData.checked
                            onToggled: sheetModel.toggleBrand(parent.modelData.id)
                        }
                        AppText { Layout.fillWidth: true; text: parent.modelData.name }
                        AppText { text: parent.modelData.count; textStyle: "labelSmall"; color: Theme.onSurfaceVariant }
                    }
                }
                AppText {
                    visible: sheetModel.moreBrandsHint
                    Layout.fillWidth: true
                    text: ListTexts.moreBrandsHint
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                }

                Repeater {
                    model: sheetModel.attributes
                    delegate: ColumnLayout {
                        id: attribute
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 0
                        SectionTitle { text: attribute.modelData.name }
                        Flow {
                            Layout.fillWidth: true
                            spacing: attribute.modelData.isColor ? 10 : 8
                            Repeater {
                                model: attribute.modelData.values
                                delegate: Loader {
                                    required property var modelData
                                    sourceComponent: attribute.modelData.isColor ? swatch : valueChip
                                    onLoaded: { item.value = modelData; item.attributeId = attribute.modelData.id }
                                }
                            }
                        }
                    }
                }

                SectionTitle { visible: sheetModel.sellersShown; text: ListTexts.sellerTitle }
                Flow {
                    visible: sheetModel.sellersShown
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: sheetModel.sellersShown ? sheetModel.sellers : []
                        delegate: AppChip {
                            required property var modelData
                            label: modelData.label
                            selected: modelData.selected
                            onClicked: sheetModel.toggleSeller(modelData.id)
                        }
                    }
                }
            }
        }

        PrimaryButton {
            objectName: "applyFilters"
            Layout.fillWidth: true
            Layout.topMargin: 12
            buttonHeight: 54
            icon: "check"
            label: ListTexts.sheetApply
            onClicked: if (root.sheet) root.sheet.closeWith(sheetModel.draft)
        }
    }

    Component {
        id: valueChip
        AppChip {
            property var value: ({})
            property var attributeId: 0
            label: value.text || ""
            selected: !!value.selected
            onClicked: sheetModel.toggleValue(attributeId, value.id)
        }
    }
    Component {
        id: swatch
        Rectangle {
            id: dot
            property var value: ({})
            property var attributeId: 0
            readonly property color fill: AppColors.parse(value.color || "", Theme.surfaceContainerHighest)
            width: 38
            height: 38
            radius: 19
            color: fill
            border.width: value.selected ? 3 : 1
            border.color: value.selected ? Theme.primary : Theme.outline
            AppIcon {
                anchors.centerIn: parent
                visible: !!dot.value.selected
                name: "check"
                size: 18
                color: root.luminance(dot.fill) > 0.6 ? "black" : "white"
            }
            HoverTip {
                text: dot.value.text || ""
                shown: hover.containsMouse
                delay: 0
            }
            TapLayer {
                id: hover
                onActivated: sheetModel.toggleValue(dot.attributeId, dot.value.id)
            }
        }
    }

    component SectionTitle: AppText {
        Layout.fillWidth: true
        Layout.topMargin: 18
        Layout.bottomMargin: 8
        textStyle: "titleMedium"
        weight: Font.Bold
    }
    component SwitchRow: RowLayout {
        id: row
        property alias text: label.text
        property alias checked: toggle.checked
        signal toggled()
        Layout.fillWidth: true
        AppText { id: label; Layout.fillWidth: true }
        AppSwitch { id: toggle; onToggled: row.toggled() }
    }
}
