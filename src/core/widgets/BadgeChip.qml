import QtQuick
import Kelvaro

// A pill-shaped label: solid (white text on the colour) or tinted (the colour on a
// faint fill of itself). The colour is the explicit one when given, else the tone's
// (a solid chip keeps the deep shade of its tone in both themes, under its white text).
// For server statuses: BadgeChip { label: status.label; tone: BadgeTone.fromName(status.color) }.
Rectangle {
    id: root
    objectName: "badgeChip"
    property string label
    property int tone: BadgeTone.Brand
    property string icon
    property var explicitColor: undefined
    property bool solid: false
    property bool small: false
    // What the chip stands on: its tint is read over it (a band or a card of another
    // shade than the page's surface).
    property color backdrop: Theme.surface

    readonly property color baseColor: explicitColor !== undefined && explicitColor !== null && explicitColor !== ""
                                       ? explicitColor : BadgeTone.color(tone, Theme.dark && !solid)
    // What a tinted chip looks like on the surface under it.
    readonly property color tintedFill: Qt.tint(backdrop, AppColors.alpha(baseColor, Theme.dark ? 0.22 : 0.12))
    // The same tint where the chip sits on a card under the pointer or the keyboard
    // focus: the card's resting state layer (8 % of the content colour) shows through
    // the chip's own faint fill.
    readonly property color veiledFill: Qt.tint(Qt.tint(backdrop, AppColors.alpha(Theme.onSurface, 0.08)),
                                                AppColors.alpha(baseColor, Theme.dark ? 0.22 : 0.12))
    // Tinted chips on the dark theme lighten their text; either way the text is moved
    // just enough to read at 4.5:1 on its tint, at rest and under a card's state layer
    // (aimed a little higher, so that the drawn tint's rounding never takes it under),
    // and a solid chip's colour (a server's promotion colour too) just enough to carry
    // white text.
    readonly property color contentColor: solid ? "white"
                                                : AppColors.readable(AppColors.readable(Theme.dark ? Qt.tint(baseColor, "#8CFFFFFF") : baseColor,
                                                                                        veiledFill, 4.7),
                                                                     tintedFill, 4.7)

    implicitHeight: Math.ceil(text.implicitHeight) + (small ? 4 : 6)
    implicitWidth: row.implicitWidth + (small ? 14 : 18)
    radius: height / 2
    color: solid ? AppColors.readable(baseColor, "white") : AppColors.alpha(baseColor, Theme.dark ? 0.22 : 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIcon {
            visible: root.icon !== ""
            name: root.icon
            size: root.small ? 12 : 14
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            id: text
            objectName: "badgeChipLabel"
            text: root.label
            size: root.small ? 10.5 : 12
            weight: 700
            tight: true
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
