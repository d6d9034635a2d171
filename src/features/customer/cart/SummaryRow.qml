import QtQuick
import QtQuick.Layouts
import Kelvaro

// One row of an order summary: the label and, at the other side, the amount in toman
// (with a minus for a discount) or a text in its place.
RowLayout {
    id: row
    objectName: "summaryRow"
    property string label
    property var amount: 0
    property bool discount: false
    property bool emphasised: false
    property string valueText
    readonly property color valueColor: discount || valueText !== "" ? "#047857" : Theme.onSurface

    spacing: 12
    AppText {
        objectName: "summaryLabel"
        Layout.fillWidth: true
        text: row.label
        textStyle: row.emphasised ? "titleMedium" : "bodyMedium"
        weight: row.emphasised ? 700 : -1
        color: row.emphasised ? Theme.onSurface : Theme.onSurfaceVariant
    }
    AppText {
        objectName: "summaryValue"
        text: row.valueText !== "" ? row.valueText
              : (row.discount ? "\u2212 " : "") + Fmt.toman(row.amount)
        textStyle: row.emphasised ? "titleLarge" : "titleSmall"
        weight: row.emphasised ? 700 : 500
        color: row.emphasised && !row.discount ? Theme.onSurface : row.valueColor
    }
}
