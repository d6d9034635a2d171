import QtQuick
import QtQuick.Layouts
import Kelvaro

// The card of one variant row: its label with the default mark, the active switch and
// the delete button; "new" under a row the server has not seen; the codes with their
// scanners; the sale, compare-at and purchase prices; stock and weight; the picture
// linked from the product's gallery; the row's other errors. Every edit goes to the
// body at once, by the row's uid. A row with any error carries the error tint.
Rectangle {
    id: card
    objectName: "variantCard"
    property var body: null
    // One row of EditorVariantsBody.rows.
    property var row: ({})
    readonly property string uid: row.uid || ""
    readonly property var errors: row.errors || ({})
    readonly property var images: row.images || []
    readonly property bool hasErrors: row.hasErrors === true
    // The caption of a new row: #2563EB reads on the light card; on the dark one the
    // lighter blue keeps 4.5:1 (also over the error tint).
    readonly property color newColor: Theme.dark ? "#60A5FA" : "#2563EB"

    function number(value) { return value === undefined ? null : value }

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    radius: 16
    // The error tint stays faint enough for the card's muted and blue texts to read.
    color: hasErrors ? Qt.tint(Theme.surface, AppColors.alpha(Theme.error, 0.06)) : Theme.surface
    border.width: hasErrors ? 1.5 : 1
    border.color: hasErrors ? AppColors.alpha(Theme.error, 0.5) : Theme.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "variantCardLabel"
                    Layout.fillWidth: true
                    text: card.row.label || ""
                    textStyle: "titleSmall"
                    weight: 700
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                TextButton {
                    objectName: "variantCardDefault"
                    compact: true
                    label: VariantStepTexts.makeDefault
                    icon: card.row.isDefault === true ? "radio_button_checked" : "radio_button_unchecked"
                    enabled: card.row.isDefault !== true
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: card.row.isDefault === true
                    onClicked: card.body.makeDefault(card.uid)
                }
                AppSwitch {
                    objectName: "variantCardActive"
                    checked: card.row.isActive !== false
                    Accessible.name: card.row.label || ""
                    onToggled: {
                        card.body.setRowActive(card.uid, checked)
                        // The row decides again (a toggle by hand ends the binding).
                        checked = Qt.binding(() => card.row.isActive !== false)
                    }
                }
                IconButton {
                    objectName: "variantCardRemove"
                    icon: "delete_outline"
                    color: Theme.onSurfaceVariant
                    tooltip: VariantStepTexts.removeRow
                    onClicked: card.body.remove(card.uid)
                }
            }
            AppText {
                objectName: "variantCardNew"
                visible: card.row.isNew === true
                text: VariantStepTexts.newRow
                textStyle: "labelMedium"
                color: card.newColor
                horizontalAlignment: Text.AlignLeft
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ScanTextField {
                objectName: "variantSku"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: VariantStepTexts.sku
                value: card.row.sku || ""
                errorText: card.errors.sku || ""
                onEdited: text => card.body.setRowText(card.uid, "sku", text)
                onScanned: code => card.body.scanned(card.uid, "sku", code)
            }
            ScanTextField {
                objectName: "variantBarcode"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: VariantStepTexts.barcode
                value: card.row.barcode || ""
                errorText: card.errors.barcode || ""
                onEdited: text => card.body.setRowText(card.uid, "barcode", text)
                onScanned: code => card.body.scanned(card.uid, "barcode", code)
            }
        }
        SpTomanField {
            objectName: "variantPrice"
            dense: true
            label: VariantStepTexts.price
            value: card.number(card.row.price)
            errorText: card.errors.price || ""
            onEdited: value => card.body.setRowNumber(card.uid, "price_toman", value)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpTomanField {
                objectName: "variantComparePrice"
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                label: VariantStepTexts.comparePrice
                value: card.number(card.row.comparePrice)
                errorText: card.errors.comparePrice || ""
                onEdited: value => card.body.setRowNumber(card.uid, "compare_price_toman", value)
            }
            SpTomanField {
                objectName: "variantCost"
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                label: VariantStepTexts.cost
                value: card.number(card.row.cost)
                errorText: card.errors.cost || ""
                onEdited: value => card.body.setRowNumber(card.uid, "cost_toman", value)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpIntField {
                objectName: "variantStock"
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                enabled: card.row.stockEnabled === true
                label: VariantStepTexts.stock
                helperText: card.row.stockHelp || ""
                value: card.number(card.row.stock)
                errorText: card.errors.stock || ""
                onEdited: value => card.body.setRowNumber(card.uid, "stock", value)
            }
            SpIntField {
                objectName: "variantWeight"
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                label: VariantStepTexts.weight
                unit: VariantStepTexts.grams
                value: card.number(card.row.weight)
                errorText: card.errors.weight || ""
                onEdited: value => card.body.setRowNumber(card.uid, "weight", value)
            }
        }

        // The picture of the row, chosen from the gallery (tapped again, let go).
        ColumnLayout {
            Layout.fillWidth: true
            visible: card.images.length > 0
            spacing: 4
            AppText {
                objectName: "variantImageCaption"
                Layout.fillWidth: true
                text: VariantStepTexts.image
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
            Flickable {
                id: strip
                objectName: "variantImageStrip"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                contentWidth: stripRow.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                clip: true

                Row {
                    id: stripRow
                    // At least as wide as the strip, so that right to left the
                    // pictures start at the right end.
                    width: Math.max(strip.width, implicitWidth)
                    height: strip.height
                    leftPadding: 4
                    rightPadding: 4
                    spacing: 6
                    // By count: a picture's tile stays while the row's values change.
                    Repeater {
                        model: card.images.length
                        delegate: Item {
                            id: tile
                            required property int index
                            readonly property var image: card.images[index] || ({})
                            readonly property bool linked: image.linked === true
                            objectName: "variantImage"
                            width: 48
                            height: 48
                            anchors.verticalCenter: parent.verticalCenter
                            activeFocusOnTab: true
                            Accessible.role: Accessible.CheckBox
                            Accessible.name: VariantStepTexts.image
                            Accessible.checked: linked
                            function toggle() { card.body.toggleRowImage(card.uid, image.mediaId) }
                            Keys.onPressed: event => {
                                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                    event.accepted = true
                                    tile.toggle()
                                }
                            }
                            onActiveFocusChanged: if (activeFocus) {
                                const at = tile.x
                                if (at < strip.contentX)
                                    strip.contentX = Math.max(0, at - 4)
                                else if (at + width > strip.contentX + strip.width)
                                    strip.contentX = Math.min(strip.contentWidth - strip.width, at + width + 4 - strip.width)
                            }

                            AppImage {
                                anchors.fill: parent
                                url: tile.image.url || ""
                                radius: 8
                                fit: NetworkImage.Cover
                            }
                            Rectangle {
                                objectName: "variantImageBorder"
                                anchors.fill: parent
                                radius: 8
                                color: "transparent"
                                border.width: 2
                                border.color: tile.linked ? Theme.primary : "transparent"
                            }
                            StateLayer {
                                radius: 8
                                tint: Theme.primary
                                hovered: tileMouse.containsMouse
                            }
                            FocusRing {
                                shown: tile.activeFocus
                                offset: 2
                                radius: 10
                            }
                            MouseArea {
                                id: tileMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: tile.toggle()
                            }
                        }
                    }
                }
            }
        }
        // The gallery is empty but the row has a picture: shown alone, not to be chosen.
        AppImage {
            objectName: "variantLoneImage"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignLeft
            visible: card.images.length === 0 && (card.row.loneImage || "") !== ""
            url: card.row.loneImage || ""
            radius: 8
            fit: NetworkImage.Cover
        }
        FieldErrorLine {
            objectName: "variantCardErrors"
            text: card.row.otherErrors || ""
        }
    }
}
