import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// An import's report ("/s/import/:id"): the summary (status, the progress while it
// runs, the three counts, the server's message and the times) and the result of each
// row, all of them or the errors alone. While the import runs the report follows it on
// its own; a pull (or F5, Ctrl+R) loads it again.
//
// Keys: Tab reaches the errors-only chip; Enter or Space toggles it; arrows and page
// keys scroll; Esc leaves the page.
SellerPage {
    id: root
    objectName: "importDetailScreen"
    property int importId: 0
    title: ImportTexts.reportTitle
    subtitle: report.subtitle

    ImportDetailState {
        id: report
        objectName: "importDetailState"
        view: root
        importId: root.importId
    }
    readonly property var summary: report.summary

    // One of the three counts: a large number in its colour above its label.
    component ImportFigure: ColumnLayout {
        property string value
        property string label
        property color tint
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        AppText {
            objectName: "importFigure"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: parent.value
            textStyle: "headlineLarge"
            weight: Font.Bold
            color: parent.tint
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: parent.label
            textStyle: "bodySmall"
            color: Theme.onSurfaceVariant
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: report.load()
    }

    Item {
        Spinner {
            objectName: "importDetailLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: !report.loaded && report.error === null
        }
        ErrorView {
            objectName: "importDetailError"
            anchors.fill: parent
            visible: !report.loaded && report.error !== null
            error: report.error
            retryCallback: () => report.load()
        }
        AppFlickable {
            id: scroller
            objectName: "importDetailScroll"
            anchors.fill: parent
            visible: report.loaded
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            ScrollBar.vertical: ScrollBar {}
            Keys.onPressed: event => {
                const page = height * 0.9
                const bottom = Math.max(0, contentHeight - height)
                switch (event.key) {
                case Qt.Key_Down: contentY = Math.min(bottom, contentY + 48); break
                case Qt.Key_Up: contentY = Math.max(0, contentY - 48); break
                case Qt.Key_PageDown: contentY = Math.min(bottom, contentY + page); break
                case Qt.Key_PageUp: contentY = Math.max(0, contentY - page); break
                default: return
                }
                event.accepted = true
            }

            ColumnLayout {
                id: content
                x: Math.max(16, (scroller.width - width) / 2)
                y: 16
                width: Math.min(scroller.width - 32, 820)
                spacing: 16

                SoftCard {
                    objectName: "importSummary"
                    Layout.fillWidth: true
                    padding: 16
                    ColumnLayout {
                        spacing: 10
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            AppText {
                                objectName: "importSummaryTitle"
                                Layout.fillWidth: true
                                text: root.summary.title || ""
                                textStyle: "titleSmall"
                                weight: Font.Bold
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                            }
                            BadgeChip {
                                objectName: "importSummaryStatus"
                                small: true
                                label: root.summary.statusLabel || ""
                                tone: BadgeTone.fromName(root.summary.statusColor || "")
                            }
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.topMargin: -6
                            text: root.summary.typeLabel || ""
                            textStyle: "bodySmall"
                            color: Theme.onSurfaceVariant
                            horizontalAlignment: Text.AlignLeft
                        }
                        ColumnLayout {
                            objectName: "importProgress"
                            Layout.fillWidth: true
                            visible: root.summary.finished === false
                            spacing: 6
                            Rectangle {
                                id: track
                                objectName: "importProgressBar"
                                Layout.fillWidth: true
                                implicitHeight: 6
                                radius: 3
                                clip: true
                                color: AppColors.alpha(Theme.primary, 0.18)
                                readonly property real value: root.summary.progress !== undefined ? root.summary.progress : -1
                                readonly property bool indeterminate: value < 0
                                Rectangle {
                                    anchors.right: parent.right
                                    height: parent.height
                                    radius: 3
                                    color: Theme.primary
                                    visible: !track.indeterminate
                                    width: parent.width * Math.max(0, Math.min(1, track.value))
                                }
                                Rectangle {
                                    id: runner
                                    height: parent.height
                                    width: parent.width * 0.3
                                    radius: 3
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
                            AppText {
                                objectName: "importProgressLine"
                                Layout.fillWidth: true
                                text: root.summary.progressLine || ""
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                                horizontalAlignment: Text.AlignLeft
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            spacing: 8
                            ImportFigure {
                                value: root.summary.created || ""
                                label: ImportTexts.created
                                tint: Theme.dark ? "#34D399" : "#047857"
                            }
                            ImportFigure {
                                value: root.summary.updated || ""
                                label: ImportTexts.updated
                                tint: Theme.dark ? "#60A5FA" : "#2563EB"
                            }
                            ImportFigure {
                                value: root.summary.errors || ""
                                label: ImportTexts.errors
                                tint: Theme.dark ? "#F87171" : "#DC2626"
                            }
                        }
                        NoteBox {
                            objectName: "importMessage"
                            Layout.fillWidth: true
                            visible: (root.summary.message || "") !== ""
                            text: root.summary.message || ""
                            tone: root.summary.failed ? "#DC2626" : "#2563EB"
                        }
                        KeyValueRow {
                            objectName: "importCreatedAt"
                            Layout.fillWidth: true
                            visible: (root.summary.createdAt || "") !== ""
                            label: ImportTexts.registered
                            value: root.summary.createdAt || ""
                        }
                        KeyValueRow {
                            objectName: "importFinishedAt"
                            Layout.fillWidth: true
                            visible: (root.summary.finishedAt || "") !== ""
                            label: ImportTexts.finishedAt
                            value: root.summary.finishedAt || ""
                        }
                    }
                }

                ColumnLayout {
                    objectName: "importRowReport"
                    Layout.fillWidth: true
                    visible: report.hasReport
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        AppText {
                            Layout.fillWidth: true
                            text: ImportTexts.rowReport
                            textStyle: "titleSmall"
                            weight: Font.Bold
                            horizontalAlignment: Text.AlignLeft
                        }
                        AppChip {
                            objectName: "importErrorsOnly"
                            label: ImportTexts.errorsOnly
                            checkable: true
                            selected: report.errorsOnly
                            onClicked: report.errorsOnly = !report.errorsOnly
                        }
                    }
                    Repeater {
                        model: report.rows
                        delegate: Rectangle {
                            id: rowCard
                            objectName: "importRowCard"
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: rowColumn.implicitHeight + 20
                            radius: 12
                            // The plain surface keeps the badges and muted texts at their contrast; a
                            // refused row is marked by its border.
                            color: Theme.surface
                            border.width: modelData.error ? 1.5 : 1
                            border.color: modelData.error ? AppColors.alpha("#DC2626", 0.5) : Theme.outlineVariant
                            ColumnLayout {
                                id: rowColumn
                                anchors.fill: parent
                                anchors.margins: 10
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    AppText {
                                        objectName: "importRowNumber"
                                        text: ImportTexts.row + rowCard.modelData.row
                                        textStyle: "bodyMedium"
                                        weight: 500
                                    }
                                    AppText {
                                        objectName: "importRowSku"
                                        visible: text !== ""
                                        text: rowCard.modelData.sku
                                        textStyle: "bodySmall"
                                        color: Theme.onSurfaceVariant
                                        textFormat: Text.PlainText
                                        LayoutMirroring.enabled: false
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Item { Layout.fillWidth: true }
                                    BadgeChip {
                                        objectName: "importRowStatus"
                                        small: true
                                        label: rowCard.modelData.statusLabel
                                        tone: BadgeTone.fromName(rowCard.modelData.tone)
                                    }
                                }
                                Repeater {
                                    model: rowCard.modelData.messages
                                    delegate: AppText {
                                        objectName: "importRowMessage"
                                        required property var modelData
                                        Layout.fillWidth: true
                                        text: "• " + modelData
                                        textStyle: "bodySmall"
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                        // A red a shade deeper than the card's tint keeps 4.5:1 over it.
                                        color: rowCard.modelData.error ? (Theme.dark ? "#F87171" : "#B91C1C") : Theme.onSurface
                                    }
                                }
                            }
                        }
                    }
                }
            }
            PullToRefresh {
                anchors.fill: parent
                flickable: scroller
                refreshing: report.loading
                onRefresh: report.load()
            }
        }
    }
}
