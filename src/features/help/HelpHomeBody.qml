import QtQuick
import QtQuick.Layouts
import Kelvaro

// The search field over the sections of the index, or over the hits of the search
// once the query (400 ms after the last key) has two characters or more.
Item {
    id: root
    property string audience: "customer"

    function openArticle(slug) { Router.push(HelpCentre.articlePath(root.audience, slug)) }

    HelpQuery { id: query }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PersianTextField {
            id: field
            objectName: "helpSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 760
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            Layout.bottomMargin: 4
            hint: HelpTexts.helpSearchHint
            prefixIcon: "search"
            textInputAction: "search"
            onEdited: value => query.edit(value)
            suffix: IconButton {
                objectName: "helpSearchClear"
                visible: field.text !== ""
                icon: "close"
                tooltip: HelpTexts.clear
                iconSize: 20
                onClicked: {
                    field.text = ""
                    query.clear()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                anchors.fill: parent
                sourceComponent: query.searching ? resultsView : sectionsView
            }
        }
    }

    Component {
        id: sectionsView
        Item {
            HelpContent {
                id: index
                kind: "index"
                audience: root.audience
            }
            SkeletonList {
                anchors.fill: parent
                anchors.margins: 4
                visible: index.loading
                rowCount: 5
                thumbnailSize: 40
            }
            ErrorView {
                anchors.fill: parent
                visible: index.failed
                error: index.error
                retryCallback: () => index.retry()
            }
            EmptyState {
                anchors.fill: parent
                visible: index.hasValue && index.value.length === 0
                title: HelpTexts.noSections
                icon: "menu_book"
            }
            ScrollPage {
                id: page
                objectName: "helpSections"
                anchors.fill: parent
                visible: index.hasValue && index.value.length > 0
                topPadding: 4
                refreshable: true
                onRefresh: {
                    page.refreshing = true
                    index.refresh().then(() => page.refreshing = false, () => page.refreshing = false)
                }

                ColumnLayout {
                    spacing: 12
                    Repeater {
                        model: index.hasValue ? index.value : []
                        FoldCard {
                            id: section
                            objectName: "helpSection"
                            required property var modelData
                            Layout.fillWidth: true
                            radius: 20
                            icon: "menu_book"
                            title: modelData.title
                            subtitle: modelData.subtitle
                            expanded: index.value.length <= 2
                            ColumnLayout {
                                spacing: 0
                                Repeater {
                                    model: section.modelData.articles
                                    Item {
                                        id: row
                                        objectName: "helpArticleRow"
                                        required property var modelData
                                        Layout.fillWidth: true
                                        implicitHeight: rowContent.implicitHeight + 20
                                        RowLayout {
                                            id: rowContent
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            anchors.leftMargin: 8
                                            anchors.rightMargin: 8
                                            spacing: 8
                                            ColumnLayout {
                                                Layout.fillWidth: true
                                                spacing: 2
                                                AppText {
                                                    horizontalAlignment: Text.AlignLeft
                                                    Layout.fillWidth: true
                                                    text: row.modelData.title
                                                    textStyle: "bodyMedium"
                                                    weight: 500
                                                    wrapMode: Text.Wrap
                                                }
                                                AppText {
                                                    horizontalAlignment: Text.AlignLeft
                                                    Layout.fillWidth: true
                                                    visible: row.modelData.summary !== ""
                                                    text: row.modelData.summary
                                                    textStyle: "bodySmall"
                                                    color: Theme.onSurfaceVariant
                                                    maximumLineCount: 2
                                                    elide: Text.ElideRight
                                                    wrapMode: Text.Wrap
                                                }
                                            }
                                            AppIcon {
                                                name: "chevron_right"
                                                mirrorInRtl: true
                                                size: 20
                                                color: Theme.onSurfaceVariant
                                            }
                                        }
                                        TapLayer {
                                            radius: 12
                                            accessibleName: row.modelData.title
                                            onActivated: root.openArticle(row.modelData.slug)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: resultsView
        Item {
            HelpContent {
                id: search
                kind: "search"
                audience: root.audience
                key: query.query
            }
            SkeletonList {
                anchors.fill: parent
                anchors.margins: 4
                visible: search.loading
                rowCount: 4
                thumbnailSize: 32
            }
            ErrorView {
                anchors.fill: parent
                visible: search.failed
                error: search.error
                retryCallback: () => search.retry()
            }
            EmptyState {
                objectName: "helpNoResults"
                anchors.fill: parent
                visible: search.hasValue && search.value.length === 0
                title: HelpTexts.noResults
                icon: "search_off"
            }
            ScrollPage {
                objectName: "helpResults"
                anchors.fill: parent
                visible: search.hasValue && search.value.length > 0
                topPadding: 4

                ColumnLayout {
                    spacing: 8
                    Repeater {
                        model: search.hasValue ? search.value : []
                        SoftCard {
                            id: hit
                            objectName: "helpResult"
                            required property var modelData
                            Layout.fillWidth: true
                            padding: 14
                            interactive: true
                            onClicked: root.openArticle(modelData.slug)
                            ColumnLayout {
                                spacing: 2
                                AppText {
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                    visible: hit.modelData.section !== ""
                                    text: hit.modelData.section
                                    textStyle: "labelSmall"
                                    color: Theme.primary
                                }
                                AppText {
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                    text: hit.modelData.title
                                    textStyle: "titleSmall"
                                    weight: 700
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                    Layout.topMargin: 4
                                    visible: hit.modelData.summary !== ""
                                    text: hit.modelData.summary
                                    textStyle: "bodySmall"
                                    color: Theme.onSurfaceVariant
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
