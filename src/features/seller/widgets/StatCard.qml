import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// A figure tile: an optional icon in a tinted square and the label, the value large
// and bold, an optional hint. With warning on, the accent is amber (#D97706) for the
// icon, the value and the border; otherwise the value keeps the text colour.
// Tappable when `tappable` is set (clicked()).
Rectangle {
    id: card
    objectName: "statCard"
    property string label
    property string value
    property string icon
    property var accentColor: undefined
    property string hint
    property bool warning: false
    property bool tappable: false
    signal clicked()

    readonly property color accent: warning ? "#D97706"
                                            : (accentColor !== undefined && accentColor !== null && accentColor !== "")
                                              ? accentColor : Theme.primary
    // Amber text on the dark surface is lightened to stay readable.
    readonly property color accentText: Theme.dark ? Qt.tint(accent, "#66FFFFFF") : accent

    implicitWidth: 180
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Theme.surface
    border.width: card.activeFocus ? 2 : 1
    border.color: card.activeFocus ? Theme.primary
                                   : warning ? AppColors.alpha(accent, 0.5) : AppColors.alpha(Theme.outline, 0.8)
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + " " + value
    Keys.onPressed: event => {
        if (tappable && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            event.accepted = true
            card.clicked()
        }
    }

    Ripple {
        anchors.fill: parent
        clipRadius: card.radius
        visible: card.tappable
        pressed: mouse.pressed
        active: card.tappable && (mouse.pressed || mouse.containsMouse)
        color: AppColors.alpha(Theme.onSurface, 0.06)
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                visible: card.icon !== ""
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                radius: 8
                color: AppColors.alpha(card.accent, 0.12)
                AppIcon {
                    objectName: "statCardIcon"
                    anchors.centerIn: parent
                    name: card.icon
                    size: 18
                    color: card.accentText
                }
            }
            AppText {
                objectName: "statCardLabel"
                Layout.fillWidth: true
                text: card.label
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AppText {
            objectName: "statCardValue"
            Layout.fillWidth: true
            // At the start of the line even when the value is a bare number (a text of
            // digits alone would otherwise sit on the left of a right to left page).
            horizontalAlignment: Text.AlignLeft
            text: card.value
            textStyle: "headlineSmall"
            color: card.warning ? card.accentText : Theme.onSurface
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "statCardHint"
            Layout.fillWidth: true
            visible: card.hint !== ""
            text: card.hint
            textStyle: "bodySmall"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: true
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.clicked()
    }
}
