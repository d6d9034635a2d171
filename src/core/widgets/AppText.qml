import QtQuick
import Kelvaro

// Text in one of the theme's styles. Plain text unless a caller says otherwise: text
// from the server is never read as markup here.
Text {
    id: root
    property string textStyle: "bodyMedium"
    // Overrides of the style's weight (400, 500, 700) and size in logical pixels.
    property int weight: -1
    property real size: -1
    // One-line labels inside controls drop the style's line height so that they centre.
    property bool tight: false
    property bool strikeout: false

    font: Theme.styledFont(textStyle, size, weight, strikeout)
    // The style's line height, as a multiple of the font size in the design.
    lineHeight: tight ? 1.0 : Theme.lineFactor(textStyle)
    color: Theme.isMuted(textStyle) ? Theme.onSurfaceVariant : Theme.onSurface
    textFormat: Text.PlainText
    linkColor: Theme.primary
}
