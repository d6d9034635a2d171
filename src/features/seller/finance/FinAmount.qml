import QtQuick
import Kelvaro

// An amount of money with its sign, in toman: red with "− " when negative, green with
// "+ " when positive, the muted colour without sign for zero; always bold.
AppText {
    id: root
    objectName: "finAmount"
    // Rials.
    property real amount: 0
    // When set, decides the sign whatever the amount's own ("negative" or "positive").
    property string sign: ""
    readonly property var shown: FinAmountFormat.of(amount, sign)
    text: shown.text
    textStyle: "titleSmall"
    weight: Font.Bold
    color: shown.tone === "negative" ? (Theme.dark ? "#F87171" : "#DC2626")
         : shown.tone === "positive" ? (Theme.dark ? "#34D399" : "#047857")
         : Theme.onSurfaceVariant
}
