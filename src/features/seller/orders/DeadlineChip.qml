import QtQuick
import QtQuick.Layouts
import Kelvaro

// A live countdown to an order's deadline on the server clock: "label: time left",
// amber while an hour or more remains, red under an hour and once it has passed.
// Compact in the list's tiles, large on the order page.
Rectangle {
    id: root
    objectName: "deadlineChip"
    property alias deadline: timer.deadline
    property string label
    property bool large: false
    readonly property bool urgent: VendorOrderForms.deadlineUrgent(timer.remainingMs)
    readonly property string text: label + ": " + VendorOrderForms.deadlineText(timer.remainingMs)
    readonly property color tone: urgent ? "#E11D48" : "#D97706"
    // The tone, lightened on the dark theme, so that the text reads on its tint.
    readonly property color ink: AppColors.readable(Theme.dark ? Qt.tint(tone, "#66FFFFFF") : Qt.darker(tone, 1.15), color, 5)

    implicitWidth: row.implicitWidth + (large ? 24 : 16)
    implicitHeight: row.implicitHeight + (large ? 14 : 8)
    radius: large ? 12 : 8
    color: Qt.tint(Theme.surface, AppColors.alpha(tone, Theme.dark ? 0.22 : 0.12))

    CountdownTimer {
        id: timer
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: root.large ? 8 : 4
        AppIcon {
            name: "timer"
            size: root.large ? 20 : 14
            color: root.ink
        }
        AppText {
            objectName: "deadlineChipText"
            text: root.text
            textStyle: root.large ? "titleSmall" : "labelSmall"
            weight: Font.Bold
            color: root.ink
            tight: true
        }
    }
}
