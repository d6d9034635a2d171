import QtQuick
import QtQuick.Shapes
import Kelvaro

// One upload of the images step while it runs: the local picture, darkened, with a
// white circular indicator in its centre that shows the progress while it is strictly
// between 0 and 1 and turns on its own otherwise. It has no actions.
Item {
    id: tile
    objectName: "imageUploadTile"
    property var upload: ({})
    property real side: 100
    readonly property real progress: upload.progress || 0
    readonly property bool determinate: progress > 0 && progress < 1
    width: side
    height: side
    Accessible.role: Accessible.ProgressBar
    Accessible.name: ImagesStepTexts.uploading

    // (Only until the picture is read: under it its rounded edge would show.)
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.surfaceContainerHigh
        visible: picture.status !== PickedThumbnail.Ready
    }
    PickedThumbnail {
        id: picture
        objectName: "imageUploadPicture"
        anchors.fill: parent
        path: tile.upload.path || ""
        radius: 12
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Spinner {
        objectName: "imageUploadSpinner"
        anchors.centerIn: parent
        width: 34
        height: 34
        strokeWidth: 3
        color: "white"
        visible: !tile.determinate
    }
    Shape {
        objectName: "imageUploadProgress"
        anchors.centerIn: parent
        width: 34
        height: 34
        visible: tile.determinate
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.3)
            strokeWidth: 3
            fillColor: "transparent"
            PathAngleArc { centerX: 17; centerY: 17; radiusX: 15; radiusY: 15; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: 17; centerY: 17; radiusX: 15; radiusY: 15; startAngle: -90; sweepAngle: 360 * tile.progress }
        }
    }
}
