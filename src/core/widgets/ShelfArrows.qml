import QtQuick
import Kelvaro

// Arrow buttons over a sideways list, as desktop shops show them: while the pointer is
// over the list, a round button at each side that still has something to show moves
// the list most of its width that way (eased, as the wheel moves it). Declare it in
// the list, `AppListView { id: shelf; ShelfArrows { list: shelf } }`: it stands over
// the list, not in its content. It takes no wheel, click or key that is not on a
// button, and the buttons are not in the Tab order (the keyboard reaches the cards
// themselves, which scroll into view).
Item {
    id: root
    objectName: "shelfArrows"
    required property Flickable list
    // Where the buttons stand, from the list's top; its middle by default.
    property real centreY: list.height / 2
    // The pointer over the list (the cards keep their own hover under it).
    readonly property bool hovered: pointer.inside
    readonly property bool canGoLeft: !list.atXBeginning
    readonly property bool canGoRight: !list.atXEnd

    function go(direction) {
        list.DesktopScroll.scrollBy(direction * Math.max(120, list.width * 0.8), 0)
    }

    parent: list
    anchors.fill: parent
    z: 2

    PointerWatch {
        id: pointer
        target: root.list
    }

    component Arrow: Rectangle {
        id: arrow
        property int direction: 1
        property bool wanted: false
        width: 40
        height: 40
        radius: 20
        y: root.centreY - height / 2
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant
        opacity: wanted && root.hovered ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
        IconButton {
            anchors.fill: parent
            activeFocusOnTab: false
            icon: arrow.direction < 0 ? "chevron_left" : "chevron_right"
            // Right to left, the list goes on to the left.
            tooltip: (arrow.direction < 0) === root.LayoutMirroring.enabled ? WidgetTexts.shelfNext : WidgetTexts.shelfPrevious
            onClicked: root.go(arrow.direction)
        }
    }

    Arrow {
        objectName: "shelfArrowLeft"
        x: 8
        direction: -1
        wanted: root.canGoLeft
    }
    Arrow {
        objectName: "shelfArrowRight"
        x: root.width - width - 8
        direction: 1
        wanted: root.canGoRight
    }
}
