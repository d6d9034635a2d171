import QtQuick
import QtQuick.Layouts
import Kelvaro

// The card of one variant of an offer: its picture, its label (or "تنوع") with the
// site's current price under it and the active switch at the end; the seller's price
// and the price before discount side by side; the stock in the chosen warehouse with
// the reserved count under it; and the variant's other error. A card with any error
// of its own is outlined in the error colour. Every edit goes to the form at once.
Rectangle {
    id: card
    objectName: "offerVariantCard"
    property var form: null
    required property int index
    // OfferFormState.variant(index), read again at every change of the form.
    readonly property var v: form && form.revision >= 0 ? form.variant(index) : ({})
    readonly property bool hasErrors: v.hasErrors === true

    function number(value) { return value === undefined ? null : value }

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    radius: 16
    color: Theme.surface
    border.width: hasErrors ? 1.5 : 1
    border.color: hasErrors ? Theme.error : Theme.outline

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppImage {
                objectName: "offerVariantImage"
                visible: card.v.image !== undefined && card.v.image !== null
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                image: card.v.image
                radius: 8
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    objectName: "offerVariantLabel"
                    Layout.fillWidth: true
                    text: card.v.label || ""
                    textStyle: "titleSmall"
                    weight: 700
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "offerVariantSitePrice"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.v.sitePrice || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                }
            }
            AppSwitch {
                objectName: "offerVariantActive"
                checked: card.v.isActive !== false
                Accessible.name: card.v.label || ""
                onToggled: {
                    card.form.setVariantActive(card.index, checked)
                    checked = Qt.binding(() => card.v.isActive !== false)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpTomanField {
                objectName: "offerVariantPrice"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                label: SpCatalogTexts.yourPrice
                value: card.number(card.v.price)
                errorText: card.v.priceError || ""
                onEdited: value => card.form.setVariantPrice(card.index, value)
            }
            SpTomanField {
                objectName: "offerVariantComparePrice"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                dense: true
                label: SpCatalogTexts.beforeDiscount
                value: card.number(card.v.comparePrice)
                errorText: card.v.compareError || ""
                onEdited: value => card.form.setVariantComparePrice(card.index, value)
            }
        }
        SpIntField {
            objectName: "offerVariantStock"
            Layout.fillWidth: true
            dense: true
            label: SpCatalogTexts.stockHere
            helperText: card.v.reservedNote || ""
            value: card.number(card.v.stock)
            errorText: card.v.stockError || ""
            onEdited: value => card.form.setVariantStock(card.index, value)
        }
        FieldErrorLine {
            objectName: "offerVariantError"
            text: card.v.rowError || ""
        }
    }
}
