import QtQuick
import QtQuick.Layouts
import Kelvaro

// The marketplace magazine: the posts of one category at a time, chosen from a row
// of chips once any blog page has named the categories; the next page loads as the
// end comes near, and a pull from the top reloads the category.
AppScaffold {
    id: root
    objectName: "blogScreen"
    title: ContentTexts.blogTitle

    // The route's "category" query: the category shown first (none for all).
    property var category: null

    BlogFeed {
        id: feed
        category: typeof root.category === "string" ? root.category : ""
    }

    // A chip's category: nothing for the one shown; else the list of that category
    // from its first page, scrolled to its top.
    function select(slug) {
        if (slug === feed.category)
            return
        feed.category = slug
        const view = posts.flickable
        if (view && typeof view.positionViewAtBeginning === "function")
            view.positionViewAtBeginning()
    }

    ColumnLayout {
        spacing: 0

        Item {
            objectName: "blogChips"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 58 : 0
            visible: feed.categories.length > 0
            AppFlickable {
                id: chipFlick
                anchors.fill: parent
                contentWidth: chipRow.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                DesktopScroll.keys: false
                Row {
                    id: chipRow
                    width: Math.max(implicitWidth, chipFlick.width)
                    height: chipFlick.height
                    spacing: 8
                    leftPadding: 20
                    rightPadding: 20
                    topPadding: 12
                    Repeater {
                        model: [{ name: ContentTexts.allCategories, slug: "" }].concat(feed.categories)
                        delegate: AppChip {
                            required property var modelData
                            required property int index
                            objectName: "blogChip:" + index
                            label: modelData.name
                            selected: modelData.slug === feed.category
                            labelWeight: selected ? 700 : 500
                            onClicked: root.select(modelData.slug)
                        }
                    }
                }
            }
        }

        PagedListView {
            id: posts
            objectName: "blogList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            list: feed.model
            loadAhead: 500
            // A further page that fails leaves the rows as they are; the next scroll
            // near the end asks for it again.
            pageErrorRow: false
            leftPadding: Math.max(20, (width - 760) / 2)
            rightPadding: leftPadding
            separatorHeight: 16
            emptyTitle: ContentTexts.blogEmptyTitle
            emptyMessage: ContentTexts.blogEmptyMessage
            emptyIcon: "menu_book"
            skeleton: Component {
                Column {
                    objectName: "blogSkeleton"
                    topPadding: 12
                    spacing: 16
                    Repeater {
                        model: 3
                        ShimmerBox {
                            x: Math.max(20, (posts.width - 760) / 2)
                            width: Math.min(760, posts.width - 40)
                            height: width * 9 / 16 * 0.75 + 110
                            radius: 20
                        }
                    }
                }
            }
            delegate: PostCardTile {}
        }
    }
}
