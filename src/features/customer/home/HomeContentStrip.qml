import QtQuick
import QtQuick.Layouts
import Kelvaro

// The brand, seller and blog-post strips of the home page: a header with see-all to
// the directory and one card per item, each opening its page.
ColumnLayout {
    id: root
    objectName: "strip:" + kind
    property var section: ({})
    property string kind: "brands" // "brands", "sellers" or "posts"
    readonly property var items: section[kind] || []
    readonly property real cardWidth: kind === "brands" ? 108 : kind === "sellers" ? 150 : 230
    readonly property real listHeight: kind === "brands" ? 84 : kind === "sellers" ? 150 : 210
    spacing: 0

    SectionHeader {
        Layout.fillWidth: true
        title: root.section.title || ""
        seeAllCallback: () => Links.push(root.kind === "brands" ? "/c/brands" : root.kind === "sellers" ? "/c/sellers" : "/c/blog")
    }
    AppListView {
        id: strip
        objectName: "stripList"
        // The page around it answers the scrolling keys.
        DesktopScroll.keys: false
        Layout.fillWidth: true
        Layout.preferredHeight: root.listHeight
        Layout.bottomMargin: 16
        orientation: ListView.Horizontal
        leftMargin: 20
        rightMargin: 20
        spacing: root.kind === "brands" ? 10 : 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.items
        delegate: root.kind === "brands" ? brandCard : root.kind === "sellers" ? sellerCard : postCard
        ShelfArrows { list: strip }
    }
    Component {
        id: brandCard
        Rectangle {
            id: bc
            required property var modelData
            width: root.cardWidth
            height: root.listHeight
            radius: 18
            color: Theme.surface
            border.color: Theme.outlineVariant
            AppImage {
                visible: !!bc.modelData.logo
                anchors.fill: parent
                anchors.margins: 10
                image: bc.modelData.logo
                fit: NetworkImage.Contain
                background: "transparent"
            }
            AppText {
                visible: !bc.modelData.logo
                anchors.fill: parent
                anchors.margins: 10
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: bc.modelData.name
                textStyle: "labelMedium"
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            TapLayer { radius: 18; onActivated: Links.push(Routes.brandPath(bc.modelData.slug)) }
        }
    }
    Component {
        id: sellerCard
        Rectangle {
            id: sc
            required property var modelData
            readonly property var seller: modelData
            width: root.cardWidth
            height: root.listHeight
            radius: 20
            color: Theme.surface
            border.color: Theme.outlineVariant
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 0
                AvatarImage {
                    Layout.alignment: Qt.AlignHCenter
                    size: 52
                    url: sc.seller.logo
                    initials: sc.seller.name ? sc.seller.name.charAt(0) : ""
                }
                AppText { Layout.fillWidth: true; Layout.topMargin: 8; horizontalAlignment: Text.AlignHCenter; text: sc.seller.name; textStyle: "labelLarge"; elide: Text.ElideRight }
                AppText {
                    visible: sc.seller.ratingCount < 1
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    horizontalAlignment: Text.AlignHCenter
                    text: Fmt.number(sc.seller.productsCount) + HomeTexts.items
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                }
                RatingChip {
                    visible: sc.seller.ratingCount >= 1
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    rating: sc.seller.ratingAverage
                    reviewCount: sc.seller.ratingCount
                }
            }
            TapLayer { radius: 20; onActivated: Links.push(Routes.sellerPath(sc.seller.slug)) }
        }
    }
    Component {
        id: postCard
        Rectangle {
            id: pc
            required property var modelData
            readonly property var post: modelData
            width: root.cardWidth
            height: root.listHeight
            radius: 20
            color: Theme.surface
            clip: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 4
                AppImage { Layout.fillWidth: true; Layout.preferredHeight: 120; image: pc.post.cover }
                AppText { visible: !!pc.post.category; Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 6; text: pc.post.category; color: Theme.primary; textStyle: "labelSmall" }
                AppText { Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12; text: pc.post.title; textStyle: "titleSmall"; weight: Font.Bold; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
                Item { Layout.fillHeight: true }
            }
            TapLayer { radius: 20; onActivated: Links.push(Routes.postPath(pc.post.slug)) }
        }
    }
}
