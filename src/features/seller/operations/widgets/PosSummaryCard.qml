import QtQuick
import QtQuick.Layouts
import Kelvaro

// The summary of the order being built, at the end of the delivery and payment step:
// the server's quote while one is held, else the count and the estimate; under a
// failed quote its message in red with "محاسبهٔ مجدد". Everything it shows comes from
// the controller's summary (PosSummaryRules).
SoftCard {
    id: card
    objectName: "posSummaryCard"
    // The point of sale's PosController (PosOrder.controller).
    property var controller: null
    readonly property var summary: controller ? controller.summary : ({ rows: [], loading: false, error: "" })
    readonly property color saleColor: Theme.dark ? "#FB7185" : "#E11D48"
    readonly property color errorColor: Theme.dark ? "#F87171" : "#DC2626"
    bordered: true

    ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "posSummaryTitle"
                text: card.summary.title || ""
                textStyle: "titleSmall"
                weight: 700
            }
            Spinner {
                objectName: "posSummarySpinner"
                visible: card.summary.loading === true
                implicitWidth: 16
                implicitHeight: 16
                strokeWidth: 2
            }
            Item { Layout.fillWidth: true }
        }

        Repeater {
            model: card.summary.rows
            delegate: ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    visible: modelData.divider
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.outline
                }
                KeyValueRow {
                    objectName: "posSummaryRow"
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    bold: modelData.bold
                    valueColor: modelData.sale ? card.saleColor : undefined
                }
            }
        }

        RowLayout {
            objectName: "posSummaryError"
            visible: (card.summary.error || "") !== ""
            Layout.fillWidth: true
            spacing: 8
            AppText {
                objectName: "posSummaryErrorText"
                Layout.fillWidth: true
                text: card.summary.error || ""
                textStyle: "bodySmall"
                color: card.errorColor
                wrapMode: Text.Wrap
            }
            TextButton {
                objectName: "posSummaryRetry"
                label: card.summary.retry || ""
                compact: true
                onClicked: if (card.controller) card.controller.retryQuote()
            }
        }
    }
}
