import QtQuick
import Kelvaro

// A network picture sized by the space it gets: the image reference's variant for
// width × device pixel ratio (400 × ratio when the view has no width), else the plain
// address; a shimmer while loading, the fallback icon when there is nothing or it
// fails, a 220 ms fade-in.
Item {
    id: root
    objectName: "appImage"
    property var image: undefined
    property string url
    property int fit: NetworkImage.Cover
    property real radius: 0
    property string fallbackIcon: "image"
    property color background: Theme.surfaceContainerHigh
    // A wash across the picture, laid into it (see NetworkImage): from the left edge's
    // colour to the right edge's.
    property color washLeft: "transparent"
    property color washRight: "transparent"
    property real devicePixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property real requestedWidth: width > 0 ? width : 400
    // Chosen once the view has its size, so that a layout pass does not fetch twice.
    property bool sized: false
    readonly property string source: sized ? ImageTools.pick(image, url, requestedWidth * devicePixelRatio) : ""
    readonly property int status: picture.status
    // The picture fills the whole box, opaque and fully faded in: what lies under the
    // view no longer shows.
    readonly property bool coversBox: picture.status === NetworkImage.Ready && picture.opaque
                                      && root.fit === NetworkImage.Cover && picture.opacity === 1
    // The picture shown carries the wash, and how far it has faded in (0 to 1).
    readonly property bool washed: picture.washed
    readonly property real shown: picture.opacity

    // (A view destroyed before the call runs is left alone.)
    Component.onCompleted: Qt.callLater(() => { if (root) root.sized = true })

    // Without a width from its caller or layout the view takes the 400 it asks for, and
    // the picture's own proportions once it has loaded (square until then).
    implicitWidth: 400
    implicitHeight: picture.imageSize.width > 0 ? Math.round(width * picture.imageSize.height / picture.imageSize.width) : width

    // The shimmer and the fallback are made only while they show: a page holds many
    // pictures, nearly all of them loaded. (Hidden while idle, an empty loader also
    // stays out of the scene graph that every frame walks.)
    Loader {
        anchors.fill: parent
        active: picture.status === NetworkImage.Loading
        visible: active
        sourceComponent: ShimmerBox {
            objectName: "appImageLoading"
            radius: root.radius
        }
    }
    Loader {
        anchors.fill: parent
        active: root.sized && (picture.status === NetworkImage.Error || root.source === "")
        visible: active
        sourceComponent: Rectangle {
            objectName: "appImageFallback"
            radius: root.radius
            color: root.background
            AppIcon {
                anchors.centerIn: parent
                name: root.fallbackIcon
                size: 28
                color: Theme.onSurfaceVariant
                opacity: 0.6
            }
        }
    }
    NetworkImage {
        id: picture
        objectName: "appImagePicture"
        anchors.fill: parent
        source: root.source
        fit: root.fit
        radius: root.radius
        washLeft: root.washLeft
        washRight: root.washRight
        decodeWidth: Math.ceil(root.requestedWidth * root.devicePixelRatio)
        opacity: status === NetworkImage.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 220 } }
    }
}
