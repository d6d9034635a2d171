import QtQuick
import QtQuick.Layouts
import Kelvaro

// An article's section pill, title, summary, body, last update and the buttons to
// the previous and next article. Links in the body to another help article of the
// shop's site open that article in this readership's help centre.
Item {
    id: root
    property string audience: "customer"
    property HelpContent article

    readonly property var value: article && article.hasValue ? article.value : ({})

    // Moving along the chain replaces this page, so the back stack does not grow.
    function replaceWith(slug) {
        const path = HelpCentre.articlePath(root.audience, slug)
        Router.pop()
        Router.push(path)
    }
    function onLink(link) {
        const slug = HelpCentre.linkSlug(link)
        if (slug === "")
            return false
        Router.push(HelpCentre.articlePath(root.audience, slug))
        return true
    }

    ArticleShimmer {
        anchors.fill: parent
        visible: root.article && root.article.loading
    }
    ErrorView {
        anchors.fill: parent
        visible: root.article && root.article.failed
        error: root.article ? root.article.error : undefined
        retryCallback: () => root.article.retry()
    }
    ScrollPage {
        id: page
        objectName: "helpArticle"
        anchors.fill: parent
        visible: root.article && root.article.hasValue
        topPadding: 12
        refreshable: true
        onRefresh: {
            page.refreshing = true
            root.article.refresh().then(() => page.refreshing = false, () => page.refreshing = false)
        }

        ColumnLayout {
            spacing: 0
            Rectangle {
                objectName: "helpSectionPill"
                visible: (root.value.section || "") !== ""
                Layout.alignment: Qt.AlignLeft
                implicitWidth: pillText.implicitWidth + 24
                implicitHeight: pillText.implicitHeight + 8
                radius: height / 2
                color: AppColors.alpha(Theme.primary, 0.1)
                AppText {
                    id: pillText
                    anchors.centerIn: parent
                    text: root.value.section || ""
                    textStyle: "labelSmall"
                    color: Theme.primary
                }
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "helpArticleTitle"
                Layout.fillWidth: true
                Layout.topMargin: 10
                text: root.value.title || ""
                textStyle: "headlineSmall"
                weight: 700
                wrapMode: Text.Wrap
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "helpArticleSummary"
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: (root.value.summary || "") !== ""
                text: root.value.summary || ""
                textStyle: "bodyLarge"
                color: Theme.onSurfaceVariant
                lineHeight: 1.8
                wrapMode: Text.Wrap
            }
            HtmlView {
                objectName: "helpArticleBody"
                Layout.fillWidth: true
                Layout.topMargin: 16
                rich: true
                html: root.value.body || ""
                linkCallback: link => root.onLink(link)
            }
            AppText {
                horizontalAlignment: Text.AlignLeft
                objectName: "helpArticleUpdated"
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: (root.value.updated || "") !== ""
                text: root.value.updated || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 20
                visible: !!root.value.previous || !!root.value.next
                spacing: 10
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: previous.visible ? previous.implicitHeight : 0
                    NavButton {
                        id: previous
                        objectName: "helpPrevious"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        visible: !!root.value.previous
                        label: HelpTexts.previousArticle
                        title: root.value.previous ? root.value.previous.title : ""
                        icon: "chevron_left"
                        onClicked: root.replaceWith(root.value.previous.slug)
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: next.visible ? next.implicitHeight : 0
                    NavButton {
                        id: next
                        objectName: "helpNext"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        visible: !!root.value.next
                        label: HelpTexts.nextArticle
                        title: root.value.next ? root.value.next.title : ""
                        icon: "chevron_right"
                        atEnd: true
                        onClicked: root.replaceWith(root.value.next.slug)
                    }
                }
            }
        }
    }

    component NavButton: SoftCard {
        id: nav
        property string label
        property string title
        property string icon
        property bool atEnd: false
        padding: 10
        interactive: true
        bordered: true
        RowLayout {
            spacing: 8
            layoutDirection: nav.atEnd ? Qt.RightToLeft : Qt.LeftToRight
            AppIcon {
                name: nav.icon
                size: 20
                mirrorInRtl: true
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    Layout.fillWidth: true
                    text: nav.label
                    textStyle: "labelSmall"
                    color: Theme.primary
                    horizontalAlignment: nav.atEnd ? Text.AlignRight : Text.AlignLeft
                }
                AppText {
                    Layout.fillWidth: true
                    text: nav.title
                    textStyle: "bodySmall"
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    horizontalAlignment: nav.atEnd ? Text.AlignRight : Text.AlignLeft
                }
            }
        }
    }
}
