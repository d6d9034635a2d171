import QtQuick
import Kelvaro

// A Material icon by name, drawn from the bundled icon font.
IconGlyph {
    id: root
    property real size: 22
    // Direction-bound icons (arrows, chevrons) turn around in right-to-left text.
    property bool mirrorInRtl: false

    mirrored: mirrorInRtl && Qt.application.layoutDirection === Qt.RightToLeft
    pixelSize: size
    color: Theme.onSurface
    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
}
