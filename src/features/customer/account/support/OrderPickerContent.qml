import QtQuick
import QtQuick.Layouts
import Kelvaro

// The order picker of the new-ticket form: the first 20 orders already loaded of the
// "all" list; a row closes the sheet with its number, "بدون سفارش" with an empty text.
ColumnLayout {
    id: root
    objectName: "orderPicker"
    property var sheet: null
    spacing: 4

    AccountList { id: orders; kind: "orders"; status: "all" }
    readonly property var model: orders.model
    readonly property int shown: model ? Math.min(model.count, 20) : 0

    Spinner {
        objectName: "orderPickerSpinner"
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 24
        visible: root.model && root.model.loading && root.model.count === 0
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.model && !root.model.loading && root.model.count === 0
        spacing: 8
        AppText {
            objectName: "orderPickerEmpty"
            Layout.fillWidth: true
            text: SupportTexts.noOrdersToPick
            horizontalAlignment: Text.AlignHCenter
        }
        TextButton {
            Layout.alignment: Qt.AlignHCenter
            label: SupportTexts.backToShop
            onClicked: {
                root.sheet.closeWith(undefined)
                Router.push("/c/home")
            }
        }
    }
    Repeater {
        model: root.shown
        delegate: Item {
            id: row
            objectName: "orderPickerRow"
            required property int index
            readonly property var order: root.model.at(index)
            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 16
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.margins: 8
                spacing: 12
                AppIcon { name: "receipt_long"; color: Theme.primary; size: 22 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        text: SupportTexts.orderPrefix + Fmt.digits(row.order.number)
                        textStyle: "titleSmall"
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: "bodySmall"
                        horizontalAlignment: Text.AlignLeft
                        text: [row.order.statusLabel, row.order.placedAt, Fmt.toman(row.order.grandTotal)]
                              .filter(t => t !== undefined && t !== "").join(" · ")
                    }
                }
            }
            TapLayer {
                anchors.fill: parent
                radius: 12
                accessibleName: SupportTexts.orderPrefix + row.order.number
                onActivated: root.sheet.closeWith(row.order.number)
            }
        }
    }
    TextButton {
        objectName: "orderPickerNone"
        Layout.alignment: Qt.AlignHCenter
        visible: root.shown > 0
        label: SupportTexts.withoutOrder
        onClicked: root.sheet.closeWith("")
    }
}
