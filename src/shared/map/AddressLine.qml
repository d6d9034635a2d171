import QtQuick
import QtQuick.Layouts
import Kelvaro

// The line under the map picker: "looking up the address" while the map moves or the
// address is on its way (only where addresses can be looked up), the address found,
// or a hint to move the map.
RowLayout {
    id: root
    objectName: "addressLine"
    property string label
    property bool loading: false
    property bool hasGeocoding: false
    readonly property string mode: hasGeocoding && loading ? "loading" : (label !== "" ? "address" : "hint")

    spacing: 10

    Item {
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        Layout.alignment: Qt.AlignTop
        Spinner {
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: root.mode === "loading"
        }
        AppIcon {
            anchors.centerIn: parent
            visible: root.mode !== "loading"
            name: root.mode === "address" ? "place" : "touch_app"
            color: root.mode === "address" ? Theme.primary : Theme.onSurfaceVariant
            size: 22
        }
    }
    AppText {
        objectName: "addressLineText"
        Layout.fillWidth: true
        text: root.mode === "loading" ? MapTexts.resolving : (root.mode === "address" ? Fmt.digits(root.label) : MapTexts.moveHint)
        textStyle: root.mode === "address" ? "titleSmall" : "bodySmall"
        weight: root.mode === "address" ? 700 : -1
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
