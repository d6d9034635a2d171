import QtQuick
import QtQuick.Layouts
import Kelvaro

// A static page of the shop (terms, privacy, the sellers' agreement...), read fresh
// each time it is opened. Links in it follow the shared link handling.
AppScaffold {
    id: root
    objectName: "pageScreen"
    property string slug

    title: page.hasValue ? page.value.title : HelpTexts.pageTitle

    HelpContent {
        id: page
        kind: "page"
        key: root.slug
    }

    ArticleShimmer {
        anchors.fill: parent
        visible: page.loading
        headWidth: 200
    }
    ErrorView {
        anchors.fill: parent
        visible: page.failed
        error: page.error
        retryCallback: () => page.retry()
    }
    ScrollPage {
        objectName: "pageContent"
        anchors.fill: parent
        visible: page.hasValue
        topPadding: 12
        opacity: page.hasValue ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        ColumnLayout {
            spacing: 0
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: page.hasValue ? page.value.title : ""
                textStyle: "headlineSmall"
                weight: 700
                wrapMode: Text.Wrap
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "pageUpdated"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: page.hasValue && page.value.updated !== ""
                text: page.hasValue ? page.value.updated : ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            HtmlView {
                objectName: "pageBody"
                Layout.fillWidth: true
                Layout.topMargin: 16
                html: page.hasValue ? page.value.body : ""
            }
        }
    }
}
