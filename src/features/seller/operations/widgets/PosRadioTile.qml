import QtQuick
import QtQuick.Layouts
import Kelvaro

// One entry of a radio list in the point of sale's forms: the radio mark, the title
// and a subtitle (up to two lines); a tap, Enter or Space chooses it.
Rectangle {
    id: tile
    property string title
    property string subtitle
    property bool chosen: false
    signal activated()
    implicitHeight: tileRow.implicitHeight + 24
    radius: 14
    color: chosen ? AppColors.alpha(Theme.primary, 0.07) : Theme.surfaceContainerLow
    border.width: chosen ? 1.6 : 1
    border.color: chosen ? Theme.primary : Theme.outline
    Accessible.role: Accessible.RadioButton
    Accessible.checked: chosen
    RowLayout {
        id: tileRow
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        AppIcon {
            name: tile.chosen ? "radio_button_checked" : "radio_button_unchecked"
            color: tile.chosen ? Theme.primary : Theme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "posRadioTitle"
                Layout.fillWidth: true
                text: tile.title
                weight: 700
                elide: Text.ElideRight
            }
            AppText {
                objectName: "posRadioSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: tile.subtitle
                textStyle: "bodySmall"
                // The chosen tile's tint would leave the muted ink under 4.5:1.
                color: tile.chosen ? Theme.onSurface : Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
    }
    TapLayer {
        objectName: "posRadioTap"
        radius: 14
        accessibleName: tile.title
        onActivated: tile.activated()
    }
}
