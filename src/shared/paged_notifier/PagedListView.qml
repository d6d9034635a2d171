import QtQuick
import QtQuick.Controls
import Kelvaro

// The list view of every paged list screen. It shows the state of `list` (a paged
// list model): a skeleton while the first page loads, the full-area error when it
// failed, the empty display, or the rows with a footer while more pages exist. A
// reload of the first page that fails while rows are shown says so above the rows,
// with the failure's own message; only a further page's failure speaks of the rest of
// the list, at the foot. It
// asks for the next page 320 pixels before the end, reloads on a pull from the top
// (and on F5 or Ctrl+R), and scrolls by keyboard and by a fixed wheel step. A row
// component declares `property var modelData` and `property int index` (the index
// counts items only) and is laid out as wide as the list's content; its implicit
// height is the row's height.
//
//   PagedListView {
//       list: orders.model
//       delegate: OrderCardTile {}   // with `property var modelData` and `property int index`
//       emptyTitle: "…"; emptyIcon: "receipt_long"
//   }
Item {
    id: root
    objectName: "pagedListView"

    property var list: null
    property Component delegate: null
    property Component header: null
    property string emptyTitle
    property string emptyMessage
    property string emptyIcon: "inbox"
    property string emptyActionLabel
    property var emptyAction: null
    property real leftPadding: 20
    property real rightPadding: 20
    property real topPadding: 12
    property real bottomPadding: 32
    property real separatorHeight: 12
    // The loading placeholder: rows of a square and three bars, or the given component.
    property int skeletonRows: 6
    property real skeletonThumbnail: 56
    property Component skeleton: null
    // How far before the end the next page is asked for.
    property real loadAhead: 320
    // A further page that failed shows an error row with its retry under the rows.
    // Without it the rows stay as they are, and the reader's next scroll near the end
    // asks for that page again.
    property bool pageErrorRow: true
    readonly property real wheelStep: 96

    readonly property bool hasList: list !== null && list !== undefined
    readonly property string presentation: !hasList ? "skeleton"
        : list.loading ? "skeleton"
        : list.hasError && list.count === 0 ? "error"
        : list.empty ? "empty" : "items"
    // A reload of the first page failed and the rows of before are shown.
    readonly property bool reloadFailed: presentation === "items" && list.hasError && list.firstPageFailed
    // A further page failed.
    readonly property bool moreFailed: hasList && list.hasError && !list.firstPageFailed
    readonly property bool wantsFooter: hasList && (list.hasMore || list.loadingMore || moreFailed)
    readonly property Flickable flickable: presentation === "empty" ? emptyFlick : listView

    // `scrolled`: the reader moved the list (not the list that grew or was laid out).
    function maybeLoadMore(scrolled) {
        if (presentation !== "items" || !list.hasMore || list.loadingMore || list.firstPageFailed)
            return
        // A failed page is asked again only by the reader's own scrolling, and only
        // where no error row offers its retry.
        if (list.hasError && (pageErrorRow || !scrolled))
            return
        // Asked after the current layout pass, so that a short first page does not
        // change the list's state while its footer is being laid out.
        if (listView.contentY + listView.height >= listView.contentHeight + listView.originY - loadAhead)
            Qt.callLater(() => {
                if (root.hasList && root.list.hasMore && !root.list.loadingMore && !root.list.firstPageFailed
                        && (!root.list.hasError || !root.pageErrorRow))
                    root.list.loadMore()
            })
    }

    function scrollBy(flick, delta) {
        const top = flick.originY - flick.topMargin
        const bottom = Math.max(top, flick.originY + flick.contentHeight + flick.bottomMargin - flick.height)
        flick.contentY = Math.max(top, Math.min(bottom, flick.contentY + delta))
    }

    function handleKey(flick, event) {
        const page = flick.height * 0.9
        switch (event.key) {
        case Qt.Key_Down: scrollBy(flick, 48); break
        case Qt.Key_Up: scrollBy(flick, -48); break
        case Qt.Key_PageDown: case Qt.Key_Space: scrollBy(flick, page); break
        case Qt.Key_PageUp: scrollBy(flick, -page); break
        case Qt.Key_Home:
            // A list's start moves as its rows are made: it finds its own beginning
            // first, and the origin is exact once its first rows are laid out.
            if (flick === listView)
                listView.positionViewAtBeginning()
            scrollBy(flick, -flick.contentHeight - flick.height)
            break
        case Qt.Key_End: scrollBy(flick, flick.contentHeight + flick.height); break
        default: return
        }
        event.accepted = true
    }

    // A row (or a control in it) that gets the keyboard focus is brought into view,
    // with a little room around it.
    function revealFocus() {
        const window = listView.Window.window
        const item = window ? window.activeFocusItem : null
        if (!item || presentation !== "items")
            return
        // The wrapper of the current row takes the focus when the list does: that is
        // the list's own stop, which leaves the view where it is.
        if (item.parent === listView.contentItem)
            return
        let inside = false
        for (let up = item.parent; up && !inside; up = up.parent)
            inside = up === listView.contentItem
        if (!inside)
            return
        const margin = 12
        const top = item.mapToItem(listView, 0, 0).y
        const bottom = top + item.height
        if (top < margin)
            scrollBy(listView, top - margin)
        else if (bottom > listView.height - margin)
            scrollBy(listView, Math.min(top - margin, bottom - listView.height + margin))
    }
    Connections {
        target: listView.Window.window
        function onActiveFocusItemChanged() { root.revealFocus() }
    }

    SkeletonList {
        objectName: "pagedListSkeleton"
        anchors.fill: parent
        visible: root.presentation === "skeleton" && root.skeleton === null
        rowCount: root.skeletonRows
        padding: 20
        thumbnailSize: root.skeletonThumbnail
    }
    Loader {
        anchors.fill: parent
        active: root.presentation === "skeleton" && root.skeleton !== null
        sourceComponent: root.skeleton
    }

    ErrorView {
        objectName: "pagedListError"
        anchors.fill: parent
        visible: root.presentation === "error"
        error: root.hasList ? root.list.error : undefined
        retryCallback: () => root.list.retry()
    }

    // The list (or its empty display) is a stop of its own for its scrolling keys:
    // ringed inside its edge while it has the focus itself.
    FocusRing {
        anchors.fill: root
        // (A focused list hands the focus to its current row, which is no control.)
        shown: emptyFlick.activeFocus && Window.activeFocusItem === emptyFlick
               || listView.activeFocus && (Window.activeFocusItem === listView
                                           || Window.activeFocusItem === listView.currentItem)
        offset: -2
        radius: 12
    }

    InlineError {
        id: reloadError
        objectName: "pagedListReloadError"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.leftPadding - 16
        anchors.rightMargin: root.rightPadding - 16
        visible: root.reloadFailed
        height: visible ? implicitHeight : 0
        message: {
            const described = Errors.describe(root.hasList ? root.list.error : undefined)
            return described.message !== "" ? described.message : WidgetTexts.errorFallbackMessage
        }
        retryCallback: () => root.list.retry()
    }

    Flickable {
        id: emptyFlick
        objectName: "pagedListEmpty"
        anchors.fill: parent
        visible: root.presentation === "empty"
        activeFocusOnTab: visible
        contentHeight: Math.max(height + 1, emptyColumn.implicitHeight)
        boundsBehavior: Flickable.DragOverBounds
        Keys.onPressed: event => root.handleKey(emptyFlick, event)

        Column {
            id: emptyColumn
            width: emptyFlick.width
            // The header stands where it does above a list: inside the list's paddings.
            Item {
                width: parent.width
                height: emptyHeader.item ? root.topPadding + emptyHeader.item.implicitHeight : 0
                Loader {
                    id: emptyHeader
                    x: root.leftPadding
                    y: root.topPadding
                    width: parent.width - root.leftPadding - root.rightPadding
                    active: root.header !== null && root.presentation === "empty"
                    sourceComponent: root.header
                }
            }
            Item {
                width: parent.width
                height: root.height * 0.6
                EmptyState {
                    objectName: "pagedListEmptyState"
                    anchors.fill: parent
                    icon: root.emptyIcon
                    title: root.emptyTitle
                    message: root.emptyMessage
                    actionLabel: root.emptyActionLabel
                    actionCallback: root.emptyAction
                }
            }
        }
    }

    ListView {
        id: listView
        objectName: "pagedListItems"
        anchors.top: reloadError.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.presentation === "items"
        model: root.hasList ? root.list : null
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: listView.width
            height: rowLoader.item ? rowLoader.item.implicitHeight : 0
            Loader {
                id: rowLoader
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.leftPadding
                anchors.rightMargin: root.rightPadding
                sourceComponent: root.delegate
                onLoaded: {
                    item.modelData = Qt.binding(() => row.modelData)
                    item.index = Qt.binding(() => row.index)
                }
            }
        }
        spacing: root.separatorHeight
        topMargin: root.topPadding
        bottomMargin: root.bottomPadding
        // The side paddings are kept inside each row: a vertical list's own left and
        // right margins do not follow a mirrored layout.
        clip: true
        reuseItems: false
        activeFocusOnTab: visible
        boundsBehavior: Flickable.DragOverBounds
        // Rows are made as they come near the window.
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar {}
        Keys.onPressed: event => root.handleKey(listView, event)
        onContentYChanged: root.maybeLoadMore(true)
        onContentHeightChanged: root.maybeLoadMore(false)
        onHeightChanged: root.maybeLoadMore(false)

        header: Item {
            width: listView.width
            height: headerLoader.item ? headerLoader.item.implicitHeight + root.separatorHeight : 0
            Loader {
                id: headerLoader
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.leftPadding
                anchors.rightMargin: root.rightPadding
                active: root.header !== null
                sourceComponent: root.header
            }
        }

        footer: Item {
            objectName: "pagedListFooter"
            width: listView.width
            visible: root.wantsFooter
            height: visible ? root.separatorHeight + (footerError.visible ? footerError.implicitHeight : 58) : 0
            Spinner {
                objectName: "pagedListFooterSpinner"
                visible: !root.moreFailed
                // Turns only while a page is on its way: the footer waits below the
                // rows for as long as more pages exist, and a spinner turning there out
                // of sight would draw the window again and again.
                running: visible && root.hasList && root.list.loadingMore
                width: 26
                height: 26
                strokeWidth: 2.4
                anchors.horizontalCenter: parent.horizontalCenter
                y: root.separatorHeight + 16
            }
            InlineError {
                id: footerError
                objectName: "pagedListFooterError"
                visible: root.pageErrorRow && root.moreFailed
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.leftPadding
                anchors.rightMargin: root.rightPadding
                y: root.separatorHeight
                message: PagedListTexts.loadMoreFailed
                retryCallback: () => root.list.retry()
            }
        }

        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const notches = event.angleDelta.y !== 0 ? event.angleDelta.y / 120 : -event.pixelDelta.y / root.wheelStep
                root.scrollBy(listView, -notches * root.wheelStep)
                event.accepted = true
            }
        }
    }

    WheelHandler {
        target: null
        enabled: root.presentation === "empty"
        onWheel: event => {
            root.scrollBy(emptyFlick, -(event.angleDelta.y / 120) * root.wheelStep)
            event.accepted = true
        }
    }

    PullToRefresh {
        anchors.fill: parent
        flickable: root.flickable
        visible: root.presentation === "items" || root.presentation === "empty"
        enabled: visible
        refreshing: root.hasList && root.list.refreshing
        onRefresh: root.list.refresh()
    }
}
