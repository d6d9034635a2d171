import QtQuick
import Kelvaro

// The scrolling list of a picker sheet, one stop in the Tab order. While it has the
// keyboard, its current row shows the focus ring (rowFocused); Up and Down move from
// row to row (Up on the first row goes back to the search box), Home and End to the
// ends, Page Up and Page Down by a screenful; Enter chooses the row (activated), Space
// its leading control (toggled), and the arrows along the line open (towards the
// reading end) or close (back) a row that has rows under it.
AppListView {
    id: list
    objectName: "pickerList"
    signal activated(int index)
    signal toggled(int index)
    signal opened(int index, bool open)
    signal leftAtTop()

    readonly property bool rtl: LayoutMirroring.enabled

    // The row the keyboard is on; kept while the rows are rebuilt (a row opened or
    // picked), clamped to the rows there are.
    property int wantedIndex: 0
    function moveTo(index) {
        wantedIndex = Math.max(0, index)
        restore()
    }
    function restore() {
        if (count === 0)
            return
        currentIndex = Math.max(0, Math.min(wantedIndex, count - 1))
        positionViewAtIndex(currentIndex, ListView.Contain)
    }
    onModelChanged: restore()
    onCountChanged: restore()
    function enter(index) {
        moveTo(index)
        forceActiveFocus(Qt.TabFocusReason)
    }

    activeFocusOnTab: count > 0
    currentIndex: 0
    highlightFollowsCurrentItem: false
    DesktopScroll.keys: false
    Accessible.role: Accessible.List

    Keys.onPressed: event => {
        const page = Math.max(1, Math.floor(height / 56))
        switch (event.key) {
        case Qt.Key_Up:
            if (currentIndex <= 0)
                leftAtTop()
            else
                moveTo(currentIndex - 1)
            break
        case Qt.Key_Down: moveTo(currentIndex + 1); break
        case Qt.Key_Home: moveTo(0); break
        case Qt.Key_End: moveTo(count - 1); break
        case Qt.Key_PageUp: moveTo(currentIndex - page); break
        case Qt.Key_PageDown: moveTo(currentIndex + page); break
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (currentIndex >= 0 && currentIndex < count)
                activated(currentIndex)
            break
        case Qt.Key_Space:
            if (currentIndex >= 0 && currentIndex < count)
                toggled(currentIndex)
            break
        case Qt.Key_Left:
        case Qt.Key_Right:
            if (currentIndex >= 0 && currentIndex < count)
                opened(currentIndex, (event.key === Qt.Key_Left) === rtl)
            break
        default:
            return
        }
        event.accepted = true
    }
}
