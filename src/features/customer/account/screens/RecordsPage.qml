import QtQuick
import QtQuick.Layouts
import Kelvaro

// The body of a page that shows one short list of the account (AccountRecords): a
// skeleton on the first load, the full-area error with retry, the empty display, or
// one card per record 10 pixels apart; a pull from the top reads the list again while
// the last one stays on screen.
Item {
    id: root
    objectName: "recordsPage"
    property var records: null
    property Component delegate: null
    property int skeletonRows: 5
    property real skeletonSize: 56
    property string emptyTitle
    property string emptyMessage
    property string emptyIcon: "inbox"
    property string emptyActionLabel
    property var emptyAction: null
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    readonly property string presentation: !records || records.loading ? "skeleton"
        : records.failed ? "error" : records.items.length === 0 ? "empty" : "items"

    SkeletonList {
        objectName: "recordsSkeleton"
        anchors.fill: parent
        visible: root.presentation === "skeleton"
        rowCount: root.skeletonRows
        thumbnailSize: root.skeletonSize
        padding: 20
    }
    ErrorView {
        objectName: "recordsError"
        anchors.fill: parent
        visible: root.presentation === "error"
        error: root.records ? root.records.error : undefined
        retryCallback: () => root.records.retry()
    }
    EmptyState {
        objectName: "recordsEmpty"
        anchors.fill: parent
        visible: root.presentation === "empty"
        icon: root.emptyIcon
        title: root.emptyTitle
        message: root.emptyMessage
        actionLabel: root.emptyActionLabel
        actionCallback: root.emptyAction
    }
    ScrollPage {
        id: page
        anchors.fill: parent
        visible: root.presentation === "items"
        topPadding: 12
        refreshable: true
        onRefresh: {
            refreshing = true
            const life = root.life
            root.records.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
        }
        ColumnLayout {
            spacing: 10
            Repeater {
                model: root.records ? root.records.items : []
                delegate: Loader {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    sourceComponent: root.delegate
                    onLoaded: item.modelData = Qt.binding(() => modelData)
                }
            }
        }
    }
}
