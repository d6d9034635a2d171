import QtQuick
import Kelvaro

// The end of a product list: the failure of the next page with a retry, a spinner
// while it loads, or space.
Item {
    id: footer
    required property ProductListPage page
    implicitHeight: page.moreFailed ? error.implicitHeight + 16 : page.loadingMore ? 26 + 48 : page.hasMore ? 40 : 32

    InlineError {
        id: error
        objectName: "moreError"
        visible: footer.page.moreFailed
        anchors { left: parent.left; right: parent.right; margins: 20; verticalCenter: parent.verticalCenter }
        message: ListTexts.moreFailed
        retryCallback: () => footer.page.loadMore(false)
    }
    Spinner {
        objectName: "moreSpinner"
        visible: !footer.page.moreFailed && footer.page.loadingMore
        anchors.centerIn: parent
        width: 26
        height: 26
        strokeWidth: 2.5
    }
}
