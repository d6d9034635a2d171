import QtQuick
import QtQuick.Layouts
import Kelvaro

// An explanatory note: a rounded box tinted with its colour, the icon at the start
// and the text wrapping beside it (never cut). Blue informs; red (#DC2626) with an
// error icon tells of refusals, amber (#D97706) with a warning icon warns.
Rectangle {
    id: box
    objectName: "noteBox"
    property string text
    property color tone: "#2563EB"
    property string icon: "info_outline"
    // The tone as text sits on the page: lightened in the dark theme for contrast.
    readonly property color ink: Theme.dark ? Qt.tint(tone, "#99FFFFFF") : Qt.darker(tone, 1.25)

    implicitWidth: 320
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: AppColors.alpha(tone, Theme.dark ? 0.18 : 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: box.icon
            size: 20
            color: box.ink
        }
        AppText {
            objectName: "noteBoxText"
            Layout.fillWidth: true
            text: box.text
            textStyle: "bodySmall"
            color: Theme.onSurface
            lineHeight: 1.35
            wrapMode: Text.Wrap
        }
    }
}
