import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The shop's media library ("/s/media"): the search (applied on submit), the line of a
// running upload with its bar, and the grid of square tiles (at most 170 wide, at least
// three columns, 8 apart) that asks for the next page 300 pixels before its end. The
// floating button uploads pictures while none are on their way. A tap on a tile shows
// its details, or in picking mode picks it: at once in single picking, into the
// numbered selection in multiple picking, which the bottom button confirms.
//
// Keys: Tab reaches the search, the tiles and the buttons; Enter or Space on a tile
// taps it; Esc leaves the page (without a result); F5 or Ctrl+R reloads the grid.
SellerPage {
    id: root
    objectName: "mediaLibraryScreen"
    property bool pickMode: false
    property bool multiple: false

    title: library.title

    MediaLibraryState {
        id: library
        objectName: "mediaLibraryState"
        view: root
        pickMode: root.pickMode
        multiple: root.multiple
    }
    readonly property var list: library.model

    bottomBar: library.picksSeveral ? confirmBar : null
    floatingButton: uploadButton

    property Item confirmBar: Rectangle {
        objectName: "mediaConfirmBar"
        visible: library.picksSeveral
        implicitHeight: 74
        color: Theme.surface
        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        PrimaryButton {
            objectName: "mediaConfirm"
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: 13
            buttonHeight: 48
            gradient: false
            label: library.confirmText
            enabled: library.selectionCount > 0
            onClicked: library.confirm()
        }
    }

    property Item uploadButton: PrimaryButton {
        objectName: "mediaUpload"
        visible: !library.uploading
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add_photo_alternate"
        label: MediaLibraryTexts.upload
        onClicked: library.upload()
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: root.list.refresh()
    }

    ColumnLayout {
        spacing: 0

        SellerSearchField {
            id: search
            objectName: "mediaSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            hint: MediaLibraryTexts.searchHint
            clearCallback: library.query !== "" ? () => { search.text = ""; library.search("") } : null
            onSubmitted: text => library.search(text)
        }

        // ---------------------------------------------------------- a running upload
        ColumnLayout {
            objectName: "mediaUploadProgress"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            visible: library.uploading
            spacing: 6
            AppText {
                objectName: "mediaUploadLine"
                Layout.fillWidth: true
                text: library.uploadLine
                textStyle: "labelLarge"
                color: Theme.onSurface
            }
            Rectangle {
                id: track
                objectName: "mediaUploadBar"
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                clip: true
                color: AppColors.alpha(Theme.primary, 0.18)
                readonly property bool indeterminate: library.uploadProgress <= 0
                // From the reading start (the right in right-to-left windows).
                Rectangle {
                    anchors.left: parent.left
                    height: parent.height
                    radius: 2
                    color: Theme.primary
                    visible: !track.indeterminate
                    width: parent.width * Math.min(1, library.uploadProgress)
                }
                Rectangle {
                    id: runner
                    height: parent.height
                    width: parent.width * 0.3
                    radius: 2
                    color: Theme.primary
                    visible: track.indeterminate
                    NumberAnimation on x {
                        running: runner.visible && track.visible
                        loops: Animation.Infinite
                        from: track.width
                        to: -runner.width
                        duration: 1200
                    }
                }
            }
        }

        // ---------------------------------------------------------- the grid
        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property string presentation: root.list.loading ? "skeleton"
                : root.list.hasError && root.list.count === 0 ? "error"
                : root.list.empty ? "empty" : "items"

            SkeletonGrid {
                objectName: "mediaSkeleton"
                anchors.left: parent.left
                anchors.right: parent.right
                visible: area.presentation === "skeleton"
                itemCount: 6
                minColumns: 3
                aspectRatio: 1
            }
            ErrorView {
                objectName: "mediaLoadError"
                anchors.fill: parent
                visible: area.presentation === "error"
                error: root.list.error
                retryCallback: () => root.list.refresh()
            }
            EmptyState {
                objectName: "mediaEmpty"
                anchors.fill: parent
                visible: area.presentation === "empty"
                icon: "photo_library"
                title: MediaLibraryTexts.emptyTitle
                message: MediaLibraryTexts.emptyMessage
                actionLabel: MediaLibraryTexts.emptyAction
                actionCallback: () => library.upload()
            }

            ResponsiveGridDelegate {
                id: rule
                availableWidth: grid.width - 32
                itemWidth: 170
                minColumns: 3
                mainSpacing: 8
                crossSpacing: 8
                aspectRatio: 1
            }

            AppGridView {
                id: grid
                objectName: "mediaGrid"
                anchors.fill: parent
                visible: area.presentation === "items"
                model: root.list
                // A cell holds its tile and the 8 after it: 16 at both sides in either
                // direction (a hair less at the end, so that rounding never drops a column).
                leftMargin: 16
                rightMargin: 7.99
                topMargin: 4
                bottomMargin: 96
                cellWidth: rule.cellWidth
                cellHeight: rule.cellHeight
                reuseItems: false
                cacheBuffer: 400
                ScrollBar.vertical: ScrollBar {}

                function maybeLoadMore() {
                    if (!root.list.hasMore || root.list.loadingMore || root.list.loading)
                        return
                    if (contentY + height >= originY + contentHeight - 300)
                        Qt.callLater(() => {
                            if (root.list.hasMore && !root.list.loadingMore)
                                root.list.loadMore()
                        })
                }
                onContentYChanged: maybeLoadMore()
                onContentHeightChanged: maybeLoadMore()
                onHeightChanged: maybeLoadMore()

                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    MediaTile {
                        width: rule.tileWidth
                        height: rule.tileHeight
                        media: cell.modelData
                        place: library.places[String(cell.modelData.id)] || 0
                        onTapped: library.tap(cell.modelData.id)
                    }
                }

                footer: Item {
                    objectName: "mediaGridFooter"
                    width: grid.width - 24
                    height: root.list.loadingMore ? 56 : 0
                    Spinner {
                        objectName: "mediaMoreSpinner"
                        visible: root.list.loadingMore
                        running: visible
                        width: 24
                        height: 24
                        strokeWidth: 2.4
                        anchors.centerIn: parent
                    }
                }
            }

            PullToRefresh {
                anchors.fill: parent
                flickable: grid
                visible: area.presentation === "items"
                enabled: visible
                refreshing: root.list.refreshing
                onRefresh: root.list.refresh()
            }
        }
    }
}
