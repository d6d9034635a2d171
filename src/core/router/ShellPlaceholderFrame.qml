import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Stands in for a shell's frame view until it is built: the current branch above a
// plain row of its tabs.
Item {
    id: frame
    objectName: "shellPlaceholder"
    property ShellNavigation shell
    property string routeScreen

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ShellBranches {
            Layout.fillWidth: true
            Layout.fillHeight: true
            shell: frame.shell
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Repeater {
                model: frame.shell ? frame.shell.branchLocations : []
                delegate: Button {
                    required property int index
                    required property string modelData
                    flat: true
                    highlighted: frame.shell.currentIndex === index
                    text: modelData
                    font.capitalization: Font.MixedCase
                    onClicked: frame.shell.goBranch(index)
                }
            }
        }
    }
}
