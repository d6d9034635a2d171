import QtQuick
import QtQuick.Layouts
import Kelvaro

// Bulk import and export ("/s/import"): the products' export and the template, saved
// where the seller says; the upload of a CSV of products or a ZIP of pictures with its
// progress; the note on the file's columns and the past imports, each opening its
// report. One action runs at a time: the four rows wait while one does.
//
// Keys: Tab reaches the four actions and the past imports; Enter or Space runs the one
// with the focus; Esc leaves the page; F5 or Ctrl+R reloads the past imports.
SellerPage {
    id: root
    objectName: "importExportScreen"
    title: ImportTexts.title

    ImportExportState {
        id: work
        objectName: "importExportState"
        view: root
    }
    readonly property bool idle: work.busy === ""

    PagedListView {
        id: list
        objectName: "importList"
        list: work.model
        emptyIcon: "history"
        emptyTitle: ImportTexts.empty
        readonly property real columnWidth: Math.min(width - 32, 820)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 16
        separatorHeight: 10
        header: ColumnLayout {
            objectName: "importHeader"
            spacing: 16
            width: list.columnWidth

            AppText {
                Layout.fillWidth: true
                text: ImportTexts.exportCard
                textStyle: "titleSmall"
                weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.topMargin: -8
                padding: 4
                ColumnLayout {
                    spacing: 0
                    ImportActionRow {
                        objectName: "importExportAction"
                        Layout.fillWidth: true
                        key: "export"
                        icon: "download"
                        title: ImportTexts.exportAction
                        running: work.busy === key
                        enabled: root.idle
                        onClicked: work.download(false)
                    }
                    ImportActionRow {
                        objectName: "importTemplateAction"
                        Layout.fillWidth: true
                        key: "template"
                        icon: "description"
                        title: ImportTexts.templateAction
                        divider: true
                        running: work.busy === key
                        enabled: root.idle
                        onClicked: work.download(true)
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                text: ImportTexts.importCard
                textStyle: "titleSmall"
                weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
            }
            SoftCard {
                Layout.fillWidth: true
                Layout.topMargin: -8
                padding: 4
                ColumnLayout {
                    spacing: 0
                    ImportActionRow {
                        objectName: "importCsvAction"
                        Layout.fillWidth: true
                        key: "csv"
                        icon: "file_upload"
                        title: ImportTexts.csvAction
                        running: work.busy === key
                        progress: running ? work.progress : 0
                        enabled: root.idle
                        onClicked: work.upload(false)
                    }
                    ImportActionRow {
                        objectName: "importZipAction"
                        Layout.fillWidth: true
                        key: "zip"
                        icon: "archive"
                        title: ImportTexts.zipAction
                        divider: true
                        running: work.busy === key
                        progress: running ? work.progress : 0
                        enabled: root.idle
                        onClicked: work.upload(true)
                    }
                }
            }
            NoteBox {
                objectName: "importColumnsNote"
                Layout.fillWidth: true
                text: ImportTexts.columnsNote
            }
            AppText {
                objectName: "importHistoryTitle"
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                text: ImportTexts.history
                textStyle: "titleSmall"
                weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
            }
        }
        delegate: ImportTile {
            id: tile
            onOpened: work.open(tile.modelData.id)
        }
    }
}
