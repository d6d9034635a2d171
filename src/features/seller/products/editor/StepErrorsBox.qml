import QtQuick
import QtQuick.Layouts
import Kelvaro

// A step's errors that no field of the step shows: a light red box with one line a
// message ("• " and the message) in small red text. Nothing, and no room taken, when
// there is none.
Rectangle {
    id: box
    objectName: "stepErrorsBox"
    property var messages: []
    readonly property color tone: "#DC2626"

    visible: messages.length > 0
    implicitWidth: 320
    implicitHeight: visible ? column.implicitHeight + 24 : 0
    radius: 12
    color: AppColors.alpha(tone, Theme.dark ? 0.16 : 0.08)

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 4
        Repeater {
            model: box.messages
            AppText {
                objectName: "stepErrorsLine"
                required property var modelData
                width: column.width
                text: "• " + modelData
                textStyle: "bodySmall"
                color: Theme.dark ? "#FCA5A5" : "#B91C1C"
                wrapMode: Text.Wrap
            }
        }
    }
}
