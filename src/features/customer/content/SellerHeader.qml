import QtQuick
import QtQuick.Layouts
import Kelvaro

// The top of a shop's page: banner (a violet gradient without one), the logo over its
// lower edge at the start side, name, rating, score, followers and products, the
// follow button and the vacation notice.
Item {
    id: root
    objectName: "sellerHeader"
    property var shop: ({})
    property bool following: false
    property string followersText
    property bool busy: false
    signal toggle()

    readonly property bool hasBanner: shop.banner !== undefined && shop.banner !== null
    implicitHeight: (vacation.visible ? vacation.y + vacation.height : Math.max(logoRing.y + logoRing.height, info.y + info.height)) + 12

    Item {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        height: 110
        Rectangle {
            objectName: "sellerBannerGradient"
            anchors.fill: parent
            visible: !root.hasBanner
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#8B5CF6" }
                GradientStop { position: 1.0; color: "#4C1D95" }
            }
        }
        AppImage {
            objectName: "sellerBanner"
            anchors.fill: parent
            visible: root.hasBanner
            image: root.shop.banner
        }
    }

    // The logo inside a ring of the page's surface, 30 pixels over the banner.
    Rectangle {
        id: logoRing
        objectName: "sellerLogoRing"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.top: banner.bottom
        anchors.topMargin: -30
        width: 74
        height: 74
        radius: 37
        color: Theme.surface
        AvatarImage {
            objectName: "sellerLogo"
            anchors.centerIn: parent
            size: 68
            url: root.shop.logo || ""
            initials: root.shop.initial || ""
        }
    }

    RowLayout {
        id: info
        anchors.left: logoRing.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.top: banner.bottom
        anchors.topMargin: 10
        spacing: 14

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            AppText {
                objectName: "sellerName"
                Layout.fillWidth: true
                text: root.shop.name || ""
                textStyle: "titleLarge"
                weight: 700
                elide: Text.ElideRight
                tight: true
            }
            Flow {
                objectName: "sellerFacts"
                Layout.fillWidth: true
                spacing: 12
                AppText {
                    objectName: "sellerNoRating"
                    visible: (root.shop.ratingCount || 0) < 1
                    text: ContentTexts.noRating
                    textStyle: "labelSmall"
                    tight: true
                }
                RatingChip {
                    visible: (root.shop.ratingCount || 0) >= 1
                    rating: root.shop.ratingAverage || 0
                    reviewCount: root.shop.ratingCount || 0
                }
                AppText {
                    visible: text !== ""
                    text: root.shop.scoreLabel || ""
                    textStyle: "labelMedium"
                    weight: 700
                    color: Theme.dark ? "#34D399" : "#047857"
                    tight: true
                }
                AppText {
                    objectName: "sellerFollowers"
                    text: root.followersText
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                    tight: true
                }
                AppText {
                    text: root.shop.productsText || ""
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                    tight: true
                }
            }
        }

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: Math.max(followButton.implicitWidth, followingButton.implicitWidth, 140)
            implicitHeight: 42
            PrimaryButton {
                id: followButton
                objectName: "followButton"
                anchors.fill: parent
                visible: !root.following
                expand: false
                buttonHeight: 42
                labelSize: 14
                icon: "add"
                label: ContentTexts.follow
                loading: root.busy
                onClicked: root.toggle()
            }
            SecondaryButton {
                id: followingButton
                objectName: "followingButton"
                anchors.fill: parent
                visible: root.following
                buttonHeight: 42
                icon: "check"
                label: ContentTexts.following
                enabled: !root.busy
                onClicked: root.toggle()
            }
        }
    }

    Rectangle {
        id: vacation
        objectName: "sellerVacation"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        y: Math.max(logoRing.y + logoRing.height, info.y + info.height) + 12
        visible: (root.shop.vacationText || "") !== ""
        height: vacationRow.implicitHeight + 20
        radius: 14
        color: AppColors.alpha(AppColors.accentAmber, Theme.dark ? 0.16 : 0.12)
        RowLayout {
            id: vacationRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 10
            spacing: 10
            AppIcon { name: "beach_access"; size: 20; color: Theme.dark ? "#FCD34D" : "#92400E" }
            AppText {
                objectName: "sellerVacationText"
                Layout.fillWidth: true
                text: root.shop.vacationText || ""
                textStyle: "labelLarge"
                color: Theme.dark ? "#FCD34D" : "#92400E"
                wrapMode: Text.Wrap
            }
        }
    }
}
