import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The choice of variant, one row per attribute: colour swatches or chips, each value
// marked when chosen and struck through (or crossed) when no in-stock variant has it
// with the other chosen values. Unavailable values can still be chosen. While the
// page for a choice is fetched, the selector is dimmed and takes no taps.
ColumnLayout {
    id: root
    // From ProductView::selector: [{id, name, isColor, chosenName, values: [...]}].
    property var attributes: []
    property bool switching: false
    signal chosen(int attributeId, int valueId)

    visible: attributes.length > 0
    spacing: 14
    opacity: switching ? 0.6 : 1
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Repeater {
        model: root.attributes
        delegate: ColumnLayout {
            id: attribute
            required property var modelData
            objectName: "variantAttribute"
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    text: attribute.modelData.name + ": "
                    textStyle: "titleSmall"
                    weight: 700
                }
                AppText {
                    objectName: "variantChosenName"
                    Layout.fillWidth: true
                    text: attribute.modelData.chosenName
                    // At the start side next to its label, also for Latin values ("XL").
                    horizontalAlignment: Text.AlignLeft
                    textStyle: "titleSmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: attribute.modelData.isColor ? 10 : 8
                Repeater {
                    model: attribute.modelData.values
                    delegate: Loader {
                        required property var modelData
                        readonly property var value: modelData
                        readonly property int attributeId: attribute.modelData.id
                        sourceComponent: attribute.modelData.isColor ? swatch : chip
                    }
                }
            }
        }
    }

    Component {
        id: chip
        Rectangle {
            id: chipItem
            readonly property var value: parent ? parent.value : ({})
            readonly property int attributeId: parent ? parent.attributeId : 0
            objectName: "variantChip"
            property bool selected: value.selected === true
            property bool available: value.available === true
            implicitWidth: Math.max(52, chipLabel.implicitWidth + 32)
            implicitHeight: 38
            radius: 19
            color: selected ? Theme.primaryContainer : (chipArea.containsMouse ? Theme.surfaceContainerHigh : Theme.surface)
            border.width: selected ? 1.5 : 1
            border.color: selected ? Theme.primary : Theme.outlineVariant
            AppText {
                id: chipLabel
                objectName: "variantChipLabel"
                anchors.centerIn: parent
                text: chipItem.value.name
                textStyle: "labelLarge"
                weight: chipItem.selected ? 700 : 500
                strikeout: !chipItem.available
                color: chipItem.selected ? Theme.onPrimaryContainer
                                         : chipItem.available ? Theme.onSurface : Theme.onSurfaceVariant
                tight: true
            }
            TapLayer {
                id: chipArea
                enabled: !root.switching
                radius: 19
                accessibleName: chipItem.value.name || ""
                onActivated: root.chosen(chipItem.attributeId, chipItem.value.id)
            }
        }
    }

    Component {
        id: swatch
        Item {
            id: swatchItem
            readonly property var value: parent ? parent.value : ({})
            readonly property int attributeId: parent ? parent.attributeId : 0
            readonly property bool selected: value.selected === true
            readonly property color fill: AppColors.parse(value.color, Theme.surfaceContainerHighest)
            objectName: "variantSwatch"
            implicitWidth: 40
            implicitHeight: 40
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: swatchItem.fill
                border.width: swatchItem.selected ? 3 : 1
                border.color: swatchItem.selected ? Theme.primary : Theme.outline
            }
            AppIcon {
                anchors.centerIn: parent
                visible: swatchItem.selected
                name: "check"
                size: 18
                color: (0.2126 * swatchItem.fill.r + 0.7152 * swatchItem.fill.g + 0.0722 * swatchItem.fill.b) > 0.6 ? "black" : "white"
            }
            Rectangle {
                objectName: "variantSwatchCross"
                visible: swatchItem.value.available !== true
                anchors.centerIn: parent
                width: 40
                height: 2
                rotation: 45
                color: AppColors.alpha(Theme.error, 0.8)
            }
            TapLayer {
                id: swatchArea
                enabled: !root.switching
                radius: 20
                accessibleName: swatchItem.value.name || ""
                onActivated: root.chosen(swatchItem.attributeId, swatchItem.value.id)
            }
            HoverTip {
                text: swatchItem.value.name || ""
                shown: swatchArea.containsMouse
                delay: 0
            }
        }
    }
}
