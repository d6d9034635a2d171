import QtQuick
import QtQuick.Layouts
import Kelvaro

// One magazine post in full: cover, category, title, date and reading time, the body
// as rich text, tags, related posts and the comment thread with its writing area.
AppScaffold {
    id: root
    objectName: "postScreen"
    property string slug
    title: postPage.ready ? postPage.post.title : ContentTexts.postFallbackTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: postPage.ready ? "post" : postPage.failed ? "error" : "skeleton"

    PostPage {
        id: postPage
        slug: root.slug
    }

    actions: [
        IconButton {
            objectName: "postShare"
            visible: postPage.ready
            icon: "share"
            tooltip: ContentTexts.share
            onClicked: {
                if (!postPage.share() && root.life.alive)
                    Toast.error(root, ContentTexts.shareFailed)
            }
        }
    ]

    Item {
        Item {
            id: skeleton
            objectName: "postSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            readonly property real contentWidth: Math.min(760, width - 40)
            Column {
                x: (parent.width - skeleton.contentWidth) / 2
                y: 16
                width: skeleton.contentWidth
                spacing: 14
                ShimmerBox { width: parent.width; height: Math.min(760, parent.width) * 9 / 16; radius: 20 }
                Repeater {
                    model: 6
                    ShimmerBox {
                        required property int index
                        width: parent.width * (index === 0 ? 0.3 : index === 1 ? 0.85 : index === 5 ? 0.6 : 1)
                        height: index === 1 ? 22 : 14
                        radius: 7
                    }
                }
            }
        }

        ErrorView {
            objectName: "postError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: postPage.error
            retryCallback: () => postPage.reload()
        }

        ScrollPage {
            id: scroll
            objectName: "postPage"
            anchors.fill: parent
            visible: root.presentation === "post"
            refreshable: true
            onRefresh: postPage.reload()

            ColumnLayout {
                spacing: 12

                AppImage {
                    objectName: "postCover"
                    Layout.fillWidth: true
                    Layout.preferredHeight: width * 9 / 16
                    visible: postPage.post.cover !== undefined && postPage.post.cover !== null
                    image: postPage.post.cover
                    radius: 20
                }
                AppText {
                    objectName: "postCategory"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: postPage.post.category || ""
                    textStyle: "labelLarge"
                    color: Theme.primary
                }
                AppText {
                    objectName: "postTitle"
                    Layout.fillWidth: true
                    text: postPage.post.title || ""
                    textStyle: "headlineMedium"
                    wrapMode: Text.Wrap
                }
                Flow {
                    objectName: "postMeta"
                    Layout.fillWidth: true
                    visible: postDate.text !== "" || postReading.text !== ""
                    spacing: 16
                    Row {
                        visible: postDate.text !== ""
                        spacing: 6
                        AppIcon { name: "event"; size: 16; color: Theme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
                        AppText {
                            id: postDate
                            objectName: "postDate"
                            visible: text !== ""
                            text: postPage.post.dateText || ""
                            textStyle: "labelMedium"
                            color: Theme.onSurfaceVariant
                            tight: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Row {
                        visible: postReading.text !== ""
                        spacing: 6
                        AppIcon { name: "schedule"; size: 16; color: Theme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
                        AppText {
                            id: postReading
                            objectName: "postReading"
                            visible: text !== ""
                            text: postPage.post.readingText || ""
                            textStyle: "labelMedium"
                            color: Theme.onSurfaceVariant
                            tight: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
                HtmlView {
                    objectName: "postBody"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    html: postPage.post.bodyHtml || ""
                }
                Flow {
                    objectName: "postTags"
                    Layout.fillWidth: true
                    visible: (postPage.post.tags || []).length > 0
                    spacing: 8
                    Repeater {
                        model: postPage.post.tags || []
                        BadgeChip {
                            required property var modelData
                            objectName: "postTag"
                            label: modelData
                            small: true
                        }
                    }
                }
                AppText {
                    objectName: "postRelatedTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: relatedRow.count > 0
                    text: ContentTexts.related
                    textStyle: "titleMedium"
                    weight: 700
                }
                AppListView {
                    id: relatedRow
                    objectName: "postRelated"
                    Layout.fillWidth: true
                    Layout.preferredHeight: count > 0 ? 212 : 0
                    visible: count > 0
                    orientation: ListView.Horizontal
                    spacing: 12
                    clip: true
                    DesktopScroll.keys: false
                    model: postPage.post.related || []
                    delegate: SoftCard {
                        id: related
                        objectName: "relatedCard"
                        required property var modelData
                        width: 220
                        height: 200
                        padding: 0
                        bordered: true
                        interactive: true
                        onClicked: Router.push(Routes.postPath(related.modelData.slug))
                        ColumnLayout {
                            spacing: 8
                            AppImage {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 124
                                image: related.modelData.cover
                                fallbackIcon: "menu_book"
                            }
                            AppText {
                                Layout.fillWidth: true
                                Layout.leftMargin: 12
                                Layout.rightMargin: 12
                                text: related.modelData.title
                                textStyle: "titleSmall"
                                weight: 700
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                CommentsSection {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    page: postPage
                    slug: root.slug
                }
            }
        }
    }
}
