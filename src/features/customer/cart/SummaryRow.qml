import QtQuick
import Kelvaro

// One row of an order summary: the label and, at the other side, the amount in toman
// (with a minus for a discount) or a text in its place.
Item {
    id: row
    objectName: "summaryRow"
    property string label
    property var amount: 0
    property bool discount: false
    property bool emphasised: false
    property string valueText
    readonly property color valueColor: discount || valueText !== "" ? Theme.success : Theme.onSurface

    // Anchored rather than laid out: the value keeps to the row's end whenever its text
    // grows, also when the row was first laid out while hidden.
    implicitWidth: labelText.implicitWidth + 12 + value.implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, value.implicitHeight)

    AppText {
        id: labelText
        objectName: "summaryLabel"
        anchors.left: parent.left
        anchors.right: value.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textStyle: row.emphasised ? "titleMedium" : "bodyMedium"
        weight: row.emphasised ? 700 : -1
        color: row.emphasised ? Theme.onSurface : Theme.onSurfaceVariant
        elide: Text.ElideRight
    }
    AppText {
        id: value
        objectName: "summaryValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.valueText !== "" ? row.valueText
              : (row.discount ? "\u2212 " : "") + Fmt.toman(row.amount)
        textStyle: row.emphasised ? "titleLarge" : "titleSmall"
        weight: row.emphasised ? 700 : 500
        color: row.emphasised && !row.discount ? Theme.onSurface : row.valueColor
    }
}
