import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product editor's save bar at the foot of the page: the secondary save (two
// fifths of the width, at the start) and the primary one (three fifths, at the end,
// in the gradient). While a save runs both are disabled and the primary one shows a
// spinner in place of its label.
Rectangle {
    id: bar
    objectName: "editorSaveBar"
    property string secondaryLabel
    property string primaryLabel
    property bool busy: false
    // The widest the buttons stand, as the step's column above them.
    property real maxContentWidth: 760
    signal secondaryClicked()
    signal primaryClicked()

    implicitHeight: 48 + 24
    color: Theme.surface

    // Raised over the body: a soft shade above the bar's edge.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 6
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : 0.07) }
        }
    }
    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
    RowLayout {
        id: row
        readonly property real room: width - spacing
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(bar.width - 32, bar.maxContentWidth)
        height: 48
        spacing: 12
        SecondaryButton {
            objectName: "editorSaveSecondary"
            Layout.fillWidth: false
            Layout.preferredWidth: row.room * 2 / 5
            buttonHeight: 48
            enabled: !bar.busy
            label: bar.secondaryLabel
            onClicked: bar.secondaryClicked()
        }
        PrimaryButton {
            objectName: "editorSavePrimary"
            Layout.fillWidth: false
            Layout.preferredWidth: row.room * 3 / 5
            buttonHeight: 48
            labelSize: 14
            enabled: !bar.busy
            loading: bar.busy
            label: bar.primaryLabel
            onClicked: bar.primaryClicked()
        }
    }
}
