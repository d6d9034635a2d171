import QtQuick
import QtQuick.Layouts
import Kelvaro

// A switch row of an operations form: the title, the subtitle under it when given and
// the switch at the end. It shows `value` and never keeps a flip itself: `toggled`
// brings the new value to the owner, which sets `value`. Without an owner listening
// (`interactive` false) the switch is disabled. A click on the row flips it too.
Item {
    id: root
    property string title
    property string subtitle
    property bool value: false
    property bool interactive: true
    readonly property alias control: toggle
    signal toggled(bool value)

    implicitHeight: Math.max(row.implicitHeight, 48)

    TapLayer {
        anchors.fill: parent
        radius: 12
        enabled: root.interactive && root.enabled
        // The switch itself takes the keyboard.
        activeFocusOnTab: false
        onActivated: root.toggled(!root.value)
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "opsSwitchTitle"
                Layout.fillWidth: true
                text: root.title
                textStyle: "bodyLarge"
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "opsSwitchSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        AppSwitch {
            id: toggle
            objectName: "opsSwitch"
            enabled: root.interactive && root.enabled
            checked: root.value
            Accessible.name: root.title
            // The owner decides: the shown value comes back through `value`.
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => root.value)
                root.toggled(wanted)
            }
        }
    }
}
