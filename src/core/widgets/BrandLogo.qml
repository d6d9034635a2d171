import QtQuick
import Kelvaro

// The application's logo, optionally glowing with the brand shadow.
Item {
    id: root
    property real size: 64
    property bool glow: false
    implicitWidth: size
    implicitHeight: size

    SoftShadow {
        visible: root.glow
        anchors.fill: parent
        anchors.margins: -blur
        radius: root.size / 2
        blur: 24
        offsetY: 10
        color: AppColors.alpha(AppColors.brandViolet, 0.35)
    }
    // Drawn by our own picture item: it is there in the first frame and needs only
    // the vector decoder.
    NetworkImage {
        anchors.fill: parent
        source: "qrc:/assets/logo.svg"
        decodeWidth: Math.ceil(root.size * Screen.devicePixelRatio)
        fit: NetworkImage.Contain
    }
}
