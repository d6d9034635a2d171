import QtQuick
import QtQuick.Layouts
import Kelvaro

// One variant attribute of the pricing step: its name with the button that takes it
// off the choices, a chip for each of its values (a round swatch before a coloured
// value's label; selected while the value is chosen) and its error line.
// attribute: { id, title, values: [{ id, label, selected, swatch }], error }.
Rectangle {
    id: card
    objectName: "variantAttributeCard"
    property var attribute: ({})
    readonly property var values: attribute.values || []
    signal removeClicked()
    signal valueToggled(int valueId)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "variantAttributeTitle"
                Layout.fillWidth: true
                text: card.attribute.title || ""
                textStyle: "titleSmall"
                weight: 700
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            IconButton {
                objectName: "variantAttributeRemove"
                implicitWidth: 36
                implicitHeight: 36
                icon: "close"
                iconSize: 20
                color: Theme.onSurfaceVariant
                tooltip: VariantStepTexts.removeAttribute
                onClicked: card.removeClicked()
            }
        }
        Flow {
            objectName: "variantAttributeValues"
            Layout.fillWidth: true
            visible: card.values.length > 0
            spacing: 8
            // By count: a chip is made once and follows its value, so that the chip
            // just toggled keeps the keyboard.
            Repeater {
                model: card.values.length
                delegate: AppChip {
                    required property int index
                    readonly property var value: card.values[index] || ({})
                    objectName: "variantValueChip"
                    label: value.label || ""
                    selected: value.selected === true
                    icon: selected ? "check" : ""
                    swatchShown: (value.swatch || "") !== ""
                    swatchColor: value.swatch && value.swatch !== "none" ? value.swatch : "transparent"
                    Accessible.role: Accessible.CheckBox
                    onClicked: card.valueToggled(value.id)
                }
            }
        }
        FieldErrorLine {
            objectName: "variantAttributeError"
            text: card.attribute.error || ""
        }
    }
}
