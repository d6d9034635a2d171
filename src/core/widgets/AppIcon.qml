import QtQuick
import Kelvaro

// A Material icon by name, drawn with the bundled icon font.
Text {
    id: root
    property string name
    property real size: 22
    // Direction-bound icons (arrows, chevrons) turn around in right-to-left text.
    property bool mirrorInRtl: false

    text: Icons.glyph(name)
    color: Theme.onSurface
    font.family: Theme.iconFontFamily
    font.pixelSize: Math.round(size)
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    transform: Scale {
        origin.x: root.width / 2
        xScale: root.mirrorInRtl && Qt.application.layoutDirection === Qt.RightToLeft ? -1 : 1
    }
}
