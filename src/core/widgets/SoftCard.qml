import QtQuick
import QtQuick.Controls.Material.impl
import Kelvaro

// The rounded surface card: radius 20, a border when asked and always in the dark
// theme, an optional soft shadow and, when it is interactive, the state layer on hover,
// ink on press, a focus ring and Enter/Space to activate it.
Item {
    id: root
    default property alias content: inner.data
    property real padding: 16
    property real margin: 0
    property color color: Theme.surface
    property bool bordered: false
    property bool shadow: false
    // A card that reacts to clicks (the tap handler of the card).
    property bool interactive: false
    readonly property real radius: 20
    signal clicked()

    readonly property Item contentItem: inner.children.length > 0 ? inner.children[0] : null
    implicitWidth: (contentItem ? contentItem.implicitWidth : 0) + 2 * padding + 2 * margin
    implicitHeight: (contentItem ? contentItem.implicitHeight : 0) + 2 * padding + 2 * margin

    // The content fills the card's width.
    Binding {
        target: root.contentItem
        property: "width"
        value: inner.width
        when: root.contentItem !== null
    }

    SoftShadow {
        visible: root.shadow
        anchors.fill: card
        anchors.margins: -blur
        radius: root.radius
        blur: 18
        offsetY: 6
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.3) : Qt.rgba(0, 0, 0, 0.06)
    }

    Rectangle {
        id: card
        objectName: "softCardSurface"
        anchors.fill: parent
        anchors.margins: root.margin
        radius: root.radius
        color: root.color
        border.width: root.bordered || Theme.dark ? 1 : 0
        border.color: Theme.dark ? AppColors.alpha(Theme.outline, 0.6) : Theme.outline
        clip: true

        Ripple {
            anchors.fill: parent
            clipRadius: root.radius
            pressed: tap.pressed
            active: tap.pressed
            color: AppColors.alpha(Theme.primary, 0.1)
            visible: root.interactive
        }

        // Under the content, so that the card's own buttons keep their clicks; the
        // focus ring stands just inside the clipped edge.
        TapLayer {
            id: tap
            visible: root.interactive
            enabled: root.interactive
            radius: root.radius
            ringOffset: -2
            tint: Theme.primary
            onActivated: root.clicked()
        }

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: root.padding
        }
    }
}
