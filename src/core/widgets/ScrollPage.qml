import QtQuick
import QtQuick.Controls
import Kelvaro

// A page body that scrolls as one column: its content is laid out at most
// `maxContentWidth` wide and centred, scrolls by the desktop's keys and wheel
// (AppFlickable), and, when `refreshable`, a pull from the top (or F5 / Ctrl+R) emits
// refresh() and shows the indicator while `refreshing`.
//
//   ScrollPage {
//       refreshable: true; onRefresh: ...
//       ColumnLayout { ... }   // the content; its implicit height is the page's
//   }
Item {
    id: root
    objectName: "scrollPage"
    default property alias content: column.data
    property real leftPadding: 20
    property real rightPadding: 20
    property real topPadding: 16
    property real bottomPadding: 32
    property real maxContentWidth: 760
    property bool refreshable: false
    property bool refreshing: false
    readonly property Flickable flickable: flick
    signal refresh()

    AppFlickable {
        id: flick
        objectName: "scrollPageFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + (root.refreshable ? 1 : 0), column.implicitHeight + root.topPadding + root.bottomPadding)
        boundsBehavior: root.refreshable ? Flickable.DragOverBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: column
            objectName: "scrollPageContent"
            readonly property Item first: children.length > 0 ? children[0] : null
            width: Math.min(flick.width - root.leftPadding - root.rightPadding, root.maxContentWidth)
            x: (flick.width - width) / 2
            y: root.topPadding
            implicitHeight: first ? first.implicitHeight : 0
            height: implicitHeight
            Binding {
                target: column.first
                property: "width"
                value: column.width
                when: column.first !== null
            }
        }
    }

    PullToRefresh {
        anchors.fill: parent
        flickable: flick
        visible: root.refreshable
        enabled: root.refreshable
        refreshing: root.refreshing
        onRefresh: root.refresh()
    }
}
