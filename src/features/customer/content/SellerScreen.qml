import QtQuick
import QtQuick.Layouts
import Kelvaro

// A seller's shop as customers see it: the header with banner, logo, rating, counts,
// the follow button and any vacation notice, then three tabs: the shop's products,
// its customer reviews and its about page. Each tab is made when it is shown.
AppScaffold {
    id: root
    objectName: "sellerScreen"
    property string slug
    property int currentTab: 0
    title: shopPage.ready ? shopPage.shop.name : ContentTexts.shopTitle

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: shopPage.ready ? "shop" : shopPage.failed ? "error" : "skeleton"
    readonly property var tabs: [ContentTexts.tabProducts, ContentTexts.tabReviews, ContentTexts.tabAbout]

    ShopPage {
        id: shopPage
        slug: root.slug
    }

    // Follows or unfollows at once; a guest is sent to sign in and comes back here.
    function toggleFollow() {
        if (!shopPage.signedIn) {
            Toast.info(root, ContentTexts.signInToFollow)
            Router.push(Routes.loginPath(Routes.sellerPath(root.slug)))
            return
        }
        const outcome = shopPage.toggleFollow()
        if (!outcome)
            return
        const life = root.life
        outcome.then(nowFollowing => {
            if (life.alive)
                Toast.success(root, nowFollowing ? ContentTexts.followed : ContentTexts.unfollowed)
        }, error => {
            if (life.alive)
                Toast.error(root, error)
        })
    }

    actions: [
        IconButton {
            objectName: "sellerSearchAction"
            visible: shopPage.ready
            icon: "search"
            tooltip: ContentTexts.search
            onClicked: Router.push("/c/search")
        }
    ]

    Item {
        Column {
            objectName: "sellerSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            spacing: 14
            ShimmerBox { width: parent.width; height: 110; radius: 0 }
            ShimmerBox { x: 20; width: 68; height: 68; radius: 34 }
            ShimmerBox { x: 20; width: Math.min(260, parent.width * 0.5); height: 20; radius: 8 }
            ShimmerBox { x: 20; width: Math.min(180, parent.width * 0.35); height: 14; radius: 7 }
            SkeletonGrid {
                width: parent.width
                height: 420
                itemCount: 4
                padding: 20
                minColumns: 2
            }
        }

        ErrorView {
            objectName: "sellerError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: shopPage.error
            retryCallback: () => shopPage.reload()
        }

        ColumnLayout {
            anchors.fill: parent
            visible: root.presentation === "shop"
            spacing: 0

            SellerHeader {
                Layout.fillWidth: true
                shop: shopPage.shop
                following: shopPage.following
                followersText: shopPage.followersText
                busy: shopPage.busy
                onToggle: root.toggleFollow()
            }

            Item {
                objectName: "sellerTabBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                }
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: root.tabs
                        delegate: Item {
                            id: tab
                            required property var modelData
                            required property int index
                            objectName: "sellerTab:" + index
                            readonly property bool selected: root.currentTab === index
                            width: parent.width / root.tabs.length
                            height: parent.height
                            AppText {
                                anchors.centerIn: parent
                                text: tab.modelData
                                textStyle: "labelLarge"
                                weight: tab.selected ? 700 : 500
                                color: tab.selected ? Theme.primary : Theme.onSurfaceVariant
                                tight: true
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: Theme.primary
                                visible: tab.selected
                            }
                            TapLayer {
                                anchors.fill: parent
                                accessibleName: tab.modelData
                                onActivated: root.currentTab = tab.index
                            }
                        }
                    }
                }
            }

            Loader {
                objectName: "sellerTabPage"
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: root.presentation === "shop"
                sourceComponent: root.currentTab === 0 ? productsTab : root.currentTab === 1 ? reviewsTab : aboutTab
            }
        }
    }

    Component {
        id: productsTab
        ProductListScreen {
            objectName: "sellerProducts"
            embedded: true
            scope: "seller"
            slug: root.slug
        }
    }
    Component {
        id: reviewsTab
        SellerReviewsTab { slug: root.slug }
    }
    Component {
        id: aboutTab
        SellerAboutTab { shop: shopPage.shop }
    }
}
